// Guards the choice of language and what installing it does: the user's languages in their
// order, the compiled-in English translation reaching the window's, the
// engine's and Qt's texts, German with Qt's own German texts, and everything back to the
// untranslated German once the translations are gone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeySequence>

#include "engine/rules/game_end.h"
#include "ui/platform/language.h"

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

} // namespace
} // namespace grubix
