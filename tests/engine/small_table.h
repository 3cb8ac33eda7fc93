#pragma once
// Endgame tables for up to 8 beans, built once for all the engine tests that need exact
// values: small enough to build in a moment, large enough for real endgames.

#include <optional>

#include "engine/tables/endgame_table.h"

namespace grubix {

constexpr int32_t kTableBeans = 8;

inline const EndgameTable& SmallTable() {
    static const std::optional<EndgameTable> table = EndgameTable::Build(kTableBeans);
    return *table;
}

} // namespace grubix
