#pragma once
// The engine's texts for people (messages, saved-game comments) are German. A program that
// shows them in another language sets a translator once, before the first text is made; the
// engine itself knows nothing of how translations are found. The texts are written as
// EngineText("Context", "German text") so that Qt's lupdate collects them (it is told to
// read EngineText as QCoreApplication::translate).

#include <initializer_list>
#include <string>

namespace grubix {

// Returns the text for `source` in the program's language; nullptr keeps the German.
using TextTranslator = std::string (*)(const char* context, const char* source);

void SetTextTranslator(TextTranslator translator);

// `source` in the program's language: the translator's answer, or `source` itself.
std::string EngineText(const char* context, const char* source);

// `text` with %1 .. %9 replaced by the arguments in order, in one pass (an argument that
// itself holds "%2" stays as it is).
std::string FormatText(const std::string& text, std::initializer_list<std::string> arguments);

} // namespace grubix
