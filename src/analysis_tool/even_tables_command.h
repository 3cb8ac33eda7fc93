#pragma once
// grubix-engine tables --even N FILE [--threads T]: the even layers above the tool's endgame
// tables up to N beans into FILE, with a progress line and, per layer, its time and the
// peak memory so far.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace grubix::tools {

// `terminal`: redraw one progress line with \r rather than print a line now and then. Returns
// 0, 1 when the build failed, 2 without the endgame tables or for an N not above them (with
// the reason on `errors`).
int RunEvenTablesCommand(int32_t maxBeans, const std::string& path, int32_t threads, bool terminal,
                         std::ostream& output, std::ostream& errors);

} // namespace grubix::tools
