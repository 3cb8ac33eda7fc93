#include "ui/look/screen_fit.h"

namespace grubix {

QRect MovedInside(QRect frame, const QRect& area) {
    if (area.isEmpty()) return frame;
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    // Left and top last: of a frame too large, the title bar and the menu stay reachable.
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    return frame;
}

} // namespace grubix
