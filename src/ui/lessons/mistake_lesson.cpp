#include "ui/lessons/mistake_lesson.h"

#include <QStringList>
#include <utility>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "ui/narrator/narrator.h"
#include "ui/platform/message_boxes.h"

namespace grubix {

namespace {

QString Signed(int32_t value) {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

QString Pits(const std::vector<int32_t>& pits) {
    QStringList numbers;
    for (int32_t pit : pits)
        numbers << QString::number(pit);
    return numbers.join(QStringLiteral(", "));
}

QString Side(int32_t moverOffset) {
    return QString::fromStdString(SideName(moverOffset));
}

} // namespace

MistakeLesson::MistakeLesson(Links links) : links_(std::move(links)) {}

std::vector<int32_t> MistakeLesson::MistakesOf(int32_t moverOffset) const {
    GameAnalysis& analysis = links_.Analysis();
    std::vector<int32_t> found;
    for (int32_t index = 1; index < analysis.Positions(); ++index) {
        const std::optional<MoveVerdict> verdict = analysis.Verdict(index);
        if (verdict && verdict->mark != MoveMark::kNone &&
            MoverOffsetOfPosition(index - 1, links_.StartMover) == moverOffset)
            found.push_back(index);
    }
    return found;
}

void MistakeLesson::Toggle() {
    if (Active()) {
        End();
        return;
    }
    GameAnalysis& analysis = links_.Analysis();
    // The verdicts hold for the moves the game still shares with the analysed one.
    analysis.Follow(links_.History, links_.StartMover);
    if (analysis.Rated() < 2) {
        Say(tr("Die Partie ist noch nicht analysiert. Wählen Sie zuerst \"Partie "
               "analysieren\" (F6)."));
        return;
    }
    const int32_t side = links_.State.MoverOffset;
    mistakes_ = MistakesOf(side);
    if (mistakes_.empty()) mistakes_ = MistakesOf(kRowLength - side);
    if (mistakes_.empty()) {
        Say(tr("In der Partie gibt es keinen Fehler (?) und keinen groben Fehler (?\?)."));
        return;
    }
    savedHistory_ = links_.History;
    savedStartMover_ = links_.StartMover;
    savedIndex_ = links_.State.HistoryIndex;
    savedBoard_ = links_.State.Board;
    current_ = 0;
    Ask();
}

void MistakeLesson::Ask() {
    GameAnalysis& analysis = links_.Analysis();
    const int32_t index = mistakes_[static_cast<size_t>(current_)];
    const PositionRating& rating = *analysis.Rating(index - 1);
    const MoveVerdict verdict = *analysis.Verdict(index);
    trial_.emplace(analysis.PositionAt(index - 1), rating.moveValues, rating.bestPit, rating.line);
    const QString question =
        tr("Aus Fehlern lernen, %1 von %2: Im Zug %3 zog %4 Mulde %5 (%6, Wert %7). Finden Sie "
           "einen besseren Zug.")
            .arg(current_ + 1)
            .arg(mistakes_.size())
            .arg(index)
            .arg(Side(trial_->Position().moverOffset))
            .arg(verdict.pit)
            .arg(QString::fromStdString(MarkText(verdict.mark)), Signed(verdict.value));
    links_.ShowGame(savedHistory_, savedStartMover_, index - 1, question + QLatin1Char(' '));
    links_.Boxes.Information(question);
}

void MistakeLesson::TryPit(int32_t Pit) {
    if (!Active() || trial_->Over()) return;
    const TrialTry result = trial_->Try(Pit);
    switch (result.verdict) {
    case TrialVerdict::kNotAMove:
        return;
    case TrialVerdict::kBest:
        Next(tr("Richtig! Mulde %1 ist so gut wie der beste Zug, Wert %2. Beste Fortsetzung: "
                "%3.")
                 .arg(Pit)
                 .arg(Signed(trial_->BestValue()), Pits(trial_->Line())));
        return;
    case TrialVerdict::kWorse:
        break;
    }
    const QString worth =
        result.value ? tr("Mulde %1 hätte den Wert %2.").arg(Pit).arg(Signed(*result.value))
                     : tr("Mulde %1 ist schlechter als der beste Zug.").arg(Pit);
    if (trial_->Over()) {
        Next(worth + QLatin1Char(' ') + AnswerText());
        return;
    }
    const int32_t left = trial_->TriesLeft();
    const QString tries = left == 1 ? tr("Noch ein Versuch.") : tr("Noch %1 Versuche.").arg(left);
    Say(tr("Versuchen Sie es noch einmal. %1 %2").arg(worth, tries));
}

void MistakeLesson::ShowAnswer() {
    if (!Active()) return;
    trial_->GiveUp();
    Next(AnswerText());
}

QString MistakeLesson::AnswerText() const {
    return tr("Die Lösung: Mulde %1, Wert %2. Beste Fortsetzung: %3.")
        .arg(trial_->BestPit())
        .arg(Signed(trial_->BestValue()), Pits(trial_->Line()));
}

void MistakeLesson::Next(const QString& said) {
    Say(said);
    ++current_;
    if (current_ < static_cast<int32_t>(mistakes_.size())) {
        Ask();
        return;
    }
    End(tr("Alle Fehler durchgesehen. "));
}

void MistakeLesson::End(const QString& Told) {
    if (!Active()) return;
    trial_.reset();
    const QString told = Told.isEmpty() ? tr("Aus Fehlern lernen beendet. ") : Told;
    links_.ShowGame(savedHistory_, savedStartMover_, savedIndex_, told);
    links_.PutBoard(savedBoard_);
    savedHistory_.clear();
}

void MistakeLesson::Say(const QString& text) {
    links_.Voice.Tell(text);
    links_.Boxes.Information(text);
}

} // namespace grubix
