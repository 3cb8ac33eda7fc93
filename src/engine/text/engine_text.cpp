/*
 * Supplies texts through one translator shared by the whole program, or from the source strings
 * while none is set. FormatText works apart from it and fills numbered markers in whatever text it
 * is given.
 */
#include "engine/text/engine_text.h"

#include <vector>

namespace grubix {

namespace {

// Read without a lock, so it has to be set before other threads ask for texts.
TextTranslator gTranslator = nullptr;

} // namespace

void SetTextTranslator(TextTranslator translator) {
    gTranslator = translator;
}

std::string EngineText(const char* context, const char* source) {
    return gTranslator ? gTranslator(context, source, nullptr, -1) : std::string(source);
}

std::string CountedText(const char* context, const char* other, const char* one, int count) {
    if (gTranslator) return gTranslator(context, other, one, count);
    std::string text = count == 1 ? one : other;
    const std::string number = std::to_string(count);
    for (size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at)) {
        text.replace(at, 2, number);
        // Goes on behind the inserted number, so the search never rescans it.
        at += number.size();
    }
    return text;
}

std::string FormatText(const std::string& text, std::initializer_list<std::string> arguments) {
    const std::vector<std::string> values(arguments);
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool marker =
            text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        // A marker without an argument gets an index past the end and is copied unchanged: with
        // one argument, "%2" stays "%2".
        const size_t index = marker ? static_cast<size_t>(text[i + 1] - '1') : values.size();
        if (index < values.size()) {
            result += values[index];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace grubix
