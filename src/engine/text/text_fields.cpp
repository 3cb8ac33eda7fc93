/*
 * Splits lines into fields, joins numbers into a line and quotes fields for messages. The fields
 * are views into the caller's line, so that text must outlive them.
 */
#include "engine/text/text_fields.h"

#include <algorithm>

#include "engine/text/engine_text.h"

namespace grubix {

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr size_t kQuotedLength = 24;

} // namespace

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = line.find_first_not_of(kBlanks); start != std::string_view::npos;
         start = line.find_first_not_of(kBlanks, start)) {
        // The last field has no blank after it; min turns the resulting npos into the line's end.
        const size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
        fields.push_back(line.substr(start, end - start));
        start = end;
    }
    return fields;
}

std::string Joined(std::span<const int32_t> values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i != 0) text += ' ';
        text += std::to_string(values[i]);
    }
    return text;
}

std::string Quoted(std::string_view token) {
    std::string text;
    if (token.size() <= kQuotedLength) {
        text = token;
    } else {
        size_t cut = kQuotedLength;
        // token[cut] is the first byte left out; while it continues a UTF-8 character, the cut
        // moves back. A two-byte character at bytes 23 and 24 moves it from 24 to 23, leaving the
        // character out whole.
        while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80)
            --cut;
        text = std::string(token.substr(0, cut)) + "…";
    }
    return FormatText(EngineText("TextFields", "„%1“"), {text});
}

} // namespace grubix
