#pragma once
// How sure a value of the analysis is, in the same words wherever it is shown (move list,
// analysis panel, graph): "exakt" for a proven value (a finished game, the endgame tables, a
// search that looked to the end of every line), otherwise an estimate and how deep it looked.

#include <QString>
#include <cstdint>

namespace grubix {

// "exakt" or "geschätzt, 9 Züge tief".
QString ValueCertaintyText(bool exact, int32_t depth);
// The short form beside a value: nothing for an exact one, "≈" for an estimate.
QString ValueCertaintySign(bool exact);

} // namespace grubix
