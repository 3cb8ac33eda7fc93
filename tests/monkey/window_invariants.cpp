/*
 * Checks a running main window against the rules of the game and against its own widgets, and
 * returns a sentence about the first mismatch or an empty string. Check is the entry point: it
 * tests the raw game state first, then the controls, the history and the searches, and for a
 * nested moment it stops there. At the top level it goes on to compare the board, the move list,
 * the accessible texts and the picture with the history record shown. Two results carry over
 * between calls: the last history that replayed cleanly, and the bean counts already drawn on a
 * private reference board.
 */
#include "window_invariants.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <sstream>

#include "engine/rules/rules.h"
#include "ui/lessons/trial_lessons.h"
#include "ui/master/master_level.h"
#include "ui/prove/position_proof.h"
#include "ui/search/search_service.h"
#include "ui/study/analysis_panel.h"
#include "ui/widgets/circle_shape.h"
#include "ui/widgets/move_list.h"

namespace grubix::monkey {

namespace {

int32_t Sum(const BoardSlots& board) {
    return std::accumulate(board.begin(), board.end(), 0);
}

std::string Describe(const BoardSlots& board) {
    std::ostringstream out;
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        out << (slot ? " " : "[") << board[slot];
    out << "]";
    return out.str();
}

// The offset selects the row: 0 looks at pits 1 to 6, and 6 looks at pits 7 to 12. The stores are
// not looked at, so a row counts as empty however full its side's store is.
bool RowEmpty(const BoardSlots& board, int32_t moverOffset) {
    for (int32_t pit = moverOffset + 1; pit <= moverOffset + kRowLength; ++pit)
        if (board[pit] != 0) return false;
    return true;
}

// The board after the end-of-game award: every bean still in a pit goes to the store of the
// side not to move.
BoardSlots Awarded(BoardSlots board, int32_t moverStore) {
    for (int32_t pit = 1; pit <= kPitCount; ++pit) {
        // The subtraction swaps the stores: with 0 as the mover's store it gives blue's, and with
        // blue's it gives 0. If red is to move and 5 beans are left in the pits, blue's store
        // gains 5. The total stays the same, because each pit is cleared once it has been added.
        board[kBlueStore - moverStore] += board[pit];
        board[pit] = 0;
    }
    return board;
}

QString LastMoveText(const HistoryRecord& record) {
    // A start pit of 0 means that no move led to this position. The null string returned then
    // equals an empty one in Qt, so a blank label or an empty list cell matches it. Otherwise the
    // fields 3, 6 and 9 give "3(6)-9".
    if (record.StartPit == 0) return QString();
    return QStringLiteral("%1(%2)-%3")
        .arg(record.StartPit)
        .arg(record.StartCount)
        .arg(record.CurrentPit);
}

} // namespace

// CheckHistory relies on this comparison to skip a replay, so a field added to the record has to
// be compared here too. Otherwise a history that differs only in that field would pass as already
// verified.
bool SameRecord(const HistoryRecord& a, const HistoryRecord& b) {
    return a.Board == b.Board && a.StartPit == b.StartPit && a.CurrentPit == b.CurrentPit &&
           a.StartCount == b.StartCount;
}

bool SameHistory(const std::vector<HistoryRecord>& a, const std::vector<HistoryRecord>& b) {
    // With both ends given, std::equal returns false for histories of different length instead of
    // reading past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameRecord);
}

WindowInvariants::WindowInvariants() {
    reference_ = std::make_unique<BoardDisplay>(referenceState_,
                                                QImage(QStringLiteral(":/images/board.png")));
    // The setup has to come before the rest of the constructor, which reads the slot centres and
    // the picture size from this display.
    reference_->InitBoardDisplay();
    // No count can equal -1 when the picture is checked, because Check has rejected negative slots
    // by then. So each slot is drawn on the reference the first time it is compared.
    drawn_.fill(-1);
    // The stretches of each row that lie off every slot, with a pixel to spare.
    constexpr int kOff = 31;
    const QImage& picture = reference_->BoardPicture.Image();
    for (int y = 0; y < picture.height(); ++y) {
        int start = -1;
        // The loop runs one step past the last column, where off is false, so a stretch that
        // reaches the right edge is closed as well. In a picture 100 pixels wide, a stretch
        // starting at 90 is stored as 90 to 100, end exclusive.
        for (int x = 0; x <= picture.width(); ++x) {
            bool off = x < picture.width();
            for (const QPoint& centre : reference_->PitPos) {
                const int dx = x - centre.x();
                const int dy = y - centre.y();
                // A pixel stays off only if it lies outside the circles of all slots. Squared
                // distances avoid a root: 31 pixels straight to the side gives 961, which is not
                // above 961 and still belongs to the slot, while 32 gives 1024 and is off.
                off = off && dx * dx + dy * dy > kOff * kOff;
            }
            if (off && start < 0) start = x;
            if (!off && start >= 0) {
                offSlots_.push_back({y, start, x});
                start = -1;
            }
        }
    }
}

WindowInvariants::~WindowInvariants() = default;

// Compares the shown picture with the reference in three steps: the inside of each slot, a few
// sample points where a red ring would lie, and the stretches between the slots. The reference is
// kept up to date slot by slot, so an unchanged board costs comparisons but no drawing.
std::string WindowInvariants::CheckPicture(TForm1& window) {
    // Inside the ring's band (radius 27 to 29) rings may stay where the rules leave them.
    constexpr int kInside = 25;
    // The reference is drawn at the board's own size; at the other sizes of "Optionen > Größe"
    // the counts are checked by what a screen reader hears.
    if (window.Display().BoardPicture.Ratio() != 1) return {};
    const GameState& game = window.Game();
    // The threshold is part of what the reference is drawn from, so a new value makes the earlier
    // drawings stale even where the counts are the same. This test has to come before the new
    // value is copied below, or the change would go unnoticed.
    if (game.NumberThreshold != referenceState_.NumberThreshold) drawn_.fill(-1);
    referenceState_.Board = game.Board;
    referenceState_.NumberThreshold = game.NumberThreshold;
    const QImage& shown = window.Display().BoardPicture.Image();
    const QImage& want = reference_->BoardPicture.Image();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const size_t index = static_cast<size_t>(slot);
        // Only slots whose count has changed are redrawn. RedrawSlot is given just the slot
        // number, so the board must already have been copied into referenceState_. If the method
        // returns early, later slots keep their old entry in drawn_ and are brought up to date by
        // the next call.
        if (drawn_[index] != game.Board[index]) {
            reference_->RedrawSlot(slot);
            drawn_[index] = game.Board[index];
        }
        const QPoint centre = reference_->PitPos[index];
        for (int dy = -kInside; dy <= kInside; ++dy) {
            // Reading a row as QRgb requires both pictures to use a format of 32 bits per pixel.
            // With another format the offsets would point at the wrong pixels.
            const auto* shownRow =
                reinterpret_cast<const QRgb*>(shown.constScanLine(centre.y() + dy));
            const auto* wantRow =
                reinterpret_cast<const QRgb*>(want.constScanLine(centre.y() + dy));
            for (int dx = -kInside; dx <= kInside; ++dx)
                if (dx * dx + dy * dy <= kInside * kInside &&
                    shownRow[centre.x() + dx] != wantRow[centre.x() + dx])
                    return "slot " + std::to_string(slot) + " does not show its " +
                           std::to_string(game.Board[index]) + " beans (pixel " +
                           std::to_string(dx) + "," + std::to_string(dy) + " from its centre)";
        }
        // A red ring marks a pit only for a moment of an animation.
        if (slot >= 1 && slot <= kPitCount) {
            const QRgb red = kRed.rgb();
            const int x = centre.x();
            const int y = centre.y();
            // Four points are enough to notice a ring: 28 and 29 pixels above the centre and the
            // same distances to its left. They lie outside the circle of radius 25 compared above,
            // so that comparison cannot see them.
            if (shown.pixel(x, y - 29) == red || shown.pixel(x, y - 28) == red ||
                shown.pixel(x - 29, y) == red || shown.pixel(x - 28, y) == red)
                return "a red ring stays around pit " + std::to_string(slot);
        }
    }
    // Nothing is drawn off the slots: no trace of the carried beans, no glyph that spills.
    for (const Span& span : offSlots_) {
        const auto* shownRow = reinterpret_cast<const QRgb*>(shown.constScanLine(span.y));
        const auto* wantRow = reinterpret_cast<const QRgb*>(want.constScanLine(span.y));
        if (std::memcmp(shownRow + span.from, wantRow + span.from,
                        sizeof(QRgb) * static_cast<size_t>(span.to - span.from)) == 0)
            continue;
        int x = span.from;
        // This needs no bound, because memcmp has just found a difference inside the span and the
        // search must meet it before the end.
        while (shownRow[x] == wantRow[x])
            ++x;
        return "the board picture is changed off the slots at (" + std::to_string(x) + "," +
               std::to_string(span.y) + ")";
    }
    return {};
}

