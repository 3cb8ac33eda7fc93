// Guards the help's menu table against the menus: every command that has keys is listed with
// all of them, and Escape closes the help window.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include "support/source_file.h"
#include "ui/platform/html_help_viewer.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

// "Ctrl+Shift+Z" as the help writes it: "Strg+Umschalt+Z".
QString GermanKeys(const QKeySequence& keys) {
    // PortableText keeps the English modifier names whatever the locale, which the two
    // replacements rely on. Other key names pass through unchanged.
    QString text = keys.toString(QKeySequence::PortableText);
    text.replace(QStringLiteral("Ctrl+"), QStringLiteral("Strg+"));
    text.replace(QStringLiteral("Shift+"), QStringLiteral("Umschalt+"));
    return text;
}

TEST_F(WindowTest, TheHelpsMenuTableNamesEveryKeyOfTheMenus) {
    QFile file(SourceFile(QStringLiteral("assets/help/Grubix.hlp")));
    if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no help file in the source tree";
    const QString help = QString::fromUtf8(file.readAll());
    // The rows of the help's tables: the first two cells, command and keys.
    std::vector<std::pair<QString, QString>> rows;
    // The lazy groups stop at the first closing tag, and the dot option lets a cell run over
    // several lines. Only rows whose first two cells are plain td tags match.
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    for (auto match = row.globalMatch(help); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // simplified() collapses line breaks and runs of spaces inside a cell, so the text
        // comparisons below don't depend on how the HTML is wrapped.
        rows.emplace_back(found.captured(1).simplified(), found.captured(2).simplified());
    }
    Open();
    int checked = 0;
    // findChildren searches recursively, so submenus are visited as menus of their own.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (action->shortcuts().isEmpty()) continue;
            QString path = menu->title().remove('&');
            // Climbs from a submenu to its outermost menu, putting each title in front: B inside A
            // becomes "A – B". The walk ends at the first parent that is not a menu.
            for (auto* parent = qobject_cast<QMenu*>(menu->parent()); parent != nullptr;
                 parent = qobject_cast<QMenu*>(parent->parent()))
                path = parent->title().remove('&') + " – " + path;
            const QString command = action->text().remove('&');
            const auto listed = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
                return r.first.startsWith(path + " – ") && r.first.contains(command);
            });
            // Stops the test here, because the loop below dereferences the iterator.
            ASSERT_NE(listed, rows.end()) << (path + " – " + command).toStdString();
            for (const QKeySequence& keys : action->shortcuts())
                EXPECT_TRUE(listed->second.contains(GermanKeys(keys)))
                    << (path + " – " + command).toStdString() << ": "
                    << GermanKeys(keys).toStdString() << " missing in "
                    << listed->second.toStdString();
            ++checked;
        }
    }
    // Keeps the test from passing without having compared anything, for instance when no menus
    // were found.
    EXPECT_GE(checked, 10);
}

TEST(HelpWindow, EscapeClosesIt) {
    HtmlHelpViewer viewer;
    viewer.ShowTopic(SourceFile(QStringLiteral("assets/help/Grubix.hlp")),
                     QStringLiteral("id_content"));
    QWidget* window = viewer.Window();
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The key goes to the browser rather than the window, so Escape has to work from inside the
    // help text.
    QTest::keyClick(viewer.Browser(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace grubix::testing
