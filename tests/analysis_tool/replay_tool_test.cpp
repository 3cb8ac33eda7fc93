// Guards `grubix-engine replay`: every position of a saved game gets the search's ratings,
// the move played with its rating and a mark where it was not among the best, and a bad
// file is refused with the reason the game gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "engine/search/search.h"
#include "support/engine/played_games.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

struct ReplayRun {
    int status = -1;
    std::vector<std::string> lines; // standard output
    std::string errors;
};

ReplayRun RunReplay(const std::string& text, const std::string& options) {
    const TempFolder folder;
    const std::string base = folder / "partie";
    std::ofstream(base + ".grubix", std::ios::binary) << text;
    const std::string command = std::string("'") + GRUBIX_ENGINE_TOOL + "' replay '" + base +
                                ".grubix' " + options + " > '" + base + ".out' 2> '" + base +
                                ".err'";
    ReplayRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream output(base + ".out");
    for (std::string line; std::getline(output, line);)
        run.lines.push_back(line);
    std::stringstream errors;
    errors << std::ifstream(base + ".err").rdbuf();
    run.errors = errors.str();
    return run;
}

// The line the replay must print for position `index`, from the reference search or, where
// that would take too long, the fast one.
std::string ExpectedLine(const SavedGame& game, size_t index, int32_t depth,
                         bool reference = true) {
    GameState position;
    position.Board = game.Positions[index].Board;
    position.MoverOffset = index % 2 == 0 ? game.StartMover : kRowLength - game.StartMover;
    position.MoverStore = position.MoverOffset == 0 ? kRedStore : kBlueStore;
    SearchSetUp(position, depth);
    if (reference)
        ReferenceSearch(position, [](int32_t) {});
    else
        Search(position, [](int32_t) {});
    std::string line = std::to_string(index + 1) + (position.MoverOffset == 0 ? " R" : " B");
    for (int32_t k = 1; k <= kRowLength; ++k)
        line += " " + std::to_string(position.RootScore[k]);
    if (index + 1 == game.Positions.size()) return line + " - -";
    const int32_t pit = game.Positions[index + 1].StartPit;
    const int32_t rating = position.RootScore[pit - position.MoverOffset];
    line += " " + std::to_string(pit) + " " + std::to_string(rating);
    if (rating < *std::max_element(position.RootScore.begin() + 1, position.RootScore.end()))
        line += " ?";
    return line;
}

TEST(ReplayTool, RatesEveryPositionAsTheSearchDoes) {
    // The first moves of a game, and the last ones of a game played to its end.
    const std::vector<int32_t> finished = FinishedGameMoves();
    for (const std::vector<int32_t>& moves : {std::vector<int32_t>{3, 8, 1, 12, 6}, finished}) {
        SavedGame game;
        ASSERT_FALSE(ParseSavedGame(GameText(moves), game));
        const ReplayRun run = RunReplay(GameText(moves) + "Stand 1\n", "--depth 5");
        EXPECT_EQ(run.status, 0) << run.errors;
        ASSERT_EQ(run.lines.size(), game.Positions.size());
        for (size_t index = 0; index < game.Positions.size(); ++index)
            EXPECT_EQ(run.lines[index], ExpectedLine(game, index, 5)) << "position " << index;
    }
}

TEST(ReplayTool, AGameFromASetUpPositionStartsThereWithItsSideToMove) {
    // Blue to move first, with few beans left: Blue 9 and 12, Red 3.
    const std::string text =
        std::string(kSetUpGameHeader) + "\nStart B 30 0 0 2 0 0 1 0 0 3 0 0 2 34\n9 3\n";
    SavedGame game;
    ASSERT_FALSE(ParseSavedGame(text, game));
    ASSERT_EQ(game.StartMover, kRowLength);
    const ReplayRun run = RunReplay(text, "--depth 6");
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), game.Positions.size());
    EXPECT_TRUE(run.lines[0].starts_with("1 B ")) << run.lines[0];
    for (size_t index = 0; index < game.Positions.size(); ++index)
        EXPECT_EQ(run.lines[index], ExpectedLine(game, index, 6)) << "position " << index;
}

TEST(ReplayTool, MarksAWeakMoveAndEndsAFinishedGameWithoutRatings) {
    const std::vector<int32_t> moves = FinishedGameMoves();
    const ReplayRun run = RunReplay(GameText(moves), "--depth 3");
    ASSERT_EQ(run.lines.size(), moves.size() + 1);
    // Red cannot move at the end: every pit is empty.
    EXPECT_EQ(run.lines.back(), "33 R -10000 -10000 -10000 -10000 -10000 -10000 - -");
    // Always sowing the fullest pit is not always best.
    EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(),
                            [](const std::string& line) { return line.ends_with(" ?"); }));
}

TEST(ReplayTool, DefaultDepthIsTen) {
    SavedGame game;
    ASSERT_FALSE(ParseSavedGame(GameText({3}), game));
    const ReplayRun run = RunReplay(GameText({3}), "");
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0], ExpectedLine(game, 0, 10, false));
    EXPECT_EQ(run.lines[1], ExpectedLine(game, 1, 10, false));
}

TEST(ReplayTool, ABadFileIsRefusedWithTheGamesReason) {
    const std::string header = std::string(kSavedGameHeader) + "\n";
    ReplayRun run = RunReplay(header + "3\n3\n", "");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_EQ(run.errors, "error: Zeile 3: Mulde 3 gehört ROT, am Zug ist BLAU.\n");
    run = RunReplay(std::string(kSetUpGameHeader) + "\nStart R 0 6 6 6 6 6 6 6 6 6 6 6 6\n", "");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.starts_with("error: Zeile 2: Start: Eine Stellung besteht aus 15 "))
        << run.errors;

    run = RunReplay("Grubix-Partie 1\n", "--depth 0");
    EXPECT_EQ(run.status, 2); // a usage error, as for the other commands
    run = RunReplay("Grubix-Partie 1\n", "--depth 17");
    EXPECT_EQ(run.status, 2);
}

} // namespace
} // namespace grubix
