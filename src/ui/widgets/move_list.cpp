#include "ui/widgets/move_list.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/look/program_size.h"
#include "ui/widgets/value_certainty.h"

#include "engine/records/game_analysis.h"
#include "engine/records/position_text.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/text/engine_text.h"

namespace grubix {

namespace {

constexpr int kWidth = 190;
constexpr int kStudyWidth = 330;
constexpr int kHeight = 200;
constexpr int kColumns = 3;
constexpr int kStudyColumns = 6;
constexpr int kColumnWidths[] = {36, 48, 70, 40, 64, 40};

int Zoomed(int value) {
    return static_cast<int>(std::lround(value * ProgramZoom()));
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
    rows_->setColumnCount(kColumns);
    rows_->setHeaderLabels({tr("Nr."), tr("Partei"), tr("Zug")});
    for (int column = 0; column < kColumns; ++column)
        rows_->setColumnWidth(column, Zoomed(kColumnWidths[column]));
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
}

void MoveList::ShowVerdicts(const GameAnalysis* analysis) {
    const bool study = analysis != nullptr;
    if (study != (rows_->columnCount() == kStudyColumns)) {
        rows_->setColumnCount(study ? kStudyColumns : kColumns);
        QStringList headers{tr("Nr."), tr("Partei"), tr("Zug")};
        if (study) headers << tr("Wert") << tr("Bester") << tr("Marke");
        rows_->setHeaderLabels(headers);
        for (int column = 0; column < rows_->columnCount(); ++column)
            rows_->setColumnWidth(column, Zoomed(kColumnWidths[column]));
        updateGeometry();
    }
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
        for (int column : {3, 4})
            item->setToolTip(column, certainty);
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
        // Bold as well as coloured, so that the mark does not rest on colour alone.
        QFont font = rows_->font();
        font.setBold(marked);
        for (int column = 0; column < rows_->columnCount(); ++column) {
            item->setBackground(column, marked ? colours.highlight() : QBrush());
            item->setForeground(column, marked ? colours.highlightedText() : QBrush());
            item->setFont(column, font);
        }
    }
    marked_ = row;
    if (QTreeWidgetItem* item = rows_->topLevelItem(row)) {
        rows_->setCurrentItem(item);
        rows_->scrollToItem(item);
    }
    SelectMarked();
}

void MoveList::SelectMarked() {
    rows_->clearSelection();
    if (QTreeWidgetItem* item = rows_->topLevelItem(marked_)) item->setSelected(true);
}

void MoveList::FitToProgramSize() {
    // The letters are the window's, which follow the size already.
    for (int column = 0; column < rows_->columnCount(); ++column)
        rows_->setColumnWidth(column, Zoomed(kColumnWidths[column]));
    updateGeometry();
}

QSize MoveList::sizeHint() const {
    const bool study = rows_->columnCount() == kStudyColumns;
    return {Zoomed(study ? kStudyWidth : kWidth), Zoomed(kHeight)};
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
    const bool press = event->type() == QEvent::KeyPress;
    if (watched != rows_ || (!press && event->type() != QEvent::ShortcutOverride)) return false;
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
