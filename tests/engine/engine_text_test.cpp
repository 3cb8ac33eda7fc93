// Guards the engine's texts in another language: placeholders filled in one pass, every text
// of the end of a game and of a saved game asked of the translator, and the saved-game format
// itself (header, "Stand", the moves) unchanged whatever the language.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/records/saved_game.h"
#include "engine/rules/game_end.h"
#include "engine/text/engine_text.h"
#include "position.h"

namespace grubix {
namespace {

TEST(EngineText, FormatTextFillsEachMarkerOnceAndLeavesTheRest) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"%1 gewinnt mit %2 Stein(en).", "ROT gewinnt mit 12 Stein(en)."},
        {"%2 vor %1", "12 vor ROT"},
        {"100 % und %3 und %", "100 % und %3 und %"}, // no such argument, a lone percent sign
        {"%1%2", "ROT12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.text, {"ROT", "12"}), c.expected) << c.text;
    // An argument holding a marker is not filled again.
    EXPECT_EQ(FormatText("%1 und %2", {"%2", "x"}), "%2 und x");
}

// A translator for the tests: a few texts in English, the rest left German.
const std::map<std::pair<std::string, std::string>, std::string> kEnglish = {
    {{"GameEnd", "ROT"}, "RED"},
    {{"GameEnd", "BLAU"}, "BLUE"},
    {{"GameEnd", "Spielstand: ROT %1 - BLAU %2\r"}, "Score: RED %1 - BLUE %2\r"},
    {{"GameEnd", "%1 gewinnt mit %2 Stein(en)."}, "%1 wins by %2 beans."},
    {{"SavedGame", "# Zug %1, %2: %3"}, "# Move %1, %2: %3"},
    {{"SavedGame", "Zeile %1: %2"}, "Line %1: %2"},
    {{"SavedGame", "Mulde %1 gehört %2, am Zug ist %3."},
     "Pit %1 belongs to %2, but %3 is to move."},
};

std::string English(const char* context, const char* source, const char*, int) {
    const auto found = kEnglish.find({context, source});
    return found != kEnglish.end() ? found->second : std::string(source);
}

class TranslatedEngine : public testing::Test {
  protected:
    void SetUp() override { SetTextTranslator(&English); }
    void TearDown() override { SetTextTranslator(nullptr); }
};

TEST_F(TranslatedEngine, TheResultSpeaksTheTranslatorsLanguage) {
    const GameState game = Position({30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42}, 0);
    EXPECT_EQ(ResultMessage(game), "Score: RED 30 - BLUE 42\rBLUE wins by 12 beans.");
    SetTextTranslator(nullptr);
    EXPECT_EQ(ResultMessage(game), "Spielstand: ROT 30 - BLAU 42\rBLAU gewinnt mit 12 Stein(en).");
}

TEST_F(TranslatedEngine, OnlyTheCommentsOfASavedGameFollowTheLanguage) {
    SavedGame game;
    ASSERT_FALSE(ParseSavedGame("Grubix-Partie 1\n3\n8\nStand 1\n", game));
    const std::string text = SavedGameText(game.Positions, game.Shown);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Grubix-Partie 1");
    EXPECT_NE(text.find("# Move 1, RED: 3(6)-9\n3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# Move 2, BLUE: "), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\nStand 1\n")) << text;
    // Read back in German, the same game.
    SetTextTranslator(nullptr);
    SavedGame again;
    ASSERT_FALSE(ParseSavedGame(text, again));
    EXPECT_EQ(again.Positions, game.Positions);
    EXPECT_EQ(again.Shown, game.Shown);
}

TEST_F(TranslatedEngine, ReasonsForRefusingAFileAreTranslatedWithTheirLine) {
    SavedGame game;
    const std::optional<SavedGameError> error = ParseSavedGame("Grubix-Partie 1\n3\n\n3\n", game);
    ASSERT_TRUE(error);
    EXPECT_EQ(ErrorText(*error), "Line 4: Pit 3 belongs to RED, but BLUE is to move.");
}

} // namespace
} // namespace grubix
