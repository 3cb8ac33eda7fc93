#pragma once
// Plain widgets shown as windows of their own (the move list, the help) are reported to
// assistive technology as windows; Qt would report them as a mere client area.

class QWidget;

namespace grubix {

// To be called before the window is first shown.
void ReportAsWindow(QWidget* window);

} // namespace grubix
