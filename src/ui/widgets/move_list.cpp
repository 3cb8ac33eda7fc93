#include "ui/widgets/move_list.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/value_certainty.h"

#include "engine/records/game_analysis.h"
#include "engine/records/position_text.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/text/engine_text.h"

namespace grubix {

namespace {

constexpr int kColumns = 3;
constexpr int kStudyColumns = 6;
// Room a cell needs beside its text, on top of the style's focus margins.
constexpr int kCellSpare = 2;

// The widest text each column can hold besides its header: a three-digit move number, the
// longer side name, the longest last-move text, a value and a best move, both estimated, and
// a blunder's mark.
QStringList WidestTexts(int column) {
    switch (column) {
    case 0:
        return {QStringLiteral("999")};
    case 1:
        return {QString::fromStdString(SideName(0)), QString::fromStdString(SideName(kRowLength))};
    case 2:
        return {QStringLiteral("12(72)-12")};
    case 3:
        return {ValueCertaintySign(false) + QStringLiteral("-72"),
                ValueCertaintySign(false) + QStringLiteral("+72")};
    case 4:
        return {QStringLiteral("12 (%1-72)").arg(ValueCertaintySign(false)),
                QStringLiteral("12 (%1+72)").arg(ValueCertaintySign(false))};
    default:
        return {QStringLiteral("??")};
    }
}

QString Signed(int32_t value) {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

QString MarkSpeech(MoveMark mark) {
    switch (mark) {
    case MoveMark::kMistake:
        return MoveList::tr("Fehler");
    case MoveMark::kBlunder:
        return MoveList::tr("grober Fehler");
    case MoveMark::kNone:
        break;
    }
    return {};
}

} // namespace

MoveList::MoveList(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("Partieverlauf"));
    setWindowTitle(tr("Partieverlauf"));
    setAccessibleName(tr("Partieverlauf"));
    rows_ = new QTreeWidget(this);
    rows_->setObjectName(QStringLiteral("MoveRows"));
    rows_->setAccessibleName(tr("Züge der Partie"));
    ShowHeaders(false);
    rows_->setRootIsDecorated(false);
    // The shown position is the selected row, which screen readers report as such; only Mark
    // selects, so a click or a key that is refused leaves the selection where the board is.
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->setFocusPolicy(Qt::StrongFocus);
    rows_->installEventFilter(this);
    connect(rows_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ClickRow(rows_->indexOfTopLevelItem(item));
        SelectMarked(); // the press selected the row, also when the step was refused
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Zusammenfassung"));
    summary_->setContentsMargins(4, 2, 4, 4);
    summary_->setWordWrap(true); // a narrow side breaks the lines rather than cut them
    summary_->hide();
    layout->addWidget(summary_);
}

void MoveList::ShowHistory(const std::vector<HistoryRecord>& history, int32_t index,
                           int32_t firstMover, const GameAnalysis* analysis) {
    const int32_t rated = analysis != nullptr ? analysis->Rated() : 0;
    if (history != shown_ || firstMover != firstMover_ || rated != rated_) {
        shown_ = history;
        firstMover_ = firstMover;
        rated_ = rated;
        marked_ = -1;
        rows_->clear();
        for (size_t i = 0; i < history.size(); ++i) {
            const int32_t position = static_cast<int32_t>(i);
            auto* item = new QTreeWidgetItem(rows_);
            if (position == 0) {
                item->setText(0, StartPosition{history[0].Board, firstMover} == StandardStart()
                                     ? tr("Ausgangsstellung")
                                     : tr("Aufgebaute Stellung"));
                item->setFirstColumnSpanned(true);
                continue;
            }
            item->setText(0, QString::number(position));
            item->setText(1, QString::fromStdString(MoverOfPosition(position, firstMover)));
            item->setText(2, QString::fromStdString(MoveText(history[i])));
        }
        ShowVerdicts(rated > 0 ? analysis : nullptr);
    }
    Mark(index);
}

void MoveList::HoldBelowRows(QWidget* part) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->indexOf(summary_), part);
    below_ = part;
    updateGeometry();
}

QStringList MoveList::HeaderTexts() {
    return {tr("Nr."), tr("Partei"), tr("Zug"), tr("Wert"), tr("Bester"), tr("Fehler", "column")};
}

void MoveList::ShowHeaders(bool study) {
    const int columns = study ? kStudyColumns : kColumns;
    rows_->setColumnCount(columns);
    rows_->setHeaderLabels(HeaderTexts().mid(0, columns));
    if (study) {
        QTreeWidgetItem* header = rows_->headerItem();
        header->setToolTip(3, tr("Wert des gespielten Zuges für die Partei, die ihn zog: der "
                                 "Unterschied der Speicher am Ende bei bestem Spiel, in Bohnen"));
        header->setToolTip(4, tr("Der beste Zug und sein Wert, für dieselbe Partei"));
        header->setToolTip(5, tr("? Fehler: gibt 2 oder mehr Bohnen her; ?? grober Fehler: macht "
                                 "ein gewonnenes oder ausgeglichenes Spiel zu einem verlorenen"));
    }
    FitColumns();
    updateGeometry();
}

