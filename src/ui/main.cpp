// The program block: the command line, read before anything needs a display; the
// application, the main window with its real services, the settings dialog, and the message
// loop until the main window has closed. A file named on the command line is opened as a saved
// game once the window shows. The language is chosen and its translations installed before
// the first window exists.

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "display/pacing.h"
#include "display/sound_player.h"
#include "engine/search/move_choice.h"
#include "ui/dialogs/bounit2.h"
#include "ui/main_window/bounit.h"
#include "ui/platform/command_line.h"
#include "ui/platform/html_help_viewer.h"
#include "ui/platform/language.h"
#include "ui/platform/nothing_stored.h"
#include "ui/platform/qt_file_chooser.h"
#include "ui/platform/qt_message_boxes.h"

namespace {

grubix::Language LanguageOf(const grubix::CommandLine& line) {
    return line.Lang.value_or(grubix::LanguageOfUser(QLocale::system().uiLanguages()));
}

// Usage, version or what was wrong, in the program's language, without loading Qt's platform
// plugin: QCoreApplication only, so that this works without a display.
int AnswerOnTerminal(int argc, char** argv, const grubix::CommandLine& line) {
    QCoreApplication app(argc, argv);
    const grubix::Translations translations(LanguageOf(line));
    const grubix::TerminalAnswer answer = grubix::AnswerOnTerminal(line);
    std::FILE* stream = answer.ToStandardError ? stderr : stdout;
    std::fputs(answer.Text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return answer.ExitStatus;
}

} // namespace

int main(int argc, char** argv) {
    const grubix::CommandLine line = grubix::ParseCommandLine(grubix::ArgumentsOf(argc, argv));
    if (grubix::AnswersOnTerminal(line)) return AnswerOnTerminal(argc, argv, line);

    grubix::StoreNothing();
    QApplication app(argc, argv);
    const grubix::Translations translations(LanguageOf(line));
    // The name for the task bar. A display name would be appended to every window caption.
    QCoreApplication::setApplicationName(QCoreApplication::translate("main", "Grubix - Das Spiel"));

    grubix::QtMessageBoxes boxes;
    grubix::HtmlHelpViewer help;
    grubix::AudioSoundPlayer sound;
    grubix::ElapsedClock clock;
    grubix::TimeSeededRandom random;
    grubix::QtFileChooser files;

    // Created after the main window but declared before it, so that it outlives the window
    // that points to it.
    std::unique_ptr<grubix::TForm2> form2;
    grubix::TForm1 form1(grubix::WindowServices{boxes, help, sound, clock, random, {}, &files});
    boxes.SetParentWindow(&form1);
    files.SetParentWindow(&form1);
    form2 = std::make_unique<grubix::TForm2>();
    form1.Form2 = form2.get();

    // The window first, so that a bad file's message shows over it; then the usual start.
    form1.show();
    if (!line.File.isEmpty()) form1.OpenGameFile(line.File);

    return app.exec();
}
