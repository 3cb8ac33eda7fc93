#pragma once
// The program's command line, read before any window or display is needed: the language and
// a saved game for the window, or a question the terminal answers on its own (usage, version,
// or what was wrong with the line).

#include <QString>
#include <QStringList>
#include <optional>

#include "ui/platform/language.h"

namespace grubix {

// "--lang de|en" (or "--lang=de|en") anywhere chooses the language, "--help" (or "-h") and
// "--version" ask for a text, "--" ends the options, and the first other argument is a saved
// game to open. Qt's own options ("-platform xcb", "-style=fusion", ...) are left to Qt. Any
// other argument that starts with "-" is an error; "-" alone is a file name.
struct CommandLine {
    enum class Fault { None, UnknownOption, NoLanguage, OtherLanguage };
    std::optional<Language> Lang;
    QString File;
    bool Help = false;
    bool Version = false;
    // Why the command line cannot be understood, and the argument at fault. Only told in
    // words once the language is known.
    Fault Error = Fault::None;
    QString Wrong;
};
CommandLine ParseCommandLine(const QStringList& arguments);

// The program's arguments without its name, decoded as Qt decodes them.
QStringList ArgumentsOf(int argc, char** argv);

// What the terminal gets instead of a window: the text, whether it goes to standard error,
// and the exit status. Only for a line that asks for help or the version or has an error.
struct TerminalAnswer {
    QString Text;
    bool ToStandardError = false;
    int ExitStatus = 0;
};
bool AnswersOnTerminal(const CommandLine& line);
TerminalAnswer AnswerOnTerminal(const CommandLine& line);

} // namespace grubix
