#include "ui/look/picture_set.h"

#include <algorithm>
#include <cmath>

namespace grubix {

namespace {

constexpr int kLargestScale = 3;

QString SetFile(const QString& name, int scale) {
    if (scale == 1) return QStringLiteral(":/images/%1.png").arg(name);
    return QStringLiteral(":/images/%1@%2x.png").arg(name).arg(scale);
}

} // namespace

int PictureScale(qreal ratio) {
    // A hair's tolerance so that 2.0000001 from a product of ratios still takes the 2x set.
    const int scale = static_cast<int>(std::ceil(ratio - 1e-6));
    return std::clamp(scale, 1, kLargestScale);
}

QImage SetPicture(const QString& name, qreal ratio) {
    QImage picture(SetFile(name, PictureScale(ratio)));
    picture.setDevicePixelRatio(1);
    return picture;
}

QPixmap ZoomedPixmap(const QString& name, qreal zoom, qreal screenRatio) {
    const qreal ratio = zoom * screenRatio;
    const int scale = PictureScale(ratio);
    if (ratio == 1) return QPixmap(SetFile(name, 1));
    QImage picture(SetFile(name, scale));
    if (picture.isNull()) return QPixmap();
    if (ratio != scale) {
        const QSize size(static_cast<int>(std::lround(picture.width() * ratio / scale)),
                         static_cast<int>(std::lround(picture.height() * ratio / scale)));
        picture = picture.convertToFormat(QImage::Format_ARGB32)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(screenRatio);
    return pixmap;
}

QIcon SetIcon(const QString& name, bool withHot) {
    QIcon icon;
    auto add = [&icon](const QString& file, QIcon::Mode mode) {
        QPixmap pixmap(file);
        pixmap.setDevicePixelRatio(1); // the icon chooses by pixel size
        icon.addPixmap(pixmap, mode);
    };
    for (int scale = 1; scale <= kLargestScale; ++scale) {
        add(SetFile(name, scale), QIcon::Normal);
        if (withHot) add(SetFile(name + QStringLiteral("_hot"), scale), QIcon::Active);
    }
    return icon;
}

} // namespace grubix
