// Guards the manual page grubix(6) against the command table: every key of a command (menu
// item or key of the window) is listed under KEYS, every Ctrl, Alt or function key the page
// lists belongs to a command, and every menu and menu item is named under MENUS in German and
// in English.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "support/source_file.h"
#include "ui/platform/language.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

// The roff line of a .TP tag split into its words: quoted words (the page's ", " and " to "
// between keys) keep their quotes.
QStringList RoffWords(const QString& line) {
    QStringList words;
    QString word;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == '"') {
            if (quoted)
                words.append('"' + word + '"');
            else if (!word.isEmpty())
                words.append(word);
            word.clear();
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            if (!word.isEmpty()) words.append(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty()) words.append(word);
    return words;
}

// The keys named in the tags of the KEYS section, ranges ("Alt+1 to Alt+6") spelt out.
QSet<QString> ManPageKeys(const QString& page) {
    QSet<QString> keys;
    const QStringList lines = page.split('\n');
    const qsizetype start = lines.indexOf(".SH KEYS");
    for (qsizetype i = start + 1; start >= 0 && i + 1 < lines.size(); ++i) {
        if (lines[i].startsWith(".SH")) break;
        if (lines[i] != ".TP") continue;
        QStringList words = RoffWords(QString(lines[i + 1]).replace("\\-", "-"));
        if (!words.isEmpty() && words.front().startsWith('.')) words.removeFirst();
        for (qsizetype w = 0; w < words.size(); ++w) {
            const QString& word = words[w];
            if (word.startsWith('"')) continue;
            keys.insert(word);
            if (w + 2 < words.size() && words[w + 1] == "\" to \"") {
                const QString& last = words[w + 2];
                const QString prefix = word.chopped(1);
                for (char16_t c = word.back().unicode() + 1; c <= last.back().unicode(); ++c)
                    keys.insert(prefix + QChar(c));
            }
        }
    }
    return keys;
}

// A key as the page writes it: "Enter" for Return, "Escape" for Esc.
QString ManPageName(const QKeySequence& key) {
    QString text = key.toString(QKeySequence::PortableText);
    if (text.endsWith("Return")) text = text.chopped(6) + "Enter";
    if (text == "Esc") text = "Escape";
    return text;
}

QString ManPage() {
    QFile file(SourceFile(QStringLiteral("packaging/man/grubix.6")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// A section of the page as plain text: no requests, escapes or line breaks.
QString ManPageSection(const QString& page, const QString& name) {
    const qsizetype start = page.indexOf(".SH " + name + "\n");
    if (start < 0) return {};
    qsizetype end = page.indexOf("\n.SH ", start + 1);
    if (end < 0) end = page.size();
    QStringList words;
    for (QString line : page.mid(start, end - start).split('\n')) {
        if (line.startsWith('.')) line = line.section(' ', 1);
        line.replace("\\ ", " ").replace("\\-", "-").replace("\\&", "").remove('"');
        words << line;
    }
    return words.join(' ');
}

// A menu item's text as the page names it: no access letter, no dots.
QString Plain(QString text) {
    text.remove('&');
    while (text.endsWith('.') || text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

TEST_F(WindowTest, TheManualPageNamesEveryMenuItemInBothLanguages) {
    const QString menus = ManPageSection(ManPage(), "MENUS");
    ASSERT_FALSE(menus.isEmpty()) << "no MENUS in grubix(6)";
    Open();
    QStringList items;
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        items << menu->title();
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr)
                collect(action->menu());
            else if (!action->isSeparator())
                items << action->text();
        }
    };
    for (QAction* action : window->menuBar()->actions())
        collect(action->menu());
    ASSERT_GE(items.size(), 30);
    const Translations english(Language::English);
    ASSERT_TRUE(english.ProgramLoaded());
    for (const QString& item : items) {
        const QString translated =
            QCoreApplication::translate("grubix::TForm1", item.toUtf8().constData());
        for (const QString& text : {item, translated})
            EXPECT_TRUE(menus.contains(Plain(text)))
                << Plain(text).toStdString() << " is not under MENUS in grubix(6)";
    }
}

TEST_F(WindowTest, TheManualPageNamesEveryKeyOfTheCommandTable) {
    const QSet<QString> listed = ManPageKeys(ManPage());
    ASSERT_TRUE(listed.contains("Alt+3") && listed.contains("Ctrl+-")) << "KEYS not read";

    Open();
    QSet<QString> commandKeys;
    // The actions the table made, one a row, belong to the window itself.
    for (QAction* action : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (const QKeySequence& key : action->shortcuts()) {
            const QString name = ManPageName(key);
            commandKeys.insert(name);
            EXPECT_TRUE(listed.contains(name))
                << action->objectName().toStdString() << ": " << name.toStdString()
                << " is not under KEYS in grubix(6)";
        }
    }
    EXPECT_GE(commandKeys.size(), 30);
    // The other way round for the keys only a command can have; the arrows and Tab belong to
    // the board and the track bar.
    for (const QString& key : listed) {
        if (key.startsWith("Ctrl+") || key.startsWith("Alt+") ||
            (key.startsWith('F') && key.size() > 1 && key[1].isDigit())) {
            EXPECT_TRUE(commandKeys.contains(key))
                << key.toStdString() << " is under KEYS in grubix(6) but no command has it";
        }
    }
}

} // namespace
} // namespace grubix::testing
