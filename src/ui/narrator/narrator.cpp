/*
 * Puts the game into words for screen readers, as accessible names of two widgets and the
 * accessible description of the board. The other Tell methods build their text and pass it to
 * Tell, which replaces the previous description. News that belongs together must therefore go into
 * one call, as TellTurn does with Before.
 */
#include "ui/narrator/narrator.h"

#include <QStringList>
#include <QWidget>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "ui/widgets/board_accessible.h"

namespace grubix {

namespace {

// "6", "6 und 5", "2, 1 und 12".
QString Listed(const std::vector<int32_t>& pits) {
    QStringList numbers;
    for (int32_t pit : pits)
        numbers << QString::number(pit);
    // takeLast needs a non-empty list; TellTurn calls this only for a capture that has pits.
    const QString last = numbers.takeLast();
    if (numbers.isEmpty()) return last;
    return Narrator::tr("%1 und %2").arg(numbers.join(QStringLiteral(", ")), last);
}

} // namespace

void Narrator::TellTurn(const QString& Before) {
    const GameState& state = links_.State;
    const std::vector<HistoryRecord>& history = links_.History;
    const QString toMove = QString::fromStdString(SideName(state.MoverOffset));
    // Subtracting from kRowLength swaps the sides: 0 becomes kRowLength, and kRowLength becomes 0.
    const QString moved = QString::fromStdString(SideName(kRowLength - state.MoverOffset));
    const int32_t index = state.HistoryIndex;
    // Index 0 is the starting position, which no move led to.
    const bool afterMove = index > 0 && index < static_cast<int32_t>(history.size());
    links_.LastMover.setAccessibleName(afterMove ? tr("%1 hat zuletzt gezogen").arg(moved)
                                                 : tr("Noch hat niemand gezogen"));
    links_.ToMove.setAccessibleName(tr("%1 ist am Zug").arg(toMove));
    QString status = tr("%1 ist am Zug.").arg(toMove);
    if (afterMove) {
        const HistoryRecord& move = history[static_cast<size_t>(index)];
        // Worked out again from the board one position earlier, which exists because the index is
        // above 0.
        const Capture capture =
            CaptureOfMove(history[static_cast<size_t>(index - 1)].Board, move.StartPit);
        if (!capture.Pits.empty()) {
            const QString from = capture.Pits.size() == 1 ? tr("Gefangen aus Mulde %1")
                                                          : tr("Gefangen aus den Mulden %1");
            // Each part goes in front of the status, so they are built in reverse: the listener
            // gets the move, then the capture, then whose turn it is.
            status = tr("%1: %2 in Speicher %3. ")
                         .arg(from.arg(Listed(capture.Pits)), BeanCountText(capture.Beans), moved) +
                     status;
        }
        status = tr("%1 zog %2. ").arg(moved, QString::fromStdString(MoveText(move))) + status;
    }
    Tell(Before + status);
}

void Narrator::Tell(const QString& News) {
    links_.Board.setAccessibleDescription(News);
}

void Narrator::TellCarry() {
    const GameState& state = links_.State;
    if (!state.Carrying) return;
    // The remainder wraps round the board: after pit 11 comes 12, and after 12, or the 0 that can
    // stand for it, comes 1.
    Tell(tr("%1 in der Hand, nächste Mulde %2.")
             .arg(BeanCountText(state.BeansInHand))
             .arg(state.CurrentPit % kPitCount + 1));
}

void Narrator::TellHint(int32_t Pit, HintFace Face) {
    // QT_TR_NOOP only marks the texts for translation; the lookup happens in tr(meaning) below.
    const char* meaning =
        Face == HintFace::Beaming ? QT_TR_NOOP("strahlendes Gesicht, einer der besten Züge")
        : Face == HintFace::Angry ? QT_TR_NOOP("wütendes Gesicht, der schlechteste Zug")
                                  : QT_TR_NOOP("neutrales Gesicht");
    Tell(QStringLiteral("%1: %2").arg(SlotName(Pit), tr(meaning)));
}

void Narrator::TellResult(const QString& Result) {
    // The message's two lines are one sentence each; a line without closing punctuation (the
    // score) gets its full stop, so that it is not read into the next.
    QStringList sentences = Result.split(QLatin1Char('\r'));
    // Empty lines get no full stop, which would otherwise stand alone.
    for (QString& sentence : sentences)
        if (!sentence.isEmpty() && !sentence.endsWith(QLatin1Char('.')) &&
            !sentence.endsWith(QLatin1Char('!')) && !sentence.endsWith(QLatin1Char('?')))
            sentence += QLatin1Char('.');
    Tell(tr("Spielende. ") + sentences.join(QLatin1Char(' ')));
}

} // namespace grubix
