#include "analysis_tool/replay.h"

#include <algorithm>
#include <ostream>

#include "engine/records/game_positions.h"
#include "engine/rules/rules.h"
#include "engine/search/search.h"

namespace grubix::tools {

void WriteReplay(const SavedGame& game, int32_t depth, std::ostream& output) {
    const GamePositions positions(game.Positions, game.StartMover);
    for (size_t index = 0; index < game.Positions.size(); ++index) {
        GameState position;
        position.Board = game.Positions[index].Board;
        SetSideToMove(position, positions.MoverOffsetAt(static_cast<int32_t>(index)));
        SearchSetUp(position, depth);
        Search(position, [](int32_t) {});

        output << index + 1 << ' ' << (position.MoverOffset == 0 ? 'R' : 'B');
        for (int32_t k = 1; k <= kRowLength; ++k)
            output << ' ' << position.RootScore[k];
        if (index + 1 < game.Positions.size()) {
            const int32_t pit = game.Positions[index + 1].StartPit;
            const int32_t rating = position.RootScore[pit - position.MoverOffset];
            const int32_t best =
                *std::max_element(position.RootScore.begin() + 1, position.RootScore.end());
            output << ' ' << pit << ' ' << rating;
            if (rating < best) output << ' ' << kWeakerMark;
        } else {
            output << " - -";
        }
        output << '\n';
    }
}

int RunReplay(const std::string& path, int32_t depth, std::ostream& output, std::ostream& errors) {
    SavedGame game;
    if (const std::optional<SavedGameError> error = LoadSavedGame(path, game)) {
        errors << "error: " << ErrorText(*error) << '\n';
        return 1;
    }
    WriteReplay(game, depth, output);
    return 0;
}

} // namespace grubix::tools
