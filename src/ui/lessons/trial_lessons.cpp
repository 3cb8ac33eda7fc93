#include "ui/lessons/trial_lessons.h"

#include <QStringList>
#include <utility>

namespace grubix {

TrialLessons::TrialLessons(const TrialLesson::Links& links, std::function<GameAnalysis&()> analysis,
                           SearchService& searches, std::filesystem::path puzzleSet)
    : links_(links), lessons_(links, std::move(analysis),
                              [this] { return computerMoves_.ComputerSide(links_.Game); }),
      puzzles_(links, searches, std::move(puzzleSet)) {}

TrialLesson* TrialLessons::Trying() {
    if (lessons_.Active()) return &lessons_;
    if (puzzles_.Active()) return &puzzles_;
    return nullptr;
}

void TrialLessons::BeforeCommand(const QString& name) {
    TrialLesson* trying = Trying();
    if (trying == nullptr) return;
    static const QStringList kKeepTrying{QStringLiteral("Loesungzeigen1"),
                                         QStringLiteral("CancelKey"), QStringLiteral("DropKey"),
                                         QStringLiteral("DropAllKey")};
    const QString own =
        trying == &lessons_ ? QStringLiteral("AusFehlernlernen1") : QStringLiteral("Aufgaben1");
    if (name == own || kKeepTrying.contains(name) || name.startsWith(QStringLiteral("PitKey")) ||
        name.startsWith(QStringLiteral("RateKey")))
        return;
    trying->End();
}

void TrialLessons::ShowAnswer() {
    if (TrialLesson* trying = Trying()) trying->ShowAnswer();
}

bool TrialLessons::Cancel() {
    TrialLesson* trying = Trying();
    if (trying == nullptr) return false;
    trying->Leave();
    return true;
}

void TrialLessons::ComputerMoved() {
    computerMoves_.Played(links_.Game, links_.State.HistoryIndex);
}

void TrialLessons::EndAll() {
    lessons_.End();
    puzzles_.End();
}

} // namespace grubix
