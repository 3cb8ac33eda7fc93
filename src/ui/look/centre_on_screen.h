#pragma once
// Places a window, frame included, in the middle of the primary screen's available area.

class QWidget;

namespace grubix {

void CentreOnScreen(QWidget* window);

} // namespace grubix
