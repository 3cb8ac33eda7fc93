#pragma once
// One position of the game as the history keeps it; saved games use the same record.

#include "engine/position_record.h"

namespace grubix {

using HistoryRecord = PositionRecord;

} // namespace grubix
