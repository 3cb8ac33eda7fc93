// Guards the choice of language and what installing it does: the user's languages in their
// order, the compiled-in English translation reaching the window's, the
// engine's and Qt's texts, German with Qt's own German texts, and everything back to the
// untranslated German once the translations are gone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeySequence>

#include "engine/records/game_analysis.h"
#include "engine/records/position_text.h"
#include "engine/rules/game_end.h"
#include "ui/platform/language.h"
#include "ui/widgets/move_list.h"

namespace grubix {
namespace {

TEST(Language, TheFirstOfGermanOrEnglishAmongTheUsersLanguagesWins) {
    struct Case {
        QStringList languages;
        Language expected;
    };
    const Case cases[] = {
        {{"en-US", "en"}, Language::English},
        {{"en_GB.UTF-8"}, Language::English},
        {{"de-DE", "en"}, Language::German},
        {{"fr-FR", "en-US"}, Language::English}, // French first, then English
        {{"fr-FR", "de"}, Language::German},
        {{"fr-FR"}, Language::German},
        {{"C"}, Language::German},
        {{}, Language::German},
        {{"eng"}, Language::German}, // not "en"
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfUser(c.languages), c.expected) << c.languages.join(',').toStdString();
}

TEST(Language, EnglishReachesTheWindowTheEngineAndQt) {
    {
        const Translations english(Language::English);
        EXPECT_TRUE(english.ProgramLoaded());
        EXPECT_EQ(QCoreApplication::translate("grubix::TForm1", "&Spiel"), "&Game");
        EXPECT_EQ(QCoreApplication::translate("grubix::TForm1", "Grubix.hlp"), "Grubix.en.hlp");
        EXPECT_EQ(SideName(0), "RED");
        EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText), "Ctrl+O");
    }
    // Gone with the object.
    EXPECT_EQ(QCoreApplication::translate("grubix::TForm1", "&Spiel"), "&Spiel");
    EXPECT_EQ(SideName(0), "ROT");
}

TEST(Language, GermanKeepsTheProgramsTextsAndTranslatesQts) {
    const Translations german(Language::German);
    EXPECT_TRUE(german.QtLoaded()) << "qtbase_de.qm (Debian: qt6-translations-l10n) not found";
    EXPECT_EQ(QCoreApplication::translate("grubix::TForm1", "Zug &zurück"), "Zug &zurück");
    EXPECT_EQ(QString::fromStdString(SideName(6)), "BLAU");
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText), "Strg+O");
}

// Texts about a count read right for none, one and two, in both languages: the window's (the
// analysis summary) and the engine's (a refused position).
TEST(Language, CountsTakeTheirPluralInBothLanguages) {
    struct Case {
        Language language;
        int32_t count;
        const char* summary;
        const char* beans;  // a board holding `count` beans
        const char* fields; // a text of `count` fields, ending in ...
    };
    const Case cases[] = {
        {Language::German, 0, "ROT: 0 Züge, 0 Fehler (?), 0 grobe Fehler (?\?)",
         "Auf dem Brett liegen 0 Bohnen, es müssen 72 sein.", "), hier sind es 0."},
        {Language::German, 1, "ROT: 1 Zug, 1 Fehler (?), 1 grober Fehler (?\?)",
         "Auf dem Brett liegt 1 Bohne, es müssen 72 sein.", "), hier ist es 1."},
        {Language::German, 2, "ROT: 2 Züge, 2 Fehler (?), 2 grobe Fehler (?\?)",
         "Auf dem Brett liegen 2 Bohnen, es müssen 72 sein.", "), hier sind es 2."},
        {Language::English, 0, "RED: 0 moves, 0 mistakes (?), 0 blunders (?\?)",
         "The board holds 0 beans; it must hold 72.", "); here there are 0."},
        {Language::English, 1, "RED: 1 move, 1 mistake (?), 1 blunder (?\?)",
         "The board holds 1 bean; it must hold 72.", "); here there is 1."},
        {Language::English, 2, "RED: 2 moves, 2 mistakes (?), 2 blunders (?\?)",
         "The board holds 2 beans; it must hold 72.", "); here there are 2."},
    };
    for (const Case& c : cases) {
        const Translations translations(c.language);
        const std::string label =
            (c.language == Language::German ? "de " : "en ") + std::to_string(c.count);
        EXPECT_EQ(MoveList::SummaryText(0, SideSummary{c.count, c.count, c.count}).toStdString(),
                  c.summary)
            << label;
        BoardSlots board{};
        board[1] = c.count;
        EXPECT_EQ(PositionProblem(board).value_or(""), c.beans) << label;
        std::string text;
        for (int32_t field = 0; field < c.count; ++field)
            text += "R ";
        StartPosition position;
        EXPECT_TRUE(ParsePositionText(text, position).value_or("").ends_with(c.fields))
            << label << ": " << ParsePositionText(text, position).value_or("");
    }
}

} // namespace
} // namespace grubix
