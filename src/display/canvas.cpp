#include "display/canvas.h"

namespace grubix {

QFont DefaultCanvasFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

Canvas::Canvas(int width, int height) : Font(DefaultCanvasFont()), picture_(width, height, QImage::Format_RGB32) {
    picture_.fill(Qt::white);
}

Canvas::Canvas(const QImage& picture)
    : Font(DefaultCanvasFont()), picture_(picture.convertToFormat(QImage::Format_RGB32)) {}

QImage& Canvas::Image() { return picture_; }
const QImage& Canvas::Image() const { return picture_; }

void Canvas::Ellipse(int, int, int, int) {}
void Canvas::FillRect(int, int, int, int) {}
void Canvas::TextOut(int, int, const QString&) {}

}  // namespace grubix
