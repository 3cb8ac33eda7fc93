// Renders boards to PNG files for checking the look by eye (only when GRUBIX_RENDER_DIR is
// set): the starting position, all glyphs and numbers, rings, and the sprite, at device pixel
// ratios 1, 2 and 3 (files of ratio 2 and 3 end in @2x and @3x).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "display/carry_sprite.h"
#include "display_fixture.h"

namespace grubix {
namespace {

// Loads the photograph for a ratio from the source tree and accepts it only at exactly 495 x 201
// times that ratio, so 990 x 402 for @2x. A file that cannot be read or has another size gives way
// to the drawn gradient, which stays 495 x 201 whatever the ratio.
QImage Photograph(int ratio = 1) {
    const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
    const QString path = QString::fromLocal8Bit(qgetenv("GRUBIX_SOURCE_DIR")) +
                         QStringLiteral("/assets/images/board%1.png").arg(suffix);
    QImage photo(path);
    if (!photo.isNull() && photo.size() == QSize(495, 201) * ratio) return photo;
    photo = QImage(495, 201, QImage::Format_RGB32); // a stand-in evening sky
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(90 + y / 2, 60 + x / 6, 140 - y / 3));
    return photo;
}

struct Renderer {
    QDir dir;
    QString suffix;
    void Save(QString name, const QImage& image) {
        name.replace(QStringLiteral(".png"), suffix + QStringLiteral(".png"));
        const QString path = dir.filePath(name);
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        ASSERT_TRUE(
            image.scaled(image.size() * 3).save(dir.filePath(QStringLiteral("x3_") + name)));
    }
};

void RedrawAll(testing::BoardFixture& f) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        f.board.RedrawSlot(slot);
}

// Each scene builds its own fixture, so counts, threshold and rings set in one do not reach the
// next.
void WriteScenes(Renderer& out, int ratio) {
    {
        testing::BoardFixture f(Photograph(ratio), ratio);
        RedrawAll(f);
        out.Save(QStringLiteral("start.png"), f.board.BoardPicture.Image());
    }
    {
        testing::BoardFixture f(Photograph(ratio), ratio);
        f.game.NumberThreshold = 22;
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            f.game.Board[slot] = slot;
        RedrawAll(f);
        out.Save(QStringLiteral("counts_0_13.png"), f.board.BoardPicture.Image());
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            f.game.Board[slot] = 14 + slot;
        // The stores are overwritten after the loop, so their two values of 14 + slot do not
        // appear in this picture.
        f.game.Board[kRedStore] = 72;
        f.game.Board[kBlueStore] = 7;
        RedrawAll(f);
        out.Save(QStringLiteral("counts_14_27.png"), f.board.BoardPicture.Image());
        f.game.NumberThreshold = 1;
        RedrawAll(f);
        out.Save(QStringLiteral("numbers.png"), f.board.BoardPicture.Image());
    }
    {
        testing::BoardFixture f(Photograph(ratio), ratio);
        RedrawAll(f);
        f.board.RingPit(3, kRed);
        f.board.RingPit(10, kYellow);
        f.game.Board[13] = 12;
        f.board.RedrawSlot(13);
        out.Save(QStringLiteral("rings.png"), f.board.BoardPicture.Image());
    }
    {
        testing::BoardFixture f(Photograph(ratio), ratio);
        RedrawAll(f);
        CarrySpriteDisplay sprite(f.board);
        sprite.BuildCarrySprite(5);
        sprite.SaveUnderSprite(150, 95);
        sprite.MoveCarrySprite(sprite.CarryRect, {120, 65, 180, 125});
        sprite.CarryRect = {120, 65, 180, 125};
        // Copied before the erase, which takes this sprite off the same board picture that the
        // second one is then drawn on.
        const QImage dots = f.board.BoardPicture.Image().copy();
        sprite.EraseCarrySprite();
        // The slots are not redrawn after this change, so it matters here only for the second
        // sprite.
        f.game.NumberThreshold = 1;
        sprite.BuildCarrySprite(17);
        sprite.SaveUnderSprite(360, 110);
        sprite.MoveCarrySprite(sprite.CarryRect, {335, 75, 395, 135});
        sprite.CarryRect = {335, 75, 395, 135};
        QImage both = dots;
        for (int y = 75 * ratio; y < 135 * ratio; ++y)
            for (int x = 335 * ratio; x < 395 * ratio; ++x)
                both.setPixel(x, y, f.board.BoardPicture.Image().pixel(x, y));
        out.Save(QStringLiteral("sprite.png"), both);
        // The square runs past the right edge at 495 and the bottom edge at 201, which leaves 25 x
        // 21 logical pixels of it on the board.
        sprite.MoveCarrySprite(sprite.CarryRect, {470, 180, 530, 240}); // clipped at the corner
        out.Save(QStringLiteral("sprite_corner.png"), f.board.BoardPicture.Image());
    }
}

TEST(RenderTest, WritesBoardPictures) {
    const QByteArray target = qgetenv("GRUBIX_RENDER_DIR");
    if (target.isEmpty()) GTEST_SKIP() << "GRUBIX_RENDER_DIR not set";
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(target)));
    Renderer out{QDir(QString::fromLocal8Bit(target)), {}};
    for (const int ratio : {1, 2, 3}) {
        // Must be set before the scenes are written, or the passes would overwrite each other's
        // files.
        out.suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
        WriteScenes(out, ratio);
    }
    // This is the ratio 1 file; a failed write at ratio 2 or 3 is reported by the assertions in
    // Save.
    EXPECT_TRUE(QFile::exists(out.dir.filePath(QStringLiteral("sprite_corner.png"))));
}

} // namespace
} // namespace grubix
