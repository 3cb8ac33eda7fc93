/*
 * Offers to end a game whose position keeps coming back, and remembers the answer. Both answers
 * are kept as a copy of the history up to the position shown, together with the side that started;
 * Continues tells whether the present game still begins with such a copy. Nothing has to be reset
 * when another game is loaded or play takes another way, since the comparison then fails.
 */
#include "ui/repetition/repetition_watch.h"

#include <algorithm>

#include "engine/records/repetition.h"
#include "engine/rules/game_end.h"
#include "ui/narrator/narrator.h"
#include "ui/platform/message_boxes.h"

namespace grubix {

bool RepetitionWatch::OfferEnd() {
    const GameState& state = links_.State;
    const int32_t occurrences = Occurrences(links_.Game.History(), state.HistoryIndex);
    if (occurrences < kRepetitionsToEnd) return false;
    // After a refusal at the third occurrence, 3 <= 3 keeps quiet and the fourth asks again. In a
    // game that has left the refused line, the third is enough.
    if (Continues(refusedGame_, refusedStartMover_) && occurrences <= refusedOccurrences_)
        return false;
    // After a Nein the question comes again on a later occurrence: say which one it is.
    const QString repeated =
        occurrences == kRepetitionsToEnd
            ? tr("Die Stellung hat sich dreimal wiederholt.")
            : tr("Die Stellung ist jetzt zum %1. Mal auf dem Brett.").arg(occurrences);
    links_.Teller.TellTurn(repeated + QLatin1Char(' '));
    // The old value is put back rather than false, since a caller may have set the flag already.
    const bool wasFinishing = links_.Finishing;
    links_.Finishing = true;
    const BoxAnswer answer = links_.Boxes.Question(
        repeated + QLatin1Char('\r') +
        tr("Partie beenden? Die Bohnen auf dem Brett zählen dann für niemanden."));
    links_.Finishing = wasFinishing;
    // One past the position shown: at index 7 the copy holds the eight records 0 to 7 and leaves
    // out any later ones.
    const auto shown = links_.Game.History().begin() + state.HistoryIndex + 1;
    if (answer != BoxAnswer::Ja) {
        refusedGame_.assign(links_.Game.History().begin(), shown);
        refusedStartMover_ = links_.Game.StartMover();
        refusedOccurrences_ = occurrences;
        return false;
    }
    endedGame_.assign(links_.Game.History().begin(), shown);
    endedStartMover_ = links_.Game.StartMover();
    return ShowResult();
}

bool RepetitionWatch::Continues(const std::vector<HistoryRecord>& game, int32_t startMover) const {
    // An empty copy means nothing is remembered. The size is tested before std::equal, which would
    // otherwise read past the end of a shorter history.
    return !game.empty() && links_.Game.History().size() >= game.size() &&
           links_.Game.StartMover() == startMover &&
           std::equal(game.begin(), game.end(), links_.Game.History().begin());
}

bool RepetitionWatch::Ended() const {
    // Holds at the last record of the copy alone: ended at index 7, the copy has 8 records, and
    // stepping back to 6 gives 7. Before any game was ended the size is 0, which no index from 0
    // up matches.
    return links_.State.HistoryIndex + 1 == static_cast<int32_t>(endedGame_.size()) &&
           Continues(endedGame_, endedStartMover_);
}

bool RepetitionWatch::ShowResult() {
    const bool wasFinishing = links_.Finishing;
    links_.Finishing = true;
    const QString result = QString::fromStdString(ResultMessage(links_.State));
    links_.Teller.TellResult(result);
    links_.Boxes.Information(result);
    links_.Finishing = wasFinishing;
    return true;
}

} // namespace grubix
