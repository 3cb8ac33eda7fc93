#pragma once
// The plain-text lines of saved games and of the analysis tool: fields separated by blanks
// (space, tab, carriage return, vertical tab, form feed), and numbers written back the same way.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace grubix {

// The fields of a line, in order; blanks at either end and runs of blanks only separate.
std::vector<std::string_view> SplitFields(std::string_view line);

// The numbers separated by single spaces, e.g. "0 6 -2".
std::string Joined(std::span<const int32_t> values);

// A field as messages quote it, „like this“; one longer than 24 bytes is cut at a character
// boundary (the message stays valid UTF-8) and ends in "…".
std::string Quoted(std::string_view token);

} // namespace grubix
