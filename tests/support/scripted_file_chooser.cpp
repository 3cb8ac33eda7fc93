#include "support/scripted_file_chooser.h"

namespace grubix::testing {

QString ScriptedFileChooser::Take() {
    ++Asked;
    if (Paths.empty()) return {};
    QString path = Paths.front();
    Paths.pop_front();
    return path;
}

} // namespace grubix::testing