std::string WindowInvariants::CheckMoveList(TForm1& window) {
    const MoveList* list = window.MoveListWindow();
    const bool open = list != nullptr && list->isVisibleTo(&window);
    // The menu item's check mark has to agree with the list in both directions, so this is tested
    // before the early return for a closed list. A list that was never created counts as closed.
    if (window.findChild<QAction*>(QStringLiteral("Partieverlauf1"))->isChecked() != open)
        return "\"Partieverlauf\" is checked " + std::string(open ? "off" : "on") +
               " while the move list is " + (open ? "open" : "closed");
    if (!open) return {};
    const std::vector<HistoryRecord>& history = window.History();
    const int32_t index = window.Game().HistoryIndex;
    const int32_t startMover = window.HistoryStartMover();
    if (list->RowCount() != static_cast<int32_t>(history.size()))
        return "the move list has " + std::to_string(list->RowCount()) + " rows for " +
               std::to_string(history.size()) + " positions";
    if (list->MarkedRow() != index)
        return "the move list marks row " + std::to_string(list->MarkedRow()) + " while position " +
               std::to_string(index) + " is shown";
    GameState start;
    SetStartingPosition(start);
    // The title is expected only if the first position has the starting board and offset 0 is to
    // move. A set-up position, or the same board with the other side to move, may carry another
    // text.
    if (startMover == 0 && history.front().Board == start.Board &&
        list->RowTexts(0).value(0) != QStringLiteral("Ausgangsstellung"))
        return "the move list does not start with the starting position";
    for (size_t k = 1; k < history.size(); ++k) {
        // Row k shows the move that led from position k - 1 to position k, so its colour is that
        // of the side to move in position k - 1. Row 1 therefore names the side that began.
        const bool redMoved = MoverOffsetOfPosition(static_cast<int32_t>(k) - 1, startMover) == 0;
        const QStringList want = {QString::number(k),
                                  redMoved ? QStringLiteral("ROT") : QStringLiteral("BLAU"),
                                  LastMoveText(history[k])};
        // The analysis's value and verdict may follow in further columns.
        const QStringList texts = list->RowTexts(static_cast<int32_t>(k));
        if (texts.mid(0, 3) != want)
            return "move list row " + std::to_string(k) + " reads \"" +
                   texts.join(QLatin1Char(' ')).toStdString() + "\" for \"" +
                   want.join(QLatin1Char(' ')).toStdString() + "\"";
    }
    return {};
}

