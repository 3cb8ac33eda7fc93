// The move list of the main window, whose rows step through the history like the back and
// forward commands, and the saved game the program is started with.

#include <QAction>

#include "ui/lessons/trial_lessons.h"
#include "ui/main_window/bounit.h"
#include "ui/saved_games/saved_games.h"
#include "ui/study/game_study.h"
#include "ui/widgets/move_list.h"

namespace grubix {

bool TForm1::OpenGameFile(const QString& Path) {
    return games_->OpenGameFile(Path);
}

void TForm1::MoveListClick(int32_t Index) {
    trials_->Lessons().End();
    // One step at a time through the back and forward commands, so that their guards hold;
    // a refused step ends the walk.
    while (State.HistoryIndex != Index) {
        const int32_t before = State.HistoryIndex;
        if (Index < before)
            BitBtn4Click();
        else
            BitBtn5Click();
        if (State.HistoryIndex == before) break;
    }
}

} // namespace grubix
