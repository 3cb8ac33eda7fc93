// Guards the saved-game file: what the writer puts down reads back as the same game, every
// kind of damage is refused with its line and a German reason, and the file limits hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/engine/played_games.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

SavedGame Parsed(const std::string& text) {
    SavedGame game;
    const std::optional<SavedGameError> error = ParseSavedGame(text, game);
    EXPECT_FALSE(error) << ErrorText(*error);
    return game;
}

TEST(SavedGame, ReplaysTheMovesIntoOneRecordPerPosition) {
    const SavedGame game = Parsed(GameText({3, 8}));
    ASSERT_EQ(game.Positions.size(), 3u);
    EXPECT_EQ(game.Shown, 2); // without "Stand": the last position
    EXPECT_EQ(game.Positions[0].Board, (BoardSlots{0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}));
    EXPECT_EQ(game.Positions[0].StartPit, 0);
    EXPECT_EQ(game.Positions[1].Board, (BoardSlots{0, 6, 6, 0, 7, 7, 7, 7, 7, 7, 6, 6, 6, 0}));
    EXPECT_EQ(MoveText(game.Positions[1]), "3(6)-9");
    // Blue sows pit 8 (7 beans) into 9..12, 1, 2, 3: the last bean makes pit 3 hold 1.
    EXPECT_EQ(MoveText(game.Positions[2]), "8(7)-3");
    EXPECT_EQ(game.Positions[2].Board, (BoardSlots{0, 7, 7, 1, 7, 7, 7, 7, 0, 8, 7, 7, 7, 0}));
}

TEST(SavedGame, WrittenGamesReadBackAsTheSameGame) {
    const std::vector<int32_t> finished = FinishedGameMoves();
    ASSERT_EQ(finished.size(), 32u);
    const SavedGame whole = Parsed(GameText(finished));
    for (int32_t shown : {0, 5, 32}) {
        const std::string text = SavedGameText(whole.Positions, shown);
        const SavedGame again = Parsed(text);
        EXPECT_TRUE(again.Positions == whole.Positions) << shown;
        EXPECT_EQ(again.Shown, shown);
        EXPECT_EQ(SavedGameText(again.Positions, again.Shown), text);
    }
    // A person can read the file: a comment per move with its number, side and text.
    const std::string text = SavedGameText(Parsed(GameText({3, 8})).Positions, 1);
    EXPECT_EQ(text.substr(0, kSavedGameHeader.size() + 1), std::string(kSavedGameHeader) + "\n");
    EXPECT_NE(text.find("\n# Zug 1, ROT: 3(6)-9\n3\n# Zug 2, BLAU: 8(7)-3\n8\nStand 1\n"),
              std::string::npos)
        << text;
}

TEST(SavedGame, ToleratesCommentsBlankLinesSpacingAndWindowsLineEnds) {
    const SavedGame game = Parsed("Grubix-Partie 1\r\n\r\n# Eröffnung\r\n  3\t8 \r\n#\r\n"
                                  "  # eingerückt\r\n6\r\n  Stand   1  \r\n\r\n# Ende\r\n");
    EXPECT_EQ(game.Positions.size(), 4u);
    EXPECT_EQ(game.Shown, 1);
    EXPECT_EQ(Parsed(std::string(kSavedGameHeader)).Positions.size(), 1u);
}