std::string WindowInvariants::CheckAccessibleSlots(TForm1& window) {
    QAccessibleInterface* board =
        QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(QStringLiteral("Image1")));
    if (board == nullptr || board->childCount() != kSlotCount)
        return "the board does not list its 14 slots to a screen reader";
    const BoardSlots& counts = window.Game().Board;
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        QAccessibleInterface* child = board->child(slot);
        // A missing child yields an empty text. That never equals an expected one, so it is
        // reported as a mismatch instead of being dereferenced.
        const QString told = child == nullptr ? QString() : child->text(QAccessible::Description);
        const int32_t count = counts[static_cast<size_t>(slot)];
        // Only a count of exactly 1 takes the singular; an empty slot has to read "0 Bohnen".
        const QString want =
            count == 1 ? QStringLiteral("1 Bohne") : QStringLiteral("%1 Bohnen").arg(count);
        if (told != want)
            return "a screen reader hears \"" + told.toStdString() + "\" for slot " +
                   std::to_string(slot) + ", which holds " + std::to_string(count);
    }
    return {};
}

std::string WindowInvariants::CheckHistory(const std::vector<HistoryRecord>& history,
                                           int32_t startMover) {
    // The side that began is compared along with the records, because it decides whose row each
    // move must start in. Equal boards with another first mover need a fresh replay.
    if (SameHistory(history, verified_) && startMover == verifiedMover_) return {};
    if (history.empty()) return "the history is empty";
    if (startMover != 0 && startMover != kRowLength)
        return "the first position's side to move is " + std::to_string(startMover);
    const HistoryRecord& first = history.front();
    if (Sum(first.Board) != kTotalBeans ||
        std::any_of(first.Board.begin(), first.Board.end(), [](int32_t n) { return n < 0; }) ||
        first.StartPit != 0 || first.CurrentPit != 0 || first.StartCount != 0)
        return "history record 0 is no position of 72 beans before a move: " +
               Describe(first.Board);
    for (size_t k = 1; k < history.size(); ++k) {
        const HistoryRecord& before = history[k - 1];
        const HistoryRecord& after = history[k];
        // Each step is replayed from the recorded board before it, not from the replay's own
        // result. A failure therefore names the one record that does not follow from its
        // predecessor.
        GameState game;
        game.Board = before.Board;
        game.MoverOffset = MoverOffsetOfPosition(static_cast<int32_t>(k) - 1, startMover);
        game.MoverStore = game.MoverOffset == 0 ? kRedStore : kBlueStore;
        const std::string where = "history record " + std::to_string(k) + " (" +
                                  LastMoveText(after).toStdString() + " from " +
                                  Describe(before.Board) + ")";
        // The row test comes first, so the start pit is used as an index only once it has been
        // accepted as a pit of the side to move.
        if (!InMoverRow(game, after.StartPit) || before.Board[after.StartPit] == 0)
            return where + ": the start pit is not a playable pit of the side to move";
        if (after.StartCount != before.Board[after.StartPit])
            return where + ": the start count is not what the start pit held";
        if (after.CurrentPit != TargetPit(after.StartPit, after.StartCount))
            return where + ": the target pit is not where the last bean lands";
        // SowForSearch plays the move directly on this local game, whose board must then equal the
        // recorded one. The window's own state is not touched.
        SowForSearch(game, after.StartPit);
        if (game.Board != after.Board)
            return where + ": the board " + Describe(after.Board) + " is not the rules' result " +
                   Describe(game.Board);
    }
    // Stored only after the whole history has passed. A history that fails is not remembered, so
    // the next call replays it and reports it again.
    verified_ = history;
    verifiedMover_ = startMover;
    return {};
}

