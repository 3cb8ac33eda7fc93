#include "ui/lessons/trial_lesson.h"

#include <QStringList>
#include <utility>

#include "ui/narrator/narrator.h"
#include "ui/platform/message_boxes.h"

namespace grubix {

namespace {

QString Pits(const std::vector<int32_t>& pits) {
    QStringList numbers;
    for (int32_t pit : pits)
        numbers << QString::number(pit);
    return numbers.join(QStringLiteral(", "));
}

} // namespace

TrialLesson::TrialLesson(Links links) : links_(std::move(links)) {}

QString TrialLesson::Signed(int32_t value) {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

void TrialLesson::Borrow() {
    savedHistory_ = links_.Game.History();
    savedStartMover_ = links_.Game.StartMover();
    savedIndex_ = links_.State.HistoryIndex;
    savedBoard_ = links_.State.Board;
}

void TrialLesson::Ask(MoveTrial trial, const std::vector<HistoryRecord>& Positions,
                      int32_t FirstMover, int32_t Shown, const QString& question) {
    trial_.emplace(std::move(trial));
    links_.ShowGame(Positions, FirstMover, Shown, question + QLatin1Char(' '));
    links_.Boxes.Information(question);
}

void TrialLesson::TryPit(int32_t Pit) {
    if (!Active() || trial_->Over()) return;
    const TrialTry result = trial_->Try(Pit);
    switch (result.verdict) {
    case TrialVerdict::kNotAMove:
        return;
    case TrialVerdict::kBest: {
        const QString praise =
            tr("Richtig! Mulde %1 ist so gut wie der beste Zug, Wert %2. Beste Fortsetzung: "
               "%3.")
                .arg(Pit)
                .arg(Signed(trial_->BestValue()), Pits(trial_->Line()));
        Say(praise);
        Next();
        return;
    }
    case TrialVerdict::kWorse:
        break;
    }
    const QString worth =
        result.value ? tr("Mulde %1 hätte den Wert %2.").arg(Pit).arg(Signed(*result.value))
                     : tr("Mulde %1 ist schlechter als der beste Zug.").arg(Pit);
    if (trial_->Over()) {
        const QString answer = worth + QLatin1Char(' ') + AnswerText();
        Say(answer);
        Next();
        return;
    }
    const int32_t left = trial_->TriesLeft();
    const QString tries = left == 1 ? tr("Noch ein Versuch.") : tr("Noch %1 Versuche.").arg(left);
    Say(tr("Versuchen Sie es noch einmal. %1 %2").arg(worth, tries));
}

void TrialLesson::ShowAnswer() {
    if (!Active()) return;
    trial_->GiveUp();
    const QString answer = AnswerText();
    Say(answer);
    Next();
}

QString TrialLesson::AnswerText() const {
    return tr("Die Lösung: Mulde %1, Wert %2. Beste Fortsetzung: %3.")
        .arg(trial_->BestPit())
        .arg(Signed(trial_->BestValue()), Pits(trial_->Line()));
}

void TrialLesson::End(const QString& Told) {
    if (!Active()) return;
    trial_.reset();
    links_.ShowGame(savedHistory_, savedStartMover_, savedIndex_,
                    Told.isEmpty() ? EndedText() : Told);
    links_.PutBoard(savedBoard_);
    savedHistory_.clear();
    Ended();
}

void TrialLesson::Say(const QString& text) {
    links_.Voice.Tell(text);
    links_.Boxes.Information(text);
}

} // namespace grubix
