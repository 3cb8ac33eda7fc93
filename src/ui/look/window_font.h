#pragma once
// The face of every window: the original "MS Sans Serif" is not on Linux, so DejaVu Sans
// stands in at the same pixel heights (8 pt = 11 pixels at 96 dpi).

#include <QFont>

namespace grubix {

constexpr int kWindowFontPixels = 11;

QFont WindowFont(int pixelSize = kWindowFontPixels, bool bold = false);

} // namespace grubix
