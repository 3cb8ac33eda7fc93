// Guards the board control: the picture stretched from 201 to 204 rows with columns kept,
// and mouse positions handed on in the control's own pixels, unscaled.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "ui/widgets/board_image.h"

namespace grubix {
namespace {

// The blue top row, red bottom row and lone green pixel tell a real stretch from a picture drawn
// at its own height: unscaled, its red row would end at row 200 and leave row 203 without it.
TEST(BoardImage, StretchesThePictureToTheControl) {
    QImage picture(495, 201, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 495; ++x) {
        picture.setPixelColor(x, 0, Qt::blue);
        picture.setPixelColor(x, 200, Qt::red);
    }
    picture.setPixelColor(300, 100, Qt::green);
    BoardImage control(nullptr);
    control.resize(495, 204);
    control.SetPicture(&picture);
    const QImage shown = control.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(495, 204));
    EXPECT_EQ(shown.pixelColor(10, 0), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(10, 203), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(494, 203), QColor(Qt::red));
    // Columns are not scaled; row 100 appears at about 100 * 204 / 201.
    EXPECT_EQ(shown.pixelColor(300, 101), QColor(Qt::green));
    // The centre of shown row 101 falls at 101.5 * 201 / 204 = 100.01 in the picture, inside the
    // green row 100. White right beside it rules out smoothing or widening across columns.
    EXPECT_EQ(shown.pixelColor(301, 101), QColor(Qt::white));
}

TEST(BoardImage, ReportsReleasesAndMovesInControlPixels) {
    BoardImage control(nullptr);
    control.resize(495, 204);
    control.show();
    EXPECT_TRUE(control.hasMouseTracking());
    std::vector<std::tuple<Qt::MouseButton, Qt::KeyboardModifiers, int, int>> releases;
    std::vector<std::pair<int, int>> moves;
    control.OnMouseUp = [&](Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x,
                            int32_t y) { releases.emplace_back(button, shift, x, y); };
    control.OnMouseMove = [&](Qt::KeyboardModifiers, int32_t x, int32_t y) {
        moves.emplace_back(x, y);
    };
    QTest::mouseMove(&control, QPoint(48, 54));
    QTest::mousePress(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(378, 203));
    // Row 203 exists only in the control; scaled back to the picture it would be 203 * 201 / 204,
    // about 200, so the exact 203 below proves that nothing is converted.
    QTest::mouseRelease(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(378, 203));
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0],
              std::make_tuple(Qt::RightButton, Qt::KeyboardModifiers(Qt::ShiftModifier), 378, 203));
    // Front() on an empty vector is undefined, so this must stop the test first. The number of
    // moves is left open, as only the first is compared.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front(), std::make_pair(48, 54));
}

} // namespace
} // namespace grubix
