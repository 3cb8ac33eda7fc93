// Guards what a screen reader finds outside the board: a German name on every control it can
// land on or that shows something (number fields, logo), and the program's own windows
// reported as windows.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>

#include "ui/dialogs/about.h"
#include "ui/dialogs/bounit2.h"
#include "ui/platform/html_help_viewer.h"
#include "ui/widgets/number_field.h"

namespace grubix {
namespace {

QString NameOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

TEST(AccessibleNames, DialogsNameTheirFieldsAndPictures) {
    TForm2 settings;
    EXPECT_EQ(NameOf(settings.SpinEdit1), "Zahl schreiben ab wie vielen Bohnen");
    EXPECT_EQ(NameOf(settings.SpinEdit2), "Zugverzögerung in 1/4 Sekunden");
    TAboutBox about;
    EXPECT_EQ(NameOf(about.Image1), "Grubix-Logo");
}

TEST(AccessibleNames, TheHelpIsAWindow) {
    QTemporaryDir dir;
    QFile file(dir.filePath("Grubix.hlp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><a name=\"id_content\"></a>Hilfe</body></html>");
    file.close();
    HtmlHelpViewer viewer;
    viewer.ShowTopic(file.fileName(), "id_content");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(viewer.Window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Grubix - Hilfe");
}

} // namespace
} // namespace grubix
