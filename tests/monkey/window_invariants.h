#pragma once
// The rules a main window must keep at every moment another handler can see it: after a
// user action has run to its end (top level), and from inside a running search, animation
// or message loop (nested), where a move may be half sown. At the top level only the master
// and the analysis of the game may still be at work, on the search thread.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "display/board_display.h"

#include "engine/records/history_record.h"
#include "ui/main_window/bounit.h"

namespace grubix::monkey {

enum class Moment { TopLevel, Nested };

bool SameRecord(const HistoryRecord& a, const HistoryRecord& b);
bool SameHistory(const std::vector<HistoryRecord>& a, const std::vector<HistoryRecord>& b);

class WindowInvariants {
  public:
    WindowInvariants();
    ~WindowInvariants();

    // The first broken rule, described, or an empty string. Remembers the history it has
    // replayed, so that an unchanged history is not replayed again.
    std::string Check(TForm1& window, Moment moment);

  private:
    // Every move follows the rules from the first position, the starting one or one set up
    // with `startMover` to move.
    std::string CheckHistory(const std::vector<HistoryRecord>& history, int32_t startMover);
    // The search thread: no move search or rating without the window busy with it, no
    // background search without the analysis panel shown.
    std::string CheckSearches(TForm1& window);
    // The inside of every slot on the board picture as a fresh drawing of the board shows it.
    std::string CheckPicture(TForm1& window);
    // One row per position, the shown one marked, while the move list is open.
    std::string CheckMoveList(TForm1& window);
    // What a screen reader is told of each slot.
    std::string CheckAccessibleSlots(TForm1& window);

    std::vector<HistoryRecord> verified_;
    int32_t verifiedMover_ = 0;
    GameState referenceState_;
    std::unique_ptr<BoardDisplay> reference_;
    struct Span {
        int y, from, to; // to exclusive
    };
    std::vector<Span> offSlots_;
    BoardSlots drawn_; // the counts the reference shows, -1 where it shows none yet
};

} // namespace grubix::monkey
