#include "ui/widgets/move_list.h"

#include <QCloseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/look/screen_fit.h"

namespace grubix {

namespace {

constexpr int kWidth = 190;
constexpr int kGap = 8;
constexpr int kColumnWidths[] = {36, 48, 70};

} // namespace

MoveList::MoveList(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Partieverlauf"));
    setWindowTitle(QStringLiteral("Partieverlauf"));
    rows_ = new QTreeWidget(this);
    rows_->setObjectName(QStringLiteral("MoveRows"));
    rows_->setColumnCount(3);
    rows_->setHeaderLabels(
        {QStringLiteral("Nr."), QStringLiteral("Partei"), QStringLiteral("Zug")});
    for (int column = 0; column < 3; ++column)
        rows_->setColumnWidth(column, kColumnWidths[column]);
    rows_->setRootIsDecorated(false);
    rows_->setSelectionMode(QAbstractItemView::NoSelection);
    rows_->setFocusPolicy(Qt::NoFocus);
    connect(rows_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ClickRow(rows_->indexOfTopLevelItem(item)); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows_);
    resize(kWidth, owner != nullptr ? owner->height() : 300);
}

void MoveList::ShowHistory(const std::vector<HistoryRecord>& history, int32_t index) {
    if (history != shown_) {
        shown_ = history;
        marked_ = -1;
        rows_->clear();
        for (size_t i = 0; i < history.size(); ++i) {
            const int32_t position = static_cast<int32_t>(i);
            auto* item = new QTreeWidgetItem(rows_);
            if (position == 0) {
                item->setText(0, QStringLiteral("Ausgangsstellung"));
                item->setFirstColumnSpanned(true);
                continue;
            }
            item->setText(0, QString::number(position));
            item->setText(1, QString::fromStdString(MoverOfPosition(position)));
            item->setText(2, QString::fromStdString(MoveText(history[i])));
        }
    }
    Mark(index);
}

void MoveList::Mark(int32_t row) {
    const QPalette colours = palette();
    for (int32_t i : {marked_, row}) {
        QTreeWidgetItem* item = rows_->topLevelItem(i);
        if (item == nullptr) continue;
        const bool marked = i == row;
        for (int column = 0; column < 3; ++column) {
            item->setBackground(column, marked ? colours.highlight() : QBrush());
            item->setForeground(column, marked ? colours.highlightedText() : QBrush());
        }
    }
    marked_ = row;
    if (QTreeWidgetItem* item = rows_->topLevelItem(row)) rows_->scrollToItem(item);
}

void MoveList::ShowBeside(const QRect& area) {
    if (QWidget* owner = parentWidget()) {
        const QRect beside = owner->frameGeometry();
        QRect frame = frameGeometry();
        frame.moveTopLeft(QPoint(beside.right() + kGap, beside.top()));
        if (!area.isEmpty() && frame.right() > area.right()) frame.moveRight(beside.left() - kGap);
        move(MovedInside(frame, area).topLeft());
    }
    show();
}

int32_t MoveList::RowCount() const {
    return rows_->topLevelItemCount();
}

QStringList MoveList::RowTexts(int32_t row) const {
    QStringList texts;
    if (QTreeWidgetItem* item = rows_->topLevelItem(row))
        for (int column = 0; column < 3; ++column)
            texts << item->text(column);
    return texts;
}

void MoveList::ClickRow(int32_t row) {
    if (row >= 0 && OnRowClicked) OnRowClicked(row);
}

void MoveList::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (OnClosed) OnClosed();
}

} // namespace grubix
