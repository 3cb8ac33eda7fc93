#pragma once
// Measures the analysis tool as a user meets it: a process of its own, from its start to its
// last answer, with its peak resident memory.

#include <string>
#include <vector>

namespace grubix::tools {

struct ProcessFigures {
    std::string error;                // empty when the run could be measured
    double seconds = 0;               // from starting the process to reading its last answer
    double peakMiB = 0;               // the process's peak resident memory
    std::vector<std::string> answers; // one line per request
};

// Runs this very program as "analyse" with `requests` (one per line) on its standard input.
ProcessFigures MeasureAnalyse(const std::vector<std::string>& requests);

} // namespace grubix::tools
