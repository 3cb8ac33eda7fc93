// The dialogs the program opens take the size chosen in "Optionen > Größe" when they open:
// their letters and the room for them; at 100 % they stay exactly as they were.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <tuple>

#include "engine/rules/rules.h"
#include "modal_driver.h"
#include "support/recording_message_boxes.h"
#include "ui/dialogs/position_set_up_dialog.h"
#include "ui/look/program_size.h"
#include "ui/platform/qt_file_chooser.h"

namespace grubix::testing {
namespace {

int PixelSize(const QWidget* widget) {
    return QFontInfo(widget->font()).pixelSize();
}

class DialogSizeTest : public ::testing::Test {
  protected:
    void TearDown() override { SetProgramZoom(1); }
    RecordingMessageBoxes boxes;
};

TEST_F(DialogSizeTest, TheSetUpDialogGrowsWithTheProgramAndComesBackUnchanged) {
    auto shownSize = [this] {
        PositionSetUpDialog dialog(StandardStart(), boxes);
        dialog.show();
        QApplication::processEvents();
        return std::make_tuple(dialog.size(), PixelSize(dialog.Field(1)), dialog.Field(1)->width());
    };
    const auto [sizeAtOne, fontAtOne, fieldAtOne] = shownSize();

    SetProgramZoom(2);
    const auto [sizeAtTwo, fontAtTwo, fieldAtTwo] = shownSize();
    EXPECT_NEAR(fontAtTwo, 2 * fontAtOne, 1);
    EXPECT_EQ(fieldAtTwo, 2 * fieldAtOne);
    // Text and room both doubled; rounding of letters leaves a little play.
    EXPECT_NEAR(sizeAtTwo.width(), 2 * sizeAtOne.width(), sizeAtOne.width() / 10);
    EXPECT_NEAR(sizeAtTwo.height(), 2 * sizeAtOne.height(), sizeAtOne.height() / 10);

    SetProgramZoom(1);
    EXPECT_EQ(shownSize(), std::make_tuple(sizeAtOne, fontAtOne, fieldAtOne));
}

TEST_F(DialogSizeTest, TheFileChooserShowsItsTextsAtTheProgramSize) {
    QtFileChooser chooser;
    auto shownFont = [&chooser] {
        int font = 0;
        WhenModal<QFileDialog>([&font](QFileDialog* dialog) {
            font = PixelSize(dialog->findChild<QLineEdit*>());
            dialog->reject();
        });
        EXPECT_TRUE(chooser.OpenFileName().isEmpty());
        return font;
    };
    const int atOne = shownFont();
    ASSERT_GT(atOne, 0);
    SetProgramZoom(2);
    EXPECT_NEAR(shownFont(), 2 * atOne, 1);
}

} // namespace
} // namespace grubix::testing