TEST(SavedGame, DamagedTextsNameTheLineAndTheReason) {
    const std::string header = std::string(kSavedGameHeader) + "\n";
    std::string finished = GameText(FinishedGameMoves());
    struct Case {
        std::string text;
        std::string expected; // the whole error text
    };
    const std::string notAGame = "Zeile 1: Das ist keine Grubix-Partie: Die erste Zeile muss "
                                 "„Grubix-Partie 1“ oder „Grubix-Partie 2“ lauten.";
    const std::vector<Case> cases = {
        {"", notAGame},
        {"Grubix-Partie 3\n3\n", notAGame},
        {" Grubix-Partie 1\n", notAGame},
        {"\xEF\xBB\xBFGrubix-Partie 1\n", notAGame},
        {"# Grubix-Partie 1\nGrubix-Partie 1\n", notAGame},
        {header + "3\nx\n", "Zeile 3: „x“ ist keine Muldennummer (1 bis 12)."},
        {header + "\n\n3 13\n", "Zeile 4: „13“ ist keine Muldennummer (1 bis 12)."},
        {header + "0\n", "Zeile 2: „0“ ist keine Muldennummer (1 bis 12)."},
        {header + "-3\n", "Zeile 2: „-3“ ist keine Muldennummer (1 bis 12)."},
        {header + "3,8\n", "Zeile 2: „3,8“ ist keine Muldennummer (1 bis 12)."},
        {header + "3 # Eröffnung\n", "Zeile 2: „#“ ist keine Muldennummer (1 bis 12)."},
        {header + "99999999999999999999999\n",
         "Zeile 2: „99999999999999999999999“ ist keine Muldennummer (1 bis 12)."},
        // Exactly as long as a quoted token may be: quoted whole.
        {header + std::string(24, 'a') + "\n",
         "Zeile 2: „" + std::string(24, 'a') + "“ ist keine Muldennummer (1 bis 12)."},
        {header + std::string(40, 'a') + "\n",
         "Zeile 2: „" + std::string(24, 'a') + "…“ ist keine Muldennummer (1 bis 12)."},
        // Cut short at a character boundary: 23 letters and an umlaut of two bytes.
        {header + std::string(23, 'a') + "ä\n",
         "Zeile 2: „" + std::string(23, 'a') + "…“ ist keine Muldennummer (1 bis 12)."},
        {header + "7\n", "Zeile 2: Mulde 7 gehört BLAU, am Zug ist ROT."},
        {header + "3\n3\n", "Zeile 3: Mulde 3 gehört ROT, am Zug ist BLAU."},
        // Red empties pit 6; Blue's pit 7 sows only as far as pit 2.
        {header + "6 7 6\n", "Zeile 2: Mulde 6 ist leer."},
        {finished + "# noch ein Zug\n1\n",
         "Zeile 4: Die Partie ist schon zu Ende: ROT kann nicht mehr ziehen."},
        {header + "3\nStand 2\n",
         "Zeile 3: Die Stellung „2“ gibt es nicht; die Partie hat die Stellungen 0 bis 1."},
        {header + "Stand 1\n",
         "Zeile 2: Die Stellung „1“ gibt es nicht; die Partie hat die Stellungen 0 bis 0."},
        {header + "3\nStand -1\n", "Zeile 3: Nach „Stand“ muss genau eine Stellungsnummer folgen."},
        {header + "3\nStand\n", "Zeile 3: Nach „Stand“ muss genau eine Stellungsnummer folgen."},
        {header + "3\nStand 0 1\n",
         "Zeile 3: Nach „Stand“ muss genau eine Stellungsnummer folgen."},
        {header + "3\nStand 1\n8\n", "Zeile 4: Nach der Zeile „Stand“ darf nichts mehr folgen."},
        {header + "3\nStand 1\nStand 1\n",
         "Zeile 4: Nach der Zeile „Stand“ darf nichts mehr folgen."},
        {header + "Stand: 1\n", "Zeile 2: „Stand:“ ist keine Muldennummer (1 bis 12)."},
    };
    for (const Case& c : cases) {
        SavedGame game;
        game.Shown = 7;
        const std::optional<SavedGameError> error = ParseSavedGame(c.text, game);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(ErrorText(*error), c.expected) << c.text;
        EXPECT_EQ(game.Shown, 7) << "the game was changed by: " << c.text;
        EXPECT_TRUE(game.Positions.empty());
    }
}

// Blue to move, with few beans left in the pits.
constexpr std::string_view kSetUpStart = "B 30 0 0 2 0 0 1 0 0 3 0 0 2 34";

