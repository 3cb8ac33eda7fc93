/*
 * Turns the argument list into a CommandLine and, when that asks a question or holds a fault, into
 * text and an exit status for the terminal. ParseCommandLine walks the arguments once from left to
 * right and stops at the first fault, so nothing after it is looked at. Arguments meant for Qt are
 * recognised by name only to be skipped. AnswerOnTerminal relies on AnswersOnTerminal having
 * returned true for the same line.
 */
#include "ui/platform/command_line.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>
#include <string_view>

namespace grubix {

namespace {

// The options QGuiApplication and QApplication take out of the command line themselves
// (Qt accepts them with one dash or two); the first group takes the next argument.
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "title",         "icon",
    "style",           "stylesheet"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
constexpr std::string_view kQtOptionsWithEquals[] = {"style=", "stylesheet=", "qmljsdebugger="};

// How many arguments a Qt option at `argument` takes up (itself and its value), 0 if it is
// none of Qt's.
int QtOptionLength(const QString& argument) {
    // A lone "-" is too short to be an option.
    if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2) return 0;
    const QByteArray latin =
        argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1).toLatin1();
    // The view points into latin, which therefore has to live as long as name does.
    const std::string_view name(latin.constData(), static_cast<size_t>(latin.size()));
    auto names = [&name](const auto& table) {
        return std::find(std::begin(table), std::end(table), name) != std::end(table);
    };
    if (names(kQtOptionsWithValue)) return 2;
    if (names(kQtFlags)) return 1;
    // The value is part of the same argument here: "--style=fusion" loses its dashes, matches no
    // table entry whole, but starts with "style=" and so counts as one argument.
    for (std::string_view prefix : kQtOptionsWithEquals)
        if (name.starts_with(prefix)) return 1;
    return 0;
}

// Exact and case-sensitive: "DE" or "de_DE" is no code here, unlike the tags LanguageOfUser
// accepts.
std::optional<Language> LanguageOfCode(const QString& code) {
    if (code == QLatin1String("de")) return Language::German;
    if (code == QLatin1String("en")) return Language::English;
    return std::nullopt;
}

QString UsageText() {
    return QCoreApplication::translate(
        "grubix::CommandLine",
        "Aufruf: grubix [--lang de|en] [--] [DATEI]\n"
        "Das Bohnenspiel gegen den Computer oder zu zweit, in einem Fenster.\n"
        "\n"
        "  DATEI          eine gespeicherte Partie (.grubix), die beim Start\n"
        "                 geöffnet wird\n"
        "  --lang de|en   die Sprache: Deutsch oder Englisch; ohne die Angabe\n"
        "                 die Sprache der Umgebung (LANGUAGE, LC_ALL,\n"
        "                 LC_MESSAGES, LANG)\n"
        "  --             alles danach ist ein Dateiname, auch wenn es mit -\n"
        "                 beginnt\n"
        "  -h, --help     nur diese Hilfe zeigen\n"
        "  --version      nur die Version zeigen\n");
}

// Translated when called, so the translations must be installed by then for the text to appear in
// the chosen language.
QString FaultText(const CommandLine& line) {
    switch (line.Error) {
    case CommandLine::Fault::UnknownOption:
        return QCoreApplication::translate("grubix::CommandLine", "Unbekannte Option „%1“.")
            .arg(line.Wrong);
    case CommandLine::Fault::NoLanguage:
        return QCoreApplication::translate("grubix::CommandLine", "--lang braucht de oder en.");
    case CommandLine::Fault::OtherLanguage:
    // None is listed only to complete the switch; AnswerOnTerminal calls this for real faults
    // alone.
    case CommandLine::Fault::None:
        break;
    }
    return QCoreApplication::translate("grubix::CommandLine",
                                       "--lang braucht de oder en, nicht „%1“.")
        .arg(line.Wrong);
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool options = true;
    // Returns a copy of the line as parsed so far, so a language chosen before the fault is kept
    // and can still be used to report it.
    auto fail = [&line](CommandLine::Fault fault, const QString& wrong) {
        line.Error = fault;
        line.Wrong = wrong;
        return line;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Once "--" has cleared options, every argument is a file name, even "--help".
        const bool option = options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
        if (!option) {
            // The first name wins and later ones are dropped without a fault. An empty argument
            // leaves File empty, so the next name can still fill it.
            if (line.File.isEmpty()) line.File = argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            options = false;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.Help = true;
        } else if (argument == QLatin1String("--version")) {
            line.Version = true;
        } else if (argument == QLatin1String("--lang") ||
                   argument.startsWith(QLatin1String("--lang="))) {
            QString code;
            if (argument == QLatin1String("--lang")) {
                // Steps onto the code, whatever it looks like: "--lang --help" takes "--help" as
                // the code and ends in OtherLanguage, while "--lang" as the last argument ends in
                // NoLanguage.
                if (++i >= arguments.size()) return fail(CommandLine::Fault::NoLanguage, argument);
                code = arguments.at(i);
            } else {
                // Skips the seven characters of "--lang=". With nothing after them the code is
                // empty, which gives OtherLanguage.
                code = argument.mid(7);
            }
            const std::optional<Language> lang = LanguageOfCode(code);
            if (!lang) return fail(CommandLine::Fault::OtherLanguage, code);
            line.Lang = lang;
        } else if (const int length = QtOptionLength(argument); length > 0) {
            // The loop adds one more: "-platform xcb" has length 2, so i moves by 1 here and lands
            // behind "xcb" after the loop's step. A missing value just ends the loop.
            i += length - 1; // left to QApplication, which takes it out of argv
        } else {
            return fail(CommandLine::Fault::UnknownOption, argument);
        }
    }
    return line;
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to leave out the program's name.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool AnswersOnTerminal(const CommandLine& line) {
    return line.Help || line.Version || line.Error != CommandLine::Fault::None;
}

TerminalAnswer AnswerOnTerminal(const CommandLine& line) {
    // A fault outranks help and version, so "--help --foo" reports the unknown option and exits
    // with 2. Both texts go into one arg call, so a "%2" inside the wrong argument is not taken
    // for a place marker.
    if (line.Error != CommandLine::Fault::None)
        return {QStringLiteral("grubix: %1\n%2").arg(FaultText(line), UsageText()), true, 2};
    if (line.Help) return {UsageText(), false, 0};
    return {QStringLiteral("Grubix %1\n").arg(QStringLiteral(GRUBIX_VERSION)), false, 0};
}

} // namespace grubix
