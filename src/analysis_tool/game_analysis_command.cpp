#include "analysis_tool/game_analysis_command.h"

#include <ostream>

#include "engine/records/saved_game.h"

namespace grubix::tools {
namespace {

void WriteSide(const char* name, const SideSummary& side, std::ostream& output) {
    output << name << ' ' << side.moves << " moves " << side.mistakes << " mistakes "
           << side.blunders << " blunders";
}

} // namespace

void WriteGameAnalysis(const GameAnalysis& analysis, std::ostream& output) {
    for (int32_t index = 0; index < analysis.Rated(); ++index) {
        const PositionRating& rating = *analysis.Rating(index);
        const bool red = analysis.PositionAt(index).moverOffset == 0;
        output << index << ' ' << (red ? 'R' : 'B') << ' ' << (red ? rating.value : -rating.value);
        if (rating.exact)
            output << " exact";
        else
            output << " estimate " << rating.depth;
        if (const std::optional<MoveVerdict> verdict = analysis.Verdict(index)) {
            const std::string mark = MarkText(verdict->mark);
            output << ' ' << verdict->pit << ' ' << (mark.empty() ? "." : mark);
        } else {
            output << " - -";
        }
        output << '\n';
    }
    WriteSide("R", analysis.Summary(0), output);
    output << ", ";
    WriteSide("B", analysis.Summary(kRowLength), output);
    output << '\n';
}

int RunGameAnalysis(const std::string& path, int64_t nodes, const EndgameTable* table,
                    std::ostream& output, std::ostream& errors) {
    SavedGame game;
    if (const std::optional<SavedGameError> error = LoadSavedGame(path, game)) {
        errors << "error: " << ErrorText(*error) << '\n';
        return 1;
    }
    GameAnalysis analysis;
    analysis.Follow(GamePositions(game.Positions, game.StartMover));
    const RatingBudget budget{nodes, table, {}};
    while (analysis.RateNext(budget)) {
    }
    WriteGameAnalysis(analysis, output);
    return 0;
}

} // namespace grubix::tools
