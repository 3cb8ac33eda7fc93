/*
 * Turns the solver's numbers into German sentences for the proof's window and the screen reader.
 * Values and bounds come in as seen from the side to move, and the helpers translate their sign
 * into the name of the side that is ahead. ResultText chooses between ProvenText for a solved
 * position and BoundsText for one that was stopped. TrivialBounds supplies the bounds shown before
 * the first report.
 */
#include "ui/prove/proof_text.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

#include "engine/rules/game_end.h"
#include "engine/rules/game_state.h"
#include "engine/rules/rules.h"
#include "engine/text/engine_text.h"

namespace grubix {

// The context of these texts for translation.
class ProofText {
    Q_DECLARE_TR_FUNCTIONS(ProofText)
};

namespace {

QString Side(int32_t moverOffset) {
    return QString::fromStdString(SideName(moverOffset));
}

// Swaps the two offsets in use: 0 gives kRowLength and kRowLength gives 0. It is meant for these
// two values alone.
int32_t Other(int32_t moverOffset) {
    return kRowLength - moverOffset;
}

// "4 Bohnen"; "1 Bohne" where a position set up by hand allows an odd lead.
QString Beans(int32_t count) {
    return QString::fromStdString(CountedText("ProofText", "%n Bohnen", "%n Bohne", count));
}

// Counts fields 1 to kPitCount, while FinalScore sums the whole board with its stores.
int32_t BeansInPits(const MasterPosition& position) {
    int32_t beans = 0;
    for (int32_t pit = 1; pit <= kPitCount; ++pit)
        beans += position.board[static_cast<size_t>(pit)];
    return beans;
}

// "Endstand ROT 38 - BLAU 34": the beans on the board shared out by the final difference.
QString FinalScore(const MasterPosition& position, int32_t value) {
    int32_t all = 0;
    for (int32_t beans : position.board)
        all += beans;
    // The two shares add up to all and differ by value, so the mover has half of all + value. With
    // 72 beans, BLAU to move and value -4, the mover gets 34 and ROT the remaining 38.
    const int32_t mover = (all + value) / 2;
    const int32_t red = position.moverOffset == 0 ? mover : all - mover;
    return ProofText::tr("Endstand ROT %1 - BLAU %2").arg(red).arg(all - red);
}

// Who wins by how much, or a draw, from the side to move's value.
QString Outcome(const MasterPosition& position, int32_t value) {
    const int32_t mover = position.moverOffset;
    if (value == 0) return ProofText::tr("unentschieden");
    // A negative value means that the side to move loses, so the lead belongs to the other side
    // and is told without its sign.
    const int32_t winner = value > 0 ? mover : Other(mover);
    return ProofText::tr("%1 gewinnt mit %2 Vorsprung").arg(Side(winner), Beans(std::abs(value)));
}

} // namespace

QString ProvenText(const MasterPosition& position, const SolverResult& result) {
    const QString outcome = ProofText::tr("%1 (%2)").arg(Outcome(position, result.value),
                                                         FinalScore(position, result.value));
    // Pit 0 stands for no move at all, so no best move may be named.
    if (result.pit == 0)
        return ProofText::tr("Bewiesen: %1 kann nicht mehr ziehen, %2")
            .arg(Side(position.moverOffset), outcome);
    // The winner's own best move reads as such; the loser's is named with its side.
    if (result.value > 0)
        return ProofText::tr("Bewiesen: %1, bester Zug Mulde %2").arg(outcome).arg(result.pit);
    // Reached for a draw as well as a loss: in both, the outcome does not say whose move the pit
    // is.
    return ProofText::tr("Bewiesen: %1, bester Zug für %2 Mulde %3")
        .arg(outcome, Side(position.moverOffset))
        .arg(result.pit);
}

// Expects lower <= upper; the order of the cases matters. 2 to 8 is a win for the mover by 2 to 8.
// -8 to -2 is a win for the other side, and the ends change places as well as sign, giving 2 to 8
// again. Once both wins are ruled out, a bound of exactly 0 means that one side cannot lose. The
// last case is left with bounds on either side of 0: -4 to 6 reads as 4 behind to 6 ahead.
QString BoundsText(const MasterPosition& position, int32_t lower, int32_t upper) {
    const QString mover = Side(position.moverOffset);
    const QString other = Side(Other(position.moverOffset));
    QString bounds;
    if (lower > 0)
        bounds = ProofText::tr("%1 gewinnt mit %2 bis %3 Vorsprung")
                     .arg(mover)
                     .arg(lower)
                     .arg(Beans(upper));
    else if (upper < 0)
        bounds = ProofText::tr("%1 gewinnt mit %2 bis %3 Vorsprung")
                     .arg(other)
                     .arg(-upper)
                     .arg(Beans(-lower));
    else if (lower == 0)
        bounds = ProofText::tr("%1 verliert nicht: unentschieden oder bis zu %2 Vorsprung")
                     .arg(mover, Beans(upper));
    else if (upper == 0)
        bounds =
            ProofText::tr("%1 gewinnt nicht: unentschieden oder %2 gewinnt mit bis zu %3 Vorsprung")
                .arg(mover, other, Beans(-lower));
    else
        bounds = ProofText::tr("%1 liegt am Ende zwischen %2 zurück und %3 vorn")
                     .arg(mover, Beans(-lower), Beans(upper));
    return ProofText::tr("Bisher bewiesen: %1").arg(bounds);
}

QString ResultText(const MasterPosition& position, const SolverResult& result) {
    if (result.solved) return ProvenText(position, result);
    return BoundsText(position, result.lower, result.upper);
}

QString ProofPositionText(const MasterPosition& position) {
    return ProofText::tr("%1 am Zug, %2 in den Mulden, Stand ROT %3 - BLAU %4")
        .arg(Side(position.moverOffset), Beans(BeansInPits(position)))
        .arg(position.board[kRedStore])
        .arg(position.board[kBlueStore]);
}

QString ProofWorkText(int64_t positions, double seconds, int32_t depth) {
    // The locale's name is itself translatable, so a translation brings its own separators. In
    // German 1234567 becomes 1.234.567 and 12.34 seconds become 12,3.
    const QLocale numbers(ProofText::tr("de_DE"));
    return ProofText::tr("%1 Stellungen in %2 s, %3 Züge tief")
        .arg(numbers.toString(static_cast<qlonglong>(positions)))
        .arg(numbers.toString(seconds, 'f', 1))
        .arg(depth);
}

// Each bean in the pits can shift the final difference by one at most. With ROT 20, BLAU 18 and 34
// beans in the pits, ROT to move has a difference of 2 and bounds of -32 to 36; BLAU to move has
// -2 and bounds of -36 to 32. The other fields keep the defaults of SolverResult.
SolverResult TrivialBounds(const MasterPosition& position) {
    SolverResult bounds;
    const bool blue = position.moverOffset != 0;
    const int32_t difference = position.board[blue ? kBlueStore : kRedStore] -
                               position.board[blue ? kRedStore : kBlueStore];
    bounds.lower = difference - BeansInPits(position);
    bounds.upper = difference + BeansInPits(position);
    return bounds;
}

} // namespace grubix
