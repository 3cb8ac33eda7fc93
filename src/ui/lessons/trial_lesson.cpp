#include "ui/lessons/trial_lesson.h"

#include <QStringList>
#include <utility>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "ui/narrator/narrator.h"
#include "ui/platform/message_boxes.h"

namespace grubix {

namespace {

// Plies of the best line that the texts name; the rest is left to the analysis panel.
constexpr size_t kShownPlies = 6;

QString Side(int32_t moverOffset) {
    return QString::fromStdString(SideName(moverOffset));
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
                      int32_t FirstMover, int32_t Shown, const QString& question,
                      const QString& told) {
    trial_.emplace(std::move(trial));
    links_.ShowGame(Positions, FirstMover, Shown,
                    (told.isEmpty() ? question : told) + QLatin1Char(' '));
    links_.Boxes.Information(question);
}

void TrialLesson::TryPit(int32_t Pit) {
    if (!Active() || trial_->Over()) return;
    const TrialTry result = trial_->Try(Pit);
    switch (result.verdict) {
    case TrialVerdict::kNotAMove:
        RefuseTry(Pit);
        return;
    case TrialVerdict::kBest: {
        const QString best = Signed(trial_->BestValue());
        const QString praise =
            Pit == trial_->BestPit()
                ? tr("Richtig! Mulde %1 ist der beste Zug, Wert %2.").arg(Pit).arg(best)
                : tr("Richtig! Mulde %1 ist so gut wie der beste Zug der Analyse, Mulde %2: "
                     "Wert %3.")
                      .arg(Pit)
                      .arg(trial_->BestPit())
                      .arg(best);
        Say(praise + LineText());
        Next();
        return;
    }
    case TrialVerdict::kBetter:
    case TrialVerdict::kWorse:
        break;
    }
    QString worth = tr("Mulde %1 ist schlechter als der beste Zug.").arg(Pit);
    if (result.verdict == TrialVerdict::kBetter)
        worth = tr("Mulde %1 hätte den Wert %2: besser als Mulde %3 in der Partie (%4), aber "
                   "nicht der beste Zug.")
                    .arg(Pit)
                    .arg(Signed(*result.value))
                    .arg(trial_->Played()->pit)
                    .arg(Signed(trial_->Played()->value));
    else if (result.value)
        worth = tr("Mulde %1 hätte den Wert %2.").arg(Pit).arg(Signed(*result.value));
    if (trial_->Over()) {
        Say(worth + QLatin1Char(' ') + AnswerText(), Tone::kMissed);
        Next();
        return;
    }
    const int32_t left = trial_->TriesLeft();
    const QString tries = left == 1 ? tr("Noch ein Versuch.") : tr("Noch %1 Versuche.").arg(left);
    Say(tr("Versuchen Sie es noch einmal. %1 %2").arg(worth, tries), Tone::kMissed);
}

void TrialLesson::RefuseTry(int32_t Pit) {
    if (Pit < 1 || Pit > kPitCount) return;
    const int32_t mover = trial_->Position().moverOffset;
    const bool own = Pit > mover && Pit <= mover + kRowLength;
    Say(own ? tr("Mulde %1 ist leer, das ist kein Zug.").arg(Pit)
            : tr("Mulde %1 gehört %2; %3 ist am Zug.")
                  .arg(Pit)
                  .arg(Side(kRowLength - mover), Side(mover)),
        Tone::kMissed);
}

void TrialLesson::ShowAnswer() {
    if (!Active()) return;
    trial_->GiveUp();
    const QString answer = AnswerText();
    Say(answer);
    Next();
}

QString TrialLesson::AnswerText() const {
    return tr("Die Lösung: Mulde %1, Wert %2.")
               .arg(trial_->BestPit())
               .arg(Signed(trial_->BestValue())) +
           LineText();
}

QString TrialLesson::LineText() const {
    const std::vector<int32_t>& line = trial_->Line();
    if (line.size() < 2) return {};
    QStringList plies;
    int32_t mover = trial_->Position().moverOffset;
    for (size_t ply = 0; ply < line.size() && ply < kShownPlies; ++ply) {
        plies << tr("%1 %2", "one ply of a line: the side, then its pit")
                     .arg(Side(mover))
                     .arg(line[ply]);
        mover = kRowLength - mover;
    }
    QString text = plies.join(QStringLiteral(", "));
    if (line.size() > kShownPlies) text += QStringLiteral(" …");
    return QLatin1Char(' ') + tr("Beste Fortsetzung: %1.").arg(text);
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

void TrialLesson::Leave() {
    if (Active()) Finish(EndedText());
}

void TrialLesson::Finish(const QString& text) {
    End(text);
    links_.Boxes.Information(text.trimmed());
}

void TrialLesson::Say(const QString& text, Tone tone) {
    links_.Voice.Tell(text);
    if (tone == Tone::kMissed)
        links_.Boxes.Warning(text);
    else
        links_.Boxes.Information(text);
}

} // namespace grubix