std::string WindowInvariants::CheckSearches(TForm1& window) {
    const SearchService::RequestCount unstopped = window.Searches().Unstopped();
    if (!window.Game().Busy && unstopped.Foreground != 0)
        return std::to_string(unstopped.Foreground) +
               " move searches or ratings run on while the window is not busy with them";
    const AnalysisPanel* panel = window.AnalysisWindow();
    const bool panelShown = panel != nullptr && panel->isVisibleTo(&window);
    // A puzzle asked has one until the values of its moves have come.
    const bool puzzleWaits =
        window.Trials().Puzzles().Active() && !window.Trials().Puzzles().Rated();
    // The limit is the sum of two possible users: 0 with neither, 1 with a shown panel or a
    // waiting puzzle, and 2 with both. Fewer searches than the limit are accepted, since a search
    // may already have ended.
    if (unstopped.Background > (panelShown ? 1 : 0) + (puzzleWaits ? 1 : 0))
        return std::to_string(unstopped.Background) + " background searches run on while the " +
               "analysis panel is " + (panelShown ? "shown" : "hidden") +
               (puzzleWaits ? " and a puzzle waits for its values" : "");
    return {};
}

// The order of the checks matters: later ones index the history and compare boards on the strength
// of what earlier ones have established. A new rule that does not hold in the middle of a search
// or an animation belongs below the return for nested moments.
std::string WindowInvariants::Check(TForm1& window, Moment moment) {
    const GameState& game = window.Game();
    const std::vector<HistoryRecord>& history = window.History();
    const BoardSlots& board = game.Board;
    const std::string state = " (Busy " + std::to_string(game.Busy) + ", Carrying " +
                              std::to_string(game.Carrying) + ", Finishing " +
                              std::to_string(window.IsFinishing()) + ", board " + Describe(board) +
                              ", in hand " + std::to_string(game.BeansInHand) + ")";

    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (board[slot] < 0) return "slot " + std::to_string(slot) + " is negative" + state;
    const int32_t beans = Sum(board);
    if (!game.Busy && !game.Carrying && beans != kTotalBeans)
        return "the board does not hold 72 beans" + state;
    // Beans picked up have left the board, so the two parts must add up: 68 on the board need 4 in
    // hand. While the window is busy, beans may be on their way, and only the upper limit can be
    // tested.
    if (!game.Busy && game.Carrying && beans + game.BeansInHand != kTotalBeans)
        return "board and hand do not hold 72 beans" + state;
    if (game.Busy && beans > kTotalBeans) return "the board holds more than 72 beans" + state;

    const bool red = game.MoverOffset == 0 && game.MoverStore == kRedStore;
    const bool blue = game.MoverOffset == 6 && game.MoverStore == kBlueStore;
    if (!red && !blue)
        return "MoverOffset " + std::to_string(game.MoverOffset) + " and MoverStore " +
               std::to_string(game.MoverStore) + " are no valid pair";

    // An empty history fails here for any index. This also keeps the lookup of the shown record
    // further down within range.
    if (game.HistoryIndex < 0 || game.HistoryIndex >= static_cast<int32_t>(history.size()))
        return "HistoryIndex " + std::to_string(game.HistoryIndex) + " outside a history of " +
               std::to_string(history.size());
    // The side to move is derived from the index and the side that began, the same way
    // CheckHistory does it. Changing one of the three values without the others is caught here.
    if (MoverOffsetOfPosition(game.HistoryIndex, window.HistoryStartMover()) != game.MoverOffset)
        return "HistoryIndex " + std::to_string(game.HistoryIndex) +
               " does not match the side to move" + state;

    // Both flags may be set together only with an empty hand and a depth of 0. The next test
    // allows a depth other than 0 in one case: busy, not carrying, and a depth of exactly 1.
    if (game.Busy && game.Carrying && (game.BeansInHand != 0 || game.Depth != 0))
        return "Busy and Carrying are both set outside the captures of a human move" + state;
    if (game.Depth != 0 && !(game.Busy && !game.Carrying && game.Depth == 1))
        return "Depth " + std::to_string(game.Depth) + " is visible outside a search's root step" +
               state;

    // These lookups go by object name at run time, so a widget renamed in the window has to be
    // renamed here too.
    auto* trackBar = window.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    auto* levelLabel = window.findChild<QLabel*>(QStringLiteral("Label1"));
    // The master's label stands in for the track bar while the master level is on.
    const bool master = window.Master().On();
    const QString levelText = master ? QStringLiteral("Spielstufe: Meister")
                                     : QStringLiteral("Spielstufe: %1").arg(game.Level);
    // The track bar must be hidden exactly while the master level is on, hence the comparison for
    // equality. Its value still has to match Level then, although the label shows the master's
    // text.
    if (game.Level < 1 || game.Level > 10 || game.Level != trackBar->value() ||
        levelLabel->text() != levelText || trackBar->isVisibleTo(&window) == master)
        return "Level " + std::to_string(game.Level) + ", track bar and label disagree" +
               (master ? " at the master level" : "");
    if (game.NumberThreshold < 1 || game.NumberThreshold > 22)
        return "NumberThreshold " + std::to_string(game.NumberThreshold) + " out of range";
    if (game.MoveDelay < 1 || game.MoveDelay > 8)
        return "MoveDelay " + std::to_string(game.MoveDelay) + " out of range";

    // The entry at index 0 is not looked at. From index 1 on, a score of 8998 passes, while 8999
    // is reported unless it is the marker for no rating.
    for (size_t k = 1; k < game.RootScore.size(); ++k) {
        const int32_t score = game.RootScore[k];
        if (score != kNoRating && (score < -8998 || score > 8998))
            return "RootScore[" + std::to_string(k) + "] = " + std::to_string(score) +
                   " is no rating";
    }

    const HistoryRecord& shown = history[game.HistoryIndex];
    auto* shape1 = window.findChild<CircleShape*>(QStringLiteral("Shape1"));
    auto* shape2 = window.findChild<CircleShape*>(QStringLiteral("Shape2"));
    // Shape2 carries the colour of the side to move and Shape1 that of the other side, so both
    // have to change with each turn.
    if (shape2->BrushColor() != (red ? kRed : kBlue) ||
        shape1->BrushColor() != (red ? kBlue : kRed))
        return "the turn indicator does not show the side to move";
    if (window.findChild<QLabel*>(QStringLiteral("Label2"))->text() != LastMoveText(shown))
        return "the last-move text does not match history record " +
               std::to_string(game.HistoryIndex);

    auto* indicator = window.findChild<QLabel*>(QStringLiteral("Image6"));
    auto* letterH = window.findChild<QLabel*>(QStringLiteral("Image5"));
    // Only one way round: a hint search that ends after a nested click switched hints off
    // still shows its face.
    if (game.HintsOn && indicator->pixmap().cacheKey() == letterH->pixmap().cacheKey())
        return "the hint indicator shows the H with hints on";

    if (std::string error = CheckHistory(history, window.HistoryStartMover()); !error.empty())
        return error;
    if (std::string error = CheckSearches(window); !error.empty()) return error;

    if (moment == Moment::Nested) return {};

    // The master's move and the analysis come from the search thread; the window stays busy
    // (its gauge showing) until they are back.
    const bool searchThread =
        window.Master().Searching() || window.IsAnalysing() || window.Proof().Running();
    // A running search thread excuses the busy flag and the depth, but not a finishing state,
    // which must be over by the time the handler returns.
    if ((game.Busy && !searchThread) || window.IsFinishing() || (game.Depth != 0 && !searchThread))
        return "an operation is still running after its handler returned" + state;
    if (!searchThread && window.findChild<QProgressBar*>(QStringLiteral("Gauge1"))->isVisible())
        return "the progress gauge is still visible";
    if (game.Carrying) {
        if (game.BeansInHand < 1) return "beans are carried but none is in hand" + state;
        // While beans are carried, the live board lacks them and cannot match the record, so the
        // copy saved at the pick-up is compared instead.
        if (game.SavedBoard != shown.Board)
            return "the board saved at the pick-up is not the position shown" + state;
        if (!InMoverRow(game, game.StartPit))
            return "the carried move did not start in the row of the side to move" + state;
    } else if (board != shown.Board && !(RowEmpty(shown.Board, game.MoverOffset) &&
                                         board == Awarded(shown.Board, game.MoverStore))) {
        // The live board may differ from the record only by the award, and only if the side to
        // move has an empty row in the recorded position.
        return "the board " + Describe(board) + " is neither history record " +
               std::to_string(game.HistoryIndex) + " " + Describe(shown.Board) +
               " nor its end-of-game award";
    }
    if (std::string error = CheckMoveList(window); !error.empty()) return error;
    if (std::string error = CheckAccessibleSlots(window); !error.empty()) return error;
    // The picture comes last and only with nothing in hand, because carried beans may be drawn off
    // the slots, which CheckPicture would report as a change.
    if (!game.Carrying) return CheckPicture(window);
    return {};
}

} // namespace grubix::monkey
