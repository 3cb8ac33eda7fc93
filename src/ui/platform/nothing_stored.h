#pragma once
// The game stores nothing by itself, and Qt stores nothing for it either.

namespace grubix {

// Qt's own file dialog keeps its history, last folder and column widths in the user's
// QtProject.conf whenever it closes, and reads them when it opens. Pointing Qt's settings of
// the user at a place where no file can be made keeps both from happening: every run starts
// with the same dialog, and nothing is left behind. Called before the first dialog exists.
void StoreNothing();

} // namespace grubix
