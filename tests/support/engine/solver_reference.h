#pragma once
// The exact values the solver's answers are checked against, from endgame tables of more
// beans than the tables the solver is given; the solver's tests and the tool's share them.

#include <optional>

#include "engine/master/master_search.h"
#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"

namespace grubix {

// The reference tables' beans, and the smaller tables' the solver is given.
constexpr int32_t kReferenceBeans = 10;
constexpr int32_t kSolverTableBeans = 6;

inline const EndgameTable& Reference() {
    static const std::optional<EndgameTable> table = EndgameTable::Build(kReferenceBeans);
    return *table;
}

inline int32_t StoreDifference(const MasterPosition& position) {
    const int32_t red = position.board[kRedStore], blue = position.board[kBlueStore];
    return position.moverOffset == 0 ? red - blue : blue - red;
}

// The final store difference under best play, from the reference tables.
inline int32_t TrueValue(const MasterPosition& position) {
    return StoreDifference(position) +
           *Reference().LookupBoard(position.board, position.moverOffset);
}

} // namespace grubix
