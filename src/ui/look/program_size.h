#pragma once
// The size chosen in "Optionen > Größe" belongs to the whole program: besides the main window,
// every window it opens (settings, set-up, info, help, move list, file chooser, message boxes)
// shows its letters and places that much larger. The main window sets it; the others read it
// when they are shown.

#include <QFont>

class QWidget;

namespace grubix {

qreal ProgramZoom();
void SetProgramZoom(qreal zoom);

// A window whose controls sit in a layout: its font at the program's size, from the font it
// had at 100 % (kept on the window the first time).
void FitFontToProgramSize(QWidget* window);

} // namespace grubix