TEST(SavedGame, ASetUpGameIsWrittenAsVersionTwoWithItsStart) {
    const std::string text = std::string(kSetUpGameHeader) + "\n# eigene Stellung\nStart " +
                             std::string(kSetUpStart) + "\n9\n3\nStand 1\n";
    const SavedGame game = Parsed(text);
    ASSERT_EQ(game.Positions.size(), 3u);
    EXPECT_EQ(game.StartMover, kRowLength);
    EXPECT_EQ(game.Shown, 1);
    EXPECT_EQ(game.Positions[0].Board, (BoardSlots{30, 0, 0, 2, 0, 0, 1, 0, 0, 3, 0, 0, 2, 34}));
    EXPECT_EQ(MoveText(game.Positions[1]), "9(3)-12");

    const std::string written = SavedGameText(game.Positions, game.Shown, game.StartMover);
    EXPECT_TRUE(written.starts_with(std::string(kSetUpGameHeader) + "\n")) << written;
    EXPECT_NE(written.find("\nStart " + std::string(kSetUpStart) + "\n"), std::string::npos);
    EXPECT_NE(written.find("# Zug 1, BLAU: 9(3)-12\n9\n# Zug 2, ROT:"), std::string::npos)
        << written;
    const SavedGame again = Parsed(written);
    EXPECT_TRUE(again.Positions == game.Positions);
    EXPECT_EQ(again.StartMover, game.StartMover);
    EXPECT_EQ(again.Shown, game.Shown);

    // Red to move in the starting pits is the ordinary game and stays version 1; Blue to
    // move in them is a set-up game.
    const SavedGame ordinary =
        Parsed(std::string(kSetUpGameHeader) + "\nStart R 0 6 6 6 6 6 6 6 6 6 6 6 6 0\n3\n");
    EXPECT_TRUE(SavedGameText(ordinary.Positions, 1, ordinary.StartMover)
                    .starts_with(std::string(kSavedGameHeader) + "\n"));
    const SavedGame blueFirst =
        Parsed(std::string(kSetUpGameHeader) + "\nStart B 0 6 6 6 6 6 6 6 6 6 6 6 6 0\n8\n");
    EXPECT_EQ(MoveText(blueFirst.Positions[1]), "8(6)-2");
    EXPECT_TRUE(SavedGameText(blueFirst.Positions, 1, blueFirst.StartMover)
                    .starts_with(std::string(kSetUpGameHeader) + "\n"));
    // Version 2 without a start line starts from the starting position.
    EXPECT_EQ(Parsed(std::string(kSetUpGameHeader) + "\n3\n").Positions.size(), 2u);
}

