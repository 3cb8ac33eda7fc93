#pragma once
// The engine's texts for people (messages, saved-game comments) are German. A program that
// shows them in another language sets a translator once, before the first text is made; the
// engine itself knows nothing of how translations are found. The texts are written as
// EngineText("Context", "German text") so that Qt's lupdate collects them (it is told to
// read EngineText as QCoreApplication::translate).

#include <initializer_list>
#include <string>

namespace grubix {

// Returns the text for `source` in the program's language; nullptr keeps the German. For a
// text about a count, `one` is its German form for exactly one and `count` the count, which
// replaces %n in the answer; otherwise they are nullptr and -1.
using TextTranslator = std::string (*)(const char* context, const char* source, const char* one,
                                       int count);

void SetTextTranslator(TextTranslator translator);

// `source` in the program's language: the translator's answer, or `source` itself.
std::string EngineText(const char* context, const char* source);

// A text about `count` things in the program's language, with %n replaced by the count. The
// German is `one` for exactly one and `other` for any other count. lupdate reads
// CountedText("Context", "%n Bohnen", "%n Bohne", n) as translate(context, source,
// disambiguation, n): a text with plural forms, whose translator sees the German singular
// beside it.
std::string CountedText(const char* context, const char* other, const char* one, int count);

// `text` with %1 .. %9 replaced by the arguments in order, in one pass (an argument that
// itself holds "%2" stays as it is).
std::string FormatText(const std::string& text, std::initializer_list<std::string> arguments);

} // namespace grubix