void MoveList::ShowVerdicts(const GameAnalysis* analysis) {
    const bool study = analysis != nullptr;
    if (study != (rows_->columnCount() == kStudyColumns)) ShowHeaders(study);
    if (study)
        for (int32_t row = 1; row < RowCount(); ++row)
            ShowVerdict(rows_->topLevelItem(row), row, *analysis);
    ShowSummary(analysis);
}

void MoveList::ShowVerdict(QTreeWidgetItem* item, int32_t index, const GameAnalysis& analysis) {
    QString speech = tr("Zug %1, %2, %3").arg(item->text(0), item->text(1), item->text(2));
    if (const std::optional<MoveVerdict> verdict = analysis.Verdict(index)) {
        // An estimate is marked as such beside each value, in words for the tip and the
        // screen reader.
        const QString sign = ValueCertaintySign(verdict->exact);
        const QString certainty = ValueCertaintyText(verdict->exact, verdict->depth);
        item->setText(3, sign + Signed(verdict->value));
        item->setText(4, QStringLiteral("%1 (%2%3)")
                             .arg(verdict->bestPit)
                             .arg(sign, Signed(verdict->bestValue)));
        item->setText(5, QString::fromStdString(MarkText(verdict->mark)));
        const QString side = item->text(1);
        item->setToolTip(3, tr("Wert für %1, die hier zog: %2").arg(side, certainty));
        item->setToolTip(4, tr("Bester Zug für %1 mit seinem Wert: %2").arg(side, certainty));
        if (verdict->mark != MoveMark::kNone) item->setToolTip(5, MarkSpeech(verdict->mark));
        speech += tr(", Wert %1, bester Zug %2 mit %3, %4")
                      .arg(Signed(verdict->value))
                      .arg(verdict->bestPit)
                      .arg(Signed(verdict->bestValue), certainty);
        if (verdict->mark != MoveMark::kNone)
            speech += QStringLiteral(", ") + MarkSpeech(verdict->mark);
    }
    for (int column = 0; column < kStudyColumns; ++column)
        item->setData(column, Qt::AccessibleTextRole, speech);
}

void MoveList::ShowSummary(const GameAnalysis* analysis) {
    summary_->setVisible(analysis != nullptr);
    if (analysis == nullptr) return;
    QStringList lines;
    for (int32_t side : {0, kRowLength})
        lines << SummaryText(side, analysis->Summary(side));
    summary_->setText(lines.join(QLatin1Char('\n')));
}

QString MoveList::SummaryText(int32_t side, const SideSummary& summary) {
    auto text = [](const std::string& counted) { return QString::fromStdString(counted); };
    return tr("%1: %2, %3, %4")
        .arg(QString::fromStdString(SideName(side)),
             text(CountedText("grubix::MoveList", "%n Züge", "%n Zug", summary.moves)),
             text(CountedText("grubix::MoveList", "%n Fehler (?)", "%n Fehler (?)",
                              summary.mistakes)),
             text(CountedText("grubix::MoveList", "%n grobe Fehler (?\?)", "%n grober Fehler (?\?)",
                              summary.blunders)));
}

QString MoveList::RowSpeech(int32_t row) const {
    if (QTreeWidgetItem* item = rows_->topLevelItem(row))
        return item->data(0, Qt::AccessibleTextRole).toString();
    return {};
}

QStringList MoveList::SummaryTexts() const {
    if (summary_->isHidden() || summary_->text().isEmpty()) return {};
    return summary_->text().split(QLatin1Char('\n'));
}

void MoveList::Mark(int32_t row) {
    const QPalette colours = palette();
    for (int32_t i : {marked_, row}) {
        QTreeWidgetItem* item = rows_->topLevelItem(i);
        if (item == nullptr) continue;
        const bool marked = i == row;
        // Bold as well as coloured, so that the mark does not rest on colour alone. Only the
        // marked row has letters of its own; the others take the list's, which follow the size.
        QFont bold = rows_->font();
        bold.setBold(true);
        for (int column = 0; column < rows_->columnCount(); ++column) {
            item->setBackground(column, marked ? colours.highlight() : QBrush());
            item->setForeground(column, marked ? colours.highlightedText() : QBrush());
            item->setData(column, Qt::FontRole, marked ? QVariant(bold) : QVariant());
        }
    }
    marked_ = row;
    if (QTreeWidgetItem* item = rows_->topLevelItem(row)) {
        FollowMarked();
        rows_->scrollToItem(item);
    }
    SelectMarked();
}

void MoveList::FollowMarked() {
    const QModelIndex marked = rows_->model()->index(marked_, 0);
    if (!marked.isValid()) return;
    if (rows_->hasFocus()) {
        rows_->setCurrentIndex(marked);
        return;
    }
    // The view tells a screen reader that a new current row has the focus, which would take
    // it from the graph or the board that has it.
    const QSignalBlocker quiet(rows_->selectionModel());
    rows_->selectionModel()->setCurrentIndex(marked, QItemSelectionModel::NoUpdate);
    rows_->viewport()->update();
}

