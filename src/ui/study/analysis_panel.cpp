/*
 * Shows the values of the moves in one position, either from a background search or at once where
 * the game ends by repetition. ShowPosition stops the search before it, stores the position and
 * then answers itself or sends a request whose ticket it keeps. The service's Found signal brings
 * the answer back, and only the one with the current ticket reaches ShowResult. ShowWaiting and
 * ShowResult both read position_, so it must be set before either runs. Hiding the panel drops
 * ticket, position and answer together, so showing it again starts from nothing.
 */
#include "ui/study/analysis_panel.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "engine/records/game_analysis.h"
#include "engine/rules/game_end.h"
#include "engine/rules/game_state.h"
#include "engine/rules/rules.h"
#include "ui/look/program_size.h"
#include "ui/widgets/value_certainty.h"

namespace grubix {

namespace {

// Sizes before the program's zoom; they pass through Zoomed wherever they are used.
constexpr int kWidth = 220;
constexpr int kHeight = 280;
constexpr int kMovesHeight = 150;
constexpr int kColumnWidths[] = {90, 60};

// Rounds instead of cutting off: 90 at a zoom of 1.25 is 112.5 and becomes 113.
int Zoomed(int value) {
    return static_cast<int>(std::lround(value * ProgramZoom()));
}

// Only the plus has to be added, since a negative number brings its own sign: 4 gives "+4", 0
// gives "0", -3 gives "-3".
QString Signed(int32_t value) {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

QString Side(int32_t moverOffset) {
    return QString::fromStdString(SideName(moverOffset));
}

QLabel* AddLabel(QWidget* parent, QVBoxLayout* layout, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Selectable after a click, but no Tab stop: the list of moves, which is, tells a screen
    // reader what the lines say.
    label->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(label);
    return label;
}

} // namespace

AnalysisPanel::AnalysisPanel(QWidget* owner, SearchService& searches)
    : QWidget(owner), searches_(searches) {
    setObjectName(QStringLiteral("Analyse"));
    setWindowTitle(tr("Analyse"));
    setAccessibleName(tr("Analyse"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    mover_ = AddLabel(this, layout, "AmZug");
    moves_ = new QTreeWidget(this);
    moves_->setObjectName(QStringLiteral("Zuege"));
    moves_->setAccessibleName(tr("Züge mit ihren Werten"));
    moves_->setColumnCount(2);
    moves_->setHeaderLabels({tr("Zug"), tr("Wert")});
    moves_->setRootIsDecorated(false);
    moves_->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(moves_);
    score_ = AddLabel(this, layout, "Endstand");
    line_ = AddLabel(this, layout, "BesteFolge");
    exact_ = AddLabel(this, layout, "Genauigkeit");
    proven_ = AddLabel(this, layout, "Bewiesen");
    proven_->hide();
    layout->addStretch();
    connect(&searches_, &SearchService::Found, this,
            [this](SearchService::Ticket ticket, const MasterResult& result) {
                // The answer of a search that was stopped or replaced carries another ticket and
                // must not overwrite the position now shown.
                if (ticket != ticket_) return;
                // Cleared first, so that Searching() is already false while the answer is shown.
                ticket_ = 0;
                ShowResult(result);
            });
    FitToProgramSize();
}

AnalysisPanel::~AnalysisPanel() {
    // Uses the service if a search still runs, so the service must outlive the panel.
    StopSearch();
}

void AnalysisPanel::ShowPosition(const MasterPosition& position,
                                 std::vector<MasterPosition> before) {
    if (isHidden()) return;
    // The same board and mover with an answer or a running search is left alone. A proof arriving
    // for the position shown comes through here too and so does not restart its search.
    if (position_ && position_->board == position.board &&
        position_->moverOffset == position.moverOffset && (shownResult_ || Searching()))
        return;
    position_ = position;
    shownResult_.reset();
    // Must come before a new ticket is stored, or the old search would run on with nobody able to
    // stop it.
    StopSearch();
    // Where the game may end by repetition the stores as they stand are its end, as the
    // analysis of the game rates it: no search.
    if (const std::optional<PositionRating> end = RepetitionEnd(position, before)) {
        MasterResult result;
        result.value = end->value;
        result.exact = true;
        result.moveValues = end->moveValues;
        ShowResult(result);
        return;
    }
    ShowWaiting();
    MoveSearchRequest request;
    request.Position = position;
    // Moved only here, because RepetitionEnd above still reads it.
    request.Before = std::move(before);
    request.Milliseconds = SearchBudget.milliseconds;
    request.Nodes = SearchBudget.nodes;
    request.AllMoveValues = true;
    request.Background = true;
    ticket_ = searches_.SearchMove(std::move(request));
}

void AnalysisPanel::ShowWaiting() {
    mover_->setText(tr("%1 am Zug").arg(Side(position_->moverOffset)));
    moves_->clear();
    score_->setText(tr("Rechnet …"));
    line_->clear();
    exact_->clear();
    moves_->setAccessibleDescription(score_->text());
}

void AnalysisPanel::ShowResult(const MasterResult& result) {
    shownResult_ = result;
    const int32_t offset = position_->moverOffset;
    struct Move {
        int32_t pit;
        int32_t value;
    };
    std::vector<Move> moves;
    // Pits are numbered through both rows: offset 0 gives pits 1 to 6, offset 6 gives 7 to 12,
    // while moveValues counts from 0 for either side.
    for (int32_t k = 0; k < kRowLength; ++k)
        moves.push_back({offset + k + 1, result.moveValues[static_cast<size_t>(k)]});
    // Best first; pits that cannot be played last, in pit order.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.value > b.value; });
    moves_->clear();
    for (const Move& move : moves) {
        auto* item = new QTreeWidgetItem(moves_);
        item->setText(0, tr("Mulde %1").arg(move.pit));
        // Emptiness is asked of the board and comes first, so "?" is left for a pit that holds
        // beans but got no value.
        const bool empty = position_->board[static_cast<size_t>(move.pit)] == 0;
        item->setText(1, empty                        ? tr("leer")
                         : move.value == kNoMoveValue ? QStringLiteral("?")
                                                      : Signed(move.value));
    }
    const auto& board = position_->board;
    const bool canMove =
        std::any_of(board.begin() + offset + 1, board.begin() + offset + 1 + kRowLength,
                    [](int32_t beans) { return beans > 0; });
    // No best pit has two causes: with beans left in the mover's row the game ended by repetition
    // and the stores are the result; without them the mover cannot move.
    if (result.pit == 0 && canMove) {
        score_->setText(tr("Die Stellung hat sich dreimal wiederholt: Endstand ROT %1 - BLAU %2")
                            .arg(board[kRedStore])
                            .arg(board[kBlueStore]));
    } else if (result.pit == 0) {
        score_->setText(tr("%1 kann nicht mehr ziehen: Unterschied am Ende %2")
                            .arg(Side(offset))
                            .arg(Signed(result.value)));
    } else if ((kTotalBeans + result.value) % 2 == 0) {
        // The two sides' beans add up to the total and differ by the value, so the mover gets half
        // of total plus value. With a total of 72 and a value of +4 that is 38 against 34. An odd
        // sum has no whole split, so the branch below shows the difference alone.
        const int32_t own = (kTotalBeans + result.value) / 2;
        // The value is the mover's, the text always names red first: with blue to move, red gets
        // the rest.
        const int32_t red = offset == 0 ? own : kTotalBeans - own;
        score_->setText(
            tr("Erwarteter Endstand: ROT %1 - BLAU %2").arg(red).arg(kTotalBeans - red));
    } else {
        score_->setText(tr("Erwartet: %1 %2").arg(Side(offset), Signed(result.value)));
    }
    QStringList pits;
    for (int32_t pit : result.pv)
        pits << QString::number(pit);
    line_->setText(pits.isEmpty() ? QString()
                                  : tr("Beste Folge: %1").arg(pits.join(QLatin1Char(' '))));
    exact_->setText(ValueCertaintyText(result.exact, result.depth));
    // The list speaks for the labels, which have no Tab stop. Empty lines are removed so that no
    // stray full stops are read out.
    QStringList lines{score_->text(), line_->text(), exact_->text(), ProofText()};
    lines.removeAll(QString());
    moves_->setAccessibleDescription(lines.join(QStringLiteral(". ")));
}

void AnalysisPanel::FitToProgramSize() {
    // The letters are the window's, which follow the size already.
    for (int column = 0; column < 2; ++column)
        moves_->setColumnWidth(column, Zoomed(kColumnWidths[column]));
    moves_->setFixedHeight(Zoomed(kMovesHeight));
    // sizeHint depends on the zoom, so the layout has to ask for it again.
    updateGeometry();
}

QSize AnalysisPanel::sizeHint() const {
    return {Zoomed(kWidth), Zoomed(kHeight)};
}

QStringList AnalysisPanel::MoveTexts() const {
    QStringList texts;
    for (int row = 0; row < moves_->topLevelItemCount(); ++row)
        texts << moves_->topLevelItem(row)->text(0) + QStringLiteral(": ") +
                     moves_->topLevelItem(row)->text(1);
    return texts;
}

void AnalysisPanel::ShowProof(const QString& proof) {
    // A check mark beside the words, which say it too.
    proven_->setText(proof.isEmpty() ? QString() : QStringLiteral("✔ ") + proof);
    proven_->setToolTip(proof.isEmpty() ? QString() : tr("Vom Beweiser bewiesen, kein Schätzwert"));
    proven_->setVisible(!proof.isEmpty());
    // Built after setVisible, since ProofText is empty while the label is hidden. ShowResult
    // builds the same text, because answer and proof can arrive in either order.
    QStringList lines{score_->text(), line_->text(), exact_->text(), ProofText()};
    lines.removeAll(QString());
    moves_->setAccessibleDescription(lines.join(QStringLiteral(". ")));
}

QString AnalysisPanel::ProofText() const {
    // Cuts the check mark and the space, two characters, so that a screen reader gets the words
    // only.
    return proven_->isHidden() ? QString() : proven_->text().mid(2);
}

QString AnalysisPanel::ScoreText() const {
    return score_->text();
}
QString AnalysisPanel::LineText() const {
    return line_->text();
}
QString AnalysisPanel::ExactText() const {
    return exact_->text();
}
bool AnalysisPanel::Searching() const {
    return ticket_ != 0;
}

// Can be called at any time: without a running search the ticket is 0 and nothing is sent.
void AnalysisPanel::StopSearch() {
    if (ticket_ != 0) searches_.Stop(ticket_);
    ticket_ = 0;
}

void AnalysisPanel::closeEvent(QCloseEvent* event) {
    // The owner is told last; GameStudy then hides the part and unchecks its menu item.
    QWidget::closeEvent(event);
    if (OnClosed) OnClosed();
}

void AnalysisPanel::setVisible(bool visible) {
    // Hidden, nothing is searched; also while the window around it is not shown.
    if (!visible) Forget();
    QWidget::setVisible(visible);
}

void AnalysisPanel::hideEvent(QHideEvent* event) {
    // Also reached when a parent is hidden, which does not go through this panel's setVisible.
    Forget();
    QWidget::hideEvent(event);
}

void AnalysisPanel::Forget() {
    StopSearch();
    // Without a stored position the next ShowPosition cannot take its early return and searches
    // afresh.
    position_.reset();
    shownResult_.reset();
}

} // namespace grubix
