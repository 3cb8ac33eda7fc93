#include "analysis_tool/analyse.h"

#include <istream>
#include <ostream>
#include <streambuf>

#include "analysis_tool/solve_game.h"
#include "analysis_tool/tool_tables.h"
#include "engine/master/master_search.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/search/search.h"
#include "engine/tables/endgame_table.h"
#include "engine/text/text_fields.h"

namespace grubix::tools {
namespace {

GameState PositionOf(const Request& request) {
    GameState game;
    game.Board = request.board;
    SetSideToMove(game, request.moverOffset);
    return game;
}

// Reads one line of at most kMaxLineLength characters; the rest of a longer line is
// skipped. Returns false at the end of the input when nothing was read.
bool ReadLine(std::streambuf& input, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool readAny = false;
    for (;;) {
        const int c = input.sbumpc();
        if (c == std::char_traits<char>::eof()) return readAny;
        readAny = true;
        if (c == '\n') return true;
        if (line.size() < kMaxLineLength)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
}

} // namespace

std::string Answer(const Request& request, RandomSource& random, int32_t threads) {
    GameState game = PositionOf(request);
    switch (request.kind) {
    case RequestKind::kSearch:
        SearchSetUp(game, request.depth);
        Search(game, [](int32_t) {});
        return Joined(std::span(game.RootScore).subspan(1, kRowLength));
    case RequestKind::kSow: {
        game.Depth = request.depth;
        const int32_t term = SowForSearch(game, request.pit);
        return Joined(game.Board) + " " + std::to_string(term);
    }
    case RequestKind::kChoose:
        game.RootScore = request.ratings;
        ChooseMove(game, random);
        return std::to_string(game.StartPit);
    case RequestKind::kGameOver:
        if (!MoverRowEmpty(game)) return "no";
        AwardRemainingBeans(game);
        return "yes " + Joined(game.Board);
    case RequestKind::kBest: {
        MasterOptions options;
        options.milliseconds = request.milliseconds;
        options.table = ToolEndgameTable();
        options.threads = threads;
        const MasterResult result = MasterSearch(MasterPositionOf(game), options);
        return std::to_string(result.pit) + " " + std::to_string(result.value);
    }
    case RequestKind::kEndgame: {
        const EndgameTable* table = ToolEndgameTable();
        const std::optional<int32_t> value =
            table != nullptr ? table->LookupBoard(game.Board, game.MoverOffset) : std::nullopt;
        return value ? std::to_string(*value) : "unknown";
    }
    case RequestKind::kSolve: {
        SolverOptions options;
        options.seconds = request.seconds;
        options.table = ToolEndgameTable();
        options.threads = threads;
        return SolveAnswer(Solve(MasterPositionOf(game), options));
    }
    case RequestKind::kSkip:
        break;
    }
    return {};
}

int RunAnalyse(std::istream& input, std::ostream& output, RandomSource& random, int32_t threads) {
    std::streambuf* buffer = input.rdbuf();
    if (buffer == nullptr) return 0;
    int status = 0;
    std::string line;
    bool tooLong = false;
    while (ReadLine(*buffer, line, tooLong)) {
        std::string answer;
        if (tooLong) {
            const size_t first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line[first] == '#') continue;
            answer =
                "error: the line is longer than " + std::to_string(kMaxLineLength) + " characters";
        } else {
            const ParseResult parsed = ParseRequest(line);
            if (!parsed.error.empty())
                answer = "error: " + parsed.error;
            else if (parsed.request.kind == RequestKind::kSkip)
                continue;
            else
                answer = Answer(parsed.request, random, threads);
        }
        if (answer.starts_with("error: ")) status = 1;
        output << answer << '\n' << std::flush;
    }
    return status;
}

} // namespace grubix::tools
