#pragma once
// What the main window needs from the outside world, passed in so that tests can answer
// message boxes, hear sounds, speed up the clock and script the dice.

#include <QString>

#include "display/pacing.h"
#include "display/sound_player.h"
#include "engine/search/move_choice.h"
#include "ui/platform/file_chooser.h"
#include "ui/platform/help_viewer.h"
#include "ui/platform/message_boxes.h"

namespace grubix {

struct WindowServices {
    MessageBoxes& Boxes;
    HelpViewer& Help;
    SoundPlayer& Sound;
    Clock& PauseClock;
    RandomSource& Random;
    // Where the help file is looked for; empty means the directory of the program file.
    QString ProgramDir{};
    // Chooses saved-game files; without one the commands for saved games do nothing.
    FileChooser* Files = nullptr;
};

} // namespace grubix