void MoveList::SelectMarked() {
    rows_->clearSelection();
    if (QTreeWidgetItem* item = rows_->topLevelItem(marked_)) item->setSelected(true);
}

void MoveList::FitToProgramSize() {
    // The letters are the window's, which follow the size already; the marked row's bold
    // ones are its own and follow here.
    const int32_t marked = marked_;
    marked_ = -1;
    Mark(marked);
    FitColumns();
    updateGeometry();
}

void MoveList::FitColumns() {
    for (int column = 0; column < rows_->columnCount(); ++column)
        rows_->setColumnWidth(column, ColumnWidth(column));
}

int MoveList::ColumnWidth(int column) const {
    const QStyle* style = rows_->style();
    const QHeaderView* header = rows_->header();
    int width = column < rows_->columnCount()
                    ? header->sectionSizeHint(column)
                    : header->fontMetrics().horizontalAdvance(HeaderTexts()[column]) +
                          2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                          kCellSpare;
    QFont bold = rows_->font();
    bold.setBold(true);
    const QFontMetrics letters(bold);
    const int margins =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows_) + 1) + kCellSpare;
    for (const QString& text : WidestTexts(column))
        width = std::max(width, letters.horizontalAdvance(text) + margins);
    return width;
}

int MoveList::ColumnsWidth() const {
    // The columns of an analysed game, whether or not it is yet, so that the side keeps its
    // width; the scroll bar's room is always kept.
    int width = 0;
    for (int column = 0; column < kStudyColumns; ++column)
        width += ColumnWidth(column);
    return width + 2 * rows_->frameWidth() +
           rows_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rows_);
}

int MoveList::RowsHeight() const {
    const int row =
        rows_->topLevelItemCount() > 0
            ? rows_->sizeHintForRow(0)
            : rows_->fontMetrics().height() +
                  2 * rows_->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, rows_);
    return rows_->header()->sizeHint().height() + kRowsShown * row + 2 * rows_->frameWidth();
}

int MoveList::SummaryHeight(int width) const {
    const QString widest = SummaryText(kRowLength, SideSummary{99, 99, 99}) + QLatin1Char('\n') +
                           SummaryText(0, SideSummary{99, 99, 99});
    const QMargins margins = summary_->contentsMargins();
    const QRect room(0, 0, width - margins.left() - margins.right(), QWIDGETSIZE_MAX);
    return summary_->fontMetrics().boundingRect(room, Qt::TextWordWrap, widest).height() +
           margins.top() + margins.bottom();
}

QSize MoveList::sizeHint() const {
    int width = ColumnsWidth();
    int height = RowsHeight();
    const int spacing = layout()->spacing();
    if (below_ != nullptr) {
        width = std::max(width, below_->minimumWidth());
        height += spacing + below_->sizeHint().height();
    }
    return {width, height + spacing + SummaryHeight(width)};
}

int32_t MoveList::RowCount() const {
    return rows_->topLevelItemCount();
}

QStringList MoveList::RowTexts(int32_t row) const {
    QStringList texts;
    if (QTreeWidgetItem* item = rows_->topLevelItem(row))
        for (int column = 0; column < rows_->columnCount(); ++column)
            texts << item->text(column);
    return texts;
}

void MoveList::ClickRow(int32_t row) {
    if (row >= 0 && OnRowClicked) OnRowClicked(row);
}

int32_t MoveList::RowForKey(int key) const {
    const int32_t current = rows_->indexOfTopLevelItem(rows_->currentItem());
    switch (key) {
    case Qt::Key_Up:
        return std::max(marked_ - 1, 0);
    case Qt::Key_Down:
        return std::min(marked_ + 1, RowCount() - 1);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return RowCount() - 1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return current;
    default:
        return -1;
    }
}

bool MoveList::eventFilter(QObject* watched, QEvent* event) {
    // Tabbed to, the current row is the row shown; a click makes its own row current.
    if (watched == rows_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        FollowMarked();
    // Grown or shrunk with the size, the list keeps the row shown in sight.
    if (watched == rows_ && event->type() == QEvent::Resize)
        if (QTreeWidgetItem* item = rows_->topLevelItem(marked_)) rows_->scrollToItem(item);
    const bool press = event->type() == QEvent::KeyPress;
    if (watched != rows_ || (!press && event->type() != QEvent::ShortcutOverride)) return false;
    // The board's keys first: the window's shortcuts take them.
    if (!press && KeysToBoard && KeysToBoard()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    const int32_t row = RowForKey(key->key());
    if (row < 0) return false;
    if (!press) {
        // The list's own keys go to the list, not to the window's commands around it.
        key->accept();
        return true;
    }
    // The row asked for becomes the current one; the selection follows only when the board
    // shows it.
    if (QTreeWidgetItem* item = rows_->topLevelItem(row))
        rows_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    ClickRow(row);
    return true;
}

void MoveList::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (OnClosed) OnClosed();
}

} // namespace grubix
