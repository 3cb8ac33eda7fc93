#pragma once
// Keeping windows on the part of the screen they may use.

#include <QRect>

namespace grubix {

// `frame` moved, not resized, so that it lies inside `area`; a frame larger than the area
// keeps its top left corner in it.
QRect MovedInside(QRect frame, const QRect& area);

} // namespace grubix
