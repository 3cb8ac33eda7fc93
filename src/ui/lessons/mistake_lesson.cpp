/*
 * Turns the marked moves of an analysed game into a series of move trials. Toggle has a side
 * chosen and its mistakes collected, borrows the board and asks the first question; Next steps
 * through the list until it is used up and then finishes. current_ counts from 0 into mistakes_,
 * which must not be empty when Ask runs.
 */
#include "ui/lessons/mistake_lesson.h"

#include <utility>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"

namespace grubix {

MistakeLesson::MistakeLesson(TrialLesson::Links links, std::function<GameAnalysis&()> analysis,
                             std::function<std::optional<int32_t>()> computerSide)
    : TrialLesson(std::move(links)), analysis_(std::move(analysis)),
      computerSide_(std::move(computerSide)) {}

// A verdict is filed under the position its move led to, so the mover is looked up one position
// earlier: the verdict at 3 belongs to the side to move at 2. Positions without a verdict are
// passed over.
std::vector<int32_t> MistakeLesson::MistakesOf(int32_t moverOffset) const {
    GameAnalysis& analysis = analysis_();
    std::vector<int32_t> found;
    for (int32_t index = 1; index < analysis.Positions(); ++index) {
        const std::optional<MoveVerdict> verdict = analysis.Verdict(index);
        if (verdict && verdict->mark != MoveMark::kNone &&
            links_.Game.MoverOffsetAt(index - 1) == moverOffset)
            found.push_back(index);
    }
    return found;
}

void MistakeLesson::Toggle() {
    if (Active()) {
        Leave();
        return;
    }
    GameAnalysis& analysis = analysis_();
    // The verdicts hold for the moves the game still shares with the analysed one.
    analysis.Follow(links_.Game);
    if (analysis.Rated() < 2) {
        Say(tr("Die Partie ist noch nicht analysiert. Wählen Sie zuerst „Partie "
               "analysieren“ (F6)."));
        return;
    }
    // This also fills mistakes_, so it has to come before the test for an empty list. That test
    // returns before Borrow, which leaves the game in place.
    const QString intro = ChooseSide();
    if (mistakes_.empty()) {
        Say(tr("In der Partie gibt es keinen Fehler (?) und keinen groben Fehler (?\?)."));
        return;
    }
    Borrow();
    current_ = 0;
    Ask(intro);
}

QString MistakeLesson::ChooseSide() {
    const std::optional<int32_t> computer = computerSide_();
    // The offsets are 0 and 6, so 6 minus one side's offset is the other's.
    const int32_t side = computer ? kRowLength - *computer : links_.State.MoverOffset;
    const QString name = QString::fromStdString(SideName(side));
    const QString other = QString::fromStdString(SideName(kRowLength - side));
    mistakes_ = MistakesOf(side);
    // If this second list is empty too, the text returned is wrong, but Toggle then drops it.
    if (mistakes_.empty()) {
        mistakes_ = MistakesOf(kRowLength - side);
        return computer ? tr("Sie haben als %1 keinen Fehler gemacht; hier sind die Fehler des "
                             "Computers (%2).")
                              .arg(name, other)
                        : tr("%1 hat keinen Fehler gemacht; hier sind die Fehler von %2.")
                              .arg(name, other);
    }
    return computer
               ? tr("Ihre Fehler als %1 gegen den Computer.").arg(name)
               : tr("Die Fehler von %1, der Seite am Zug in der gezeigten Stellung.").arg(name);
}

// For a mistake at index 5 the question shows position 4 with its rating, while the verdict on the
// move played comes from 5.
void MistakeLesson::Ask(const QString& intro) {
    GameAnalysis& analysis = analysis_();
    const int32_t index = mistakes_[static_cast<size_t>(current_)];
    const PositionRating& rating = *analysis.Rating(index - 1);
    const MoveVerdict verdict = *analysis.Verdict(index);
    const MasterPosition position = analysis.PositionAt(index - 1);
    QString question =
        tr("Aus Fehlern lernen, %1 von %2: Im Zug %3 zog %4 Mulde %5 (%6, Wert %7). Finden Sie "
           "den besten Zug.")
            .arg(current_ + 1)
            .arg(mistakes_.size())
            .arg(index)
            .arg(QString::fromStdString(SideName(position.moverOffset)))
            .arg(verdict.pit)
            .arg(QString::fromStdString(MarkText(verdict.mark)), Signed(verdict.value));
    if (!intro.isEmpty()) question = intro + QLatin1Char(' ') + question;
    TrialLesson::Ask(MoveTrial(position, rating.moveValues, rating.bestPit, rating.line,
                               PlayedMove{verdict.pit, verdict.value}),
                     BorrowedHistory(), BorrowedStartMover(), index - 1, question);
}

void MistakeLesson::Next() {
    ++current_;
    if (current_ < static_cast<int32_t>(mistakes_.size())) {
        // Without an intro, since only the first question says whose mistakes these are.
        Ask();
        return;
    }
    Finish(tr("Alle Fehler durchgesehen. "));
}

QString MistakeLesson::EndedText() const {
    return tr("Aus Fehlern lernen beendet. ");
}

} // namespace grubix
