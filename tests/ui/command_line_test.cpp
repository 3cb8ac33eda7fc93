// Guards the command line as the program reads it before any window exists: the language
// and the saved game for the window, Qt's own options left to Qt, "--" before a file name
// that starts with "-", and the terminal's answers (usage, version, errors) in both languages
// with their exit statuses.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ui/platform/command_line.h"

namespace grubix {
namespace {

// Each row is parsed as the arguments without the program's name, and must come out without a
// fault, a help or version request, or anything for the terminal to answer.
TEST(CommandLine, ReadsLanguageFileAndQtsOptions) {
    struct Case {
        QStringList arguments;
        // Empty means that no --lang was given, which is kept apart from an explicit choice of
        // German.
        std::optional<Language> lang;
        QString file;
    };
    // The second row shows that options may follow the file name and that the first of two names
    // is kept. In the fourth, -platform takes the next argument as its value while --reverse takes
    // none, so partie.grubix is still found as the file.
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--lang", "en", "partie.grubix"}, Language::English, "partie.grubix"},
        {{"partie.grubix", "--lang=de", "other.grubix"}, Language::German, "partie.grubix"},
        // Qt's options and their values are no file names.
        {{"-platform", "offscreen", "-style=fusion", "--reverse", "partie.grubix"},
         std::nullopt,
         "partie.grubix"},
        {{"--qwindowgeometry", "100x100", "a.grubix"}, std::nullopt, "a.grubix"},
        // After "--" everything is a file name, options and Qt's included.
        {{"--", "-partie.grubix"}, std::nullopt, "-partie.grubix"},
        {{"--lang", "en", "--", "--help"}, Language::English, "--help"},
        {{"-"}, std::nullopt, "-"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.Error, CommandLine::Fault::None)
            << shown << ": " << line.Wrong.toStdString();
        EXPECT_EQ(line.Lang, c.lang) << shown;
        EXPECT_EQ(line.File, c.file) << shown;
        // The row "--lang en -- --help" depends on this: behind "--" the word is a file name and
        // must not ask for the usage as well.
        EXPECT_FALSE(line.Help || line.Version) << shown;
        EXPECT_FALSE(AnswersOnTerminal(line)) << shown;
    }
}

// Requests that succeed go to standard output with status 0; faults go to standard error with
// status 2, their message followed by the usage.
TEST(CommandLine, AnswersHelpVersionAndErrorsOnTheTerminal) {
    struct Case {
        QStringList arguments;
        bool toStandardError;
        int exitStatus;
        const char* start; // the German answer starts so
    };
    // A fault wins over a help request in the same line, as "-x --help" shows. Language values are
    // matched exactly, so "EN" is refused, and an empty value is reported as a wrong one, unlike a
    // --lang with nothing after it.
    const Case cases[] = {
        {{"--help"}, false, 0, "Aufruf: grubix [--lang de|en] [--] [DATEI]\n"},
        {{"-h", "partie.grubix"}, false, 0, "Aufruf: grubix"},
        {{"--version"}, false, 0, "Grubix "},
        {{"--lang", "en", "--version"}, false, 0, "Grubix "},
        {{"--bogus"}, true, 2, "grubix: Unbekannte Option „--bogus“.\nAufruf: grubix"},
        {{"-x", "--help"}, true, 2, "grubix: Unbekannte Option „-x“.\nAufruf: grubix"},
        {{"--lang"}, true, 2, "grubix: --lang braucht de oder en.\nAufruf: grubix"},
        {{"--lang", "fr"}, true, 2, "grubix: --lang braucht de oder en, nicht „fr“.\n"},
        {{"--lang=EN"}, true, 2, "grubix: --lang braucht de oder en, nicht „EN“.\n"},
        {{"x", "--lang", ""}, true, 2, "grubix: --lang braucht de oder en, nicht „“.\n"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        // An answer is asked for only when the line calls for one, so a row that fails here ends
        // the test before AnswerOnTerminal runs.
        ASSERT_TRUE(AnswersOnTerminal(line)) << shown;
        const TerminalAnswer answer = AnswerOnTerminal(line);
        EXPECT_EQ(answer.ToStandardError, c.toStandardError) << shown;
        EXPECT_EQ(answer.ExitStatus, c.exitStatus) << shown;
        EXPECT_TRUE(answer.Text.startsWith(QString::fromUtf8(c.start)))
            << shown << ":\n"
            << answer.Text.toStdString();
        EXPECT_TRUE(answer.Text.endsWith('\n')) << shown;
    }
}

TEST(CommandLine, TheUsageNamesEveryOptionAndSpeaksEnglishWithTheTranslation) {
    static const QRegularExpression version(QStringLiteral("^Grubix \\d+\\.\\d+\\.\\d+\n$"));
    EXPECT_TRUE(version.match(AnswerOnTerminal(ParseCommandLine({"--version"})).Text).hasMatch());

    // This one parsed line is answered twice, before and after the translation is set up, which
    // shows that the wording is chosen when the answer is made and not when the arguments are
    // read.
    const CommandLine help = ParseCommandLine({"--help"});
    const QString german = AnswerOnTerminal(help).Text;
    // The entry for "--" is searched with its line break and spaces, because the bare dashes also
    // occur in the first usage line and in every long option.
    for (const char* option : {"--lang de|en", "--help", "--version", "DATEI", "\n  --  "})
        EXPECT_TRUE(german.contains(QString::fromUtf8(option))) << option;

    // Answers made from here on are expected in English, so the German usage has to be fetched
    // above this line.
    const Translations english(Language::English);
    const QString text = AnswerOnTerminal(help).Text;
    EXPECT_TRUE(text.startsWith("Usage: grubix [--lang de|en] [--] [FILE]\n"))
        << text.toStdString();
    for (const char* option : {"--lang de|en", "--help", "--version", "FILE", "\n  --  "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(option))) << option;
    // Section keeps the text before the first line break, so the message is compared whole,
    // without the usage that follows it. The English comes from the translation alone, since "fr"
    // selects no language.
    EXPECT_EQ(AnswerOnTerminal(ParseCommandLine({"--lang", "fr"})).Text.section('\n', 0, 0),
              "grubix: --lang needs de or en, not “fr”.");
    EXPECT_EQ(AnswerOnTerminal(ParseCommandLine({"--bogus"})).Text.section('\n', 0, 0),
              "grubix: Unknown option “--bogus”.");
}

} // namespace
} // namespace grubix
