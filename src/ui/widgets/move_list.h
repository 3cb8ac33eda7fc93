#pragma once
// The move list: a part of the study side beside the board with one row per position of the game
// (the starting position, then number, side and last-move text of each move), the position
// on the board marked as the selected row. A click on a row asks the owner to show that
// position; so do Up, Down, Home and End for the row above, below, the first and the last,
// and Enter for the current row (after a refused step, the one that was asked for). Once the
// game has been analysed, each move also shows its value, the best move with its value and a
// mark ("?" a mistake, "??" a blunder), and a line per side sums them up. Values are seen from
// the side that moved, as the header's and the cells' tips say.
//
// It asks for room for twelve rows with every column whole, the graph below them and the
// summary, whether or not the game has been analysed yet: the window does not jump when the
// analysis starts, and the rows take the room until then.

#include <QCoreApplication>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/records/history_record.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace grubix {

class GameAnalysis;
struct SideSummary;

class MoveList : public QWidget {
    Q_OBJECT
  public:
    explicit MoveList(QWidget* owner = nullptr);

    // Rebuilds the rows when the game's records or their verdicts changed and marks the row
    // of `index`. `firstMover` made the first move (0 Red, 6 Blue).
    void ShowHistory(const std::vector<HistoryRecord>& history, int32_t index,
                     int32_t firstMover = 0, const GameAnalysis* analysis = nullptr);
    // Takes `part` below the rows, above the summary lines; it shares the list's height.
    void HoldBelowRows(QWidget* part);
    // Columns and width at the program's size.
    void FitToProgramSize();
    // Wide enough for its columns at the program's size, tall enough for twelve rows, the graph
    // and the summary.
    QSize sizeHint() const override;

    int32_t MarkedRow() const { return marked_; }
    int32_t RowCount() const;
    // The texts of a row: number, side, last-move text, and with verdicts value, best move
    // and mark.
    QStringList RowTexts(int32_t row) const;
    // What a screen reader says for a row.
    QString RowSpeech(int32_t row) const;
    // The summary lines of the two sides; empty without verdicts.
    QStringList SummaryTexts() const;
    // What a click on a row does.
    void ClickRow(int32_t row);
    // The summary line of one side (0 Red, 6 Blue).
    static QString SummaryText(int32_t side, const SideSummary& summary);

    std::function<void(int32_t index)> OnRowClicked;
    std::function<void()> OnClosed; // closed other than by its menu item
    // While it answers true (beans carried), the window's keys reach the board wherever the
    // focus is: the list takes none of them.
    std::function<bool()> KeysToBoard;

    // Rows the list asks room for.
    static constexpr int kRowsShown = 12;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Mark(int32_t row);
    void ShowVerdicts(const GameAnalysis* analysis);
    void ShowVerdict(QTreeWidgetItem* item, int32_t index, const GameAnalysis& analysis);
    void ShowSummary(const GameAnalysis* analysis);
    // The marked row as the only selected one; the current row stays.
    void SelectMarked();
    // The row a navigation key leads to, or -1 for another key.
    int32_t RowForKey(int key) const;
    // The current row follows the marked one; a screen reader hears of it only while the list
    // has the focus.
    void FollowMarked();
    static QStringList HeaderTexts();
    void ShowHeaders(bool study);
    // Each column as wide as its widest possible text, in the marked row's bold letters.
    void FitColumns();
    int ColumnWidth(int column) const;
    int ColumnsWidth() const;
    int RowsHeight() const;
    // Room for the summary's two lines at the list's width.
    int SummaryHeight(int width) const;

    QWidget* below_ = nullptr; // the graph, once held
    QTreeWidget* rows_ = nullptr;
    QLabel* summary_ = nullptr;
    std::vector<HistoryRecord> shown_;
    int32_t firstMover_ = 0;
    int32_t rated_ = 0; // positions rated when the rows were last built
    int32_t marked_ = -1;
};

} // namespace grubix
