#pragma once
// Lets the user choose the file of a saved game; an interface so that tests can choose files
// without a dialog.

#include <QString>

namespace grubix {

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // The saved game to open; empty when the user cancelled.
    virtual QString OpenFileName() = 0;
    // Where to save the game; empty when the user cancelled. Does not ask about overwriting.
    virtual QString SaveFileName() = 0;
};

} // namespace grubix
