#pragma once
// grubix-engine tables --even N FILE [--threads T]: the even layers above the tool's endgame
// tables up to N beans into FILE, with a progress line and, per layer, its time and the
// peak memory so far.

#include <iosfwd>

namespace grubix::tools {

// `args` are the words after "--even". `terminal`: redraw one progress line with \r rather
// than print a line now and then. Returns 0, 1 when the build failed, 2 for bad arguments
// (with "error: " and the reason on `errors`).
int RunEvenTablesCommand(int argc, const char* const* args, bool terminal, std::ostream& output,
                         std::ostream& errors);

} // namespace grubix::tools
