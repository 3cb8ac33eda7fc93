// Guards the about box: its layout, the title drawn see-through over the logo, and that
// both "OK" and the close box end its modal showing.

#include <gtest/gtest.h>

#include <QTest>

#include "modal_driver.h"
#include "ui/dialogs/about.h"

namespace grubix {
namespace {

using testing::WhenModal;

TEST(AboutBox, Layout) {
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Info..."));
    EXPECT_EQ(box.size(), QSize(321, 362));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(box.Panel1->geometry(), QRect(2, 2, 317, 321));
    EXPECT_EQ(box.Image1->geometry(), QRect(2, 2, 313, 317));
    EXPECT_TRUE(box.Image1->hasScaledContents());
    EXPECT_FALSE(box.Image1->pixmap().isNull());
    EXPECT_EQ(box.Label1->text(), QStringLiteral("Grubix - Das Spiel"));
    EXPECT_EQ(box.Label1->parentWidget(), box.Panel1);
    EXPECT_TRUE(box.Label1->font().bold());
    EXPECT_EQ(box.Label1->font().pixelSize(), 19);
    EXPECT_EQ(box.Label1->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(box.Button1->geometry(), QRect(114, 330, 97, 25));
    EXPECT_EQ(box.Button1->text(), QStringLiteral("OK"));
}

TEST(AboutBox, TitleIsDrawnOverTheLogo) {
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QImage with = box.Panel1->grab().toImage();
    box.Label1->hide();
    const QImage without = box.Panel1->grab().toImage();
    const QRect label = box.Label1->geometry();
    int same = 0;
    int green = 0;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) {
                ++same;
            } else if (with.pixelColor(x, y) == QColor(0, 128, 0)) {
                ++green;
            }
        }
    }
    // Most of the label's box shows the logo; the letters are green.
    EXPECT_GT(same, label.width() * label.height() / 2);
    EXPECT_GT(green, 100);
}

TEST(AboutBox, OkAndTheCloseBoxEndTheShowing) {
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "OK");
        TAboutBox box;
        bool wasModal = false;
        WhenModal<TAboutBox>([&](TAboutBox* shown) {
            wasModal = shown->isModal();
            if (byCloseBox) {
                shown->close();
            } else {
                QTest::mouseClick(shown->Button1, Qt::LeftButton);
            }
        });
        box.exec();
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(box.isVisible());
    }
}

} // namespace
} // namespace grubix