TEST(SavedGame, BadStartLinesNameTheLineAndTheReason) {
    const std::string v2 = std::string(kSetUpGameHeader) + "\n";
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {v2 + "Start R 0 6 6 6 6 6 6 6 6 6 6 6 6\n",
         "Zeile 2: Start: Eine Stellung besteht aus 15 Angaben (R oder B für die Partei am Zug, "
         "dann die 14 Felder), hier sind es 14."},
        {v2 + "Start R 0 6 6 6 6 6 6 6 6 6 6 6 6 1\n",
         "Zeile 2: Start: Auf dem Brett liegen 73 Bohnen, es müssen 72 sein."},
        {v2 + "Start R 0 6 6 6 6 6 6 6 6 6 6 8 -2 0\n",
         "Zeile 2: Start: Mulde 12: „-2“ ist negativ."},
        {v2 + "Start X 0 6 6 6 6 6 6 6 6 6 6 6 6 0\n",
         "Zeile 2: Start: Am Zug ist R oder B, nicht „X“."},
        {v2 + "Start R 0 6 6 6 6 6 6 6 6 6 6 6 sechs 0\n",
         "Zeile 2: Start: Mulde 12: „sechs“ ist keine Zahl."},
        {v2 + "3\nStart R 0 6 6 6 6 6 6 6 6 6 6 6 6 0\n",
         "Zeile 3: Die Zeile „Start“ steht einmal und vor den Zügen."},
        {v2 + "Start " + std::string(kSetUpStart) + "\nStart " + std::string(kSetUpStart) + "\n",
         "Zeile 3: Die Zeile „Start“ steht einmal und vor den Zügen."},
        {std::string(kSavedGameHeader) + "\nStart " + std::string(kSetUpStart) + "\n",
         "Zeile 2: Eine Zeile „Start“ gibt es erst ab „Grubix-Partie 2“."},
        // The start belongs to Blue: Red's pit 3 is not to be played first.
        {v2 + "Start " + std::string(kSetUpStart) + "\n3\n",
         "Zeile 3: Mulde 3 gehört ROT, am Zug ist BLAU."},
        // Blue cannot move at the start: the game is over there.
        {v2 + "Start B 34 1 1 0 0 0 0 0 0 0 0 0 0 36\n1\n",
         "Zeile 3: Die Partie ist schon zu Ende: BLAU kann nicht mehr ziehen."},
    };
    for (const Case& c : cases) {
        SavedGame game;
        game.Shown = 7;
        const std::optional<SavedGameError> error = ParseSavedGame(c.text, game);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(ErrorText(*error), c.expected) << c.text;
        EXPECT_EQ(game.Shown, 7) << "the game was changed by: " << c.text;
    }
    // A finished position may still be the whole game.
    EXPECT_EQ(Parsed(v2 + "Start B 34 1 1 0 0 0 0 0 0 0 0 0 0 36\n").Positions.size(), 1u);
}

TEST(SavedGame, FilesThatCannotBeReadOrAreTooLarge) {
    const TempFolder folder;
    const auto TempPath = [&folder](const std::string& name) { return folder / name; };
    SavedGame game;
    // Each says why: missing, a folder, a file that fails while being read.
    const std::pair<std::string, std::string> cases[] = {
        {TempPath("missing.grubix"), "Die Datei gibt es nicht."},
        {TempPath("missing/partie.grubix"), "Die Datei gibt es nicht."},
        {folder.Path(), "Das ist ein Ordner, keine Datei."},
        {"/proc/self/mem", "Die Datei lässt sich nicht lesen."},
    };
    std::optional<SavedGameError> error;
    for (const auto& [path, reason] : cases) {
        error = LoadSavedGame(path, game);
        ASSERT_TRUE(error) << path;
        EXPECT_EQ(ErrorText(*error), reason) << path;
    }

    // Exactly at the limit is still read; one byte more is refused before parsing.
    const std::string path = TempPath("large.grubix");
    std::string text = std::string(kSavedGameHeader) + "\n3\n#";
    text += std::string(kSavedGameMaxBytes - text.size() - 1, 'x') + "\n";
    ASSERT_EQ(text.size(), kSavedGameMaxBytes);
    std::ofstream(path, std::ios::binary) << text;
    error = LoadSavedGame(path, game);
    EXPECT_FALSE(error) << ErrorText(*error);
    EXPECT_EQ(game.Positions.size(), 2u);

    std::ofstream(path, std::ios::binary | std::ios::app) << "\n";
    error = LoadSavedGame(path, game);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Line, 0);
    EXPECT_EQ(ErrorText(*error), "Die Datei ist größer als 1 MiB.");
}

// Root reads every file; the test runs as an unprivileged user too (ctest: unprivileged).
TEST(SavedGame, AFileWithoutReadPermissionSaysSo) {
    if (geteuid() == 0) GTEST_SKIP() << "root may read any file; run as another user";
    const TempFolder folder;
    const std::string path = folder / "geheim.grubix";
    std::ofstream(path) << kSavedGameHeader << "\n3\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_write);
    SavedGame game;
    const std::optional<SavedGameError> error = LoadSavedGame(path, game);
    ASSERT_TRUE(error);
    EXPECT_EQ(ErrorText(*error), "Keine Berechtigung, die Datei zu lesen.");
}

} // namespace
} // namespace grubix
