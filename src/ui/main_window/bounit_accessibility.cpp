// What a screen reader hears: German names for the controls, the meaning of the indicator's
// pictures, and on the board who is to move, which move led here and what it captured, the
// beans in hand while sowing by keys, each hint, and how a game ended.

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QStringList>
#include <QToolButton>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "ui/main_window/bounit.h"
#include "ui/widgets/board_accessible.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/circle_shape.h"
#include "ui/widgets/clickable_image.h"

namespace grubix {

namespace {

// "6", "6 und 5", "2, 1 und 12".
QString Listed(const std::vector<int32_t>& pits) {
    // The list must not be empty, because takeLast needs an element; TellTurn calls this only
    // after checking that something was captured.
    QStringList numbers;
    for (int32_t pit : pits)
        numbers << QString::number(pit);
    // The last number is split off so that only the others are joined by commas: for 2, 1, 12 the
    // list keeps "2, 1" and last is "12", which gives "2, 1 und 12".
    const QString last = numbers.takeLast();
    if (numbers.isEmpty()) return last;
    return TForm1::tr("%1 und %2").arg(numbers.join(QStringLiteral(", ")), last);
}

} // namespace

// Needs BuildToolBar to have run, since that sets the button pointers and tooltips read here.
void TForm1::NameControls() {
    // The tool buttons are named by their tooltips.
    for (QToolButton* button : {ToolButton1, ToolButton2, ToolButton3, ToolButton5, ToolButton4})
        button->setAccessibleName(button->toolTip());
    TrackBar1->setAccessibleName(tr("Spielstufe"));
    Image6->setAccessibleName(tr("Hinweis ein/aus"));
    Image1->setAccessibleName(tr("Spielbrett"));
    Gauge1->setAccessibleName(tr("Rechenfortschritt des Computers"));
    Label3->setAccessibleName(tr("Wer ist am Zug?"));

    // The texts are only marked for translation here; the tr call in the loop below looks them up
    // at run time.
    const std::pair<QLabel*, const char*> pictures[] = {
        {Image2, QT_TRANSLATE_NOOP("grubix::TForm1", "Neutrales Gesicht")},
        {Image3, QT_TRANSLATE_NOOP("grubix::TForm1", "Strahlendes Gesicht: einer der besten Züge")},
        {Image4, QT_TRANSLATE_NOOP("grubix::TForm1", "Wütendes Gesicht: der schlechteste Zug")},
        {Image5, QT_TRANSLATE_NOOP("grubix::TForm1", "H: Hinweise aus")},
    };
    for (const auto& [picture, meaning] : pictures)
        picture->setAccessibleDescription(tr(meaning));
}

// Builds the message back to front: it starts with whose turn it is, then puts the capture and
// finally the move in front, so the move is heard first. Before precedes all of it.
void TForm1::TellTurn(const QString& Before) {
    const QString toMove = QString::fromStdString(SideName(State.MoverOffset));
    // Subtracting from kRowLength flips the side: offset 0 becomes kRowLength, and kRowLength
    // becomes 0.
    const QString moved = QString::fromStdString(SideName(kRowLength - State.MoverOffset));
    const int32_t index = State.HistoryIndex;
    // Entry 0 has no predecessor, and the capture below needs the board of entry index - 1. The
    // upper bound keeps the index inside the list.
    const bool afterMove = index > 0 && index < static_cast<int32_t>(HistoryList.size());
    Shape1->setAccessibleName(afterMove ? tr("%1 hat zuletzt gezogen").arg(moved)
                                        : tr("Noch hat niemand gezogen"));
    Shape2->setAccessibleName(tr("%1 ist am Zug").arg(toMove));
    QString status = tr("%1 ist am Zug.").arg(toMove);
    if (afterMove) {
        const HistoryRecord& move = HistoryList[static_cast<size_t>(index)];
        // The capture is worked out again from the board before the move and the pit it started
        // from.
        const Capture capture =
            CaptureOfMove(HistoryList[static_cast<size_t>(index - 1)].Board, move.StartPit);
        if (!capture.Pits.empty()) {
            const QString from = capture.Pits.size() == 1 ? tr("Gefangen aus Mulde %1")
                                                          : tr("Gefangen aus den Mulden %1");
            status = tr("%1: %2 in Speicher %3. ")
                         .arg(from.arg(Listed(capture.Pits)), BeanCountText(capture.Beans), moved) +
                     status;
        }
        status = tr("%1 zog %2. ").arg(moved, QString::fromStdString(MoveText(move))) + status;
    }
    Tell(Before + status);
}

// Each call replaces the previous description, so news that belongs together must arrive as one
// string.
void TForm1::Tell(const QString& News) {
    Image1->setAccessibleDescription(News);
}

void TForm1::TellCarry() {
    if (!State.Carrying) return;
    // The remainder wraps the next pit round the board: pit 5 gives 6, and pit kPitCount gives 1.
    Tell(tr("%1 in der Hand, nächste Mulde %2.")
             .arg(BeanCountText(State.BeansInHand))
             .arg(State.CurrentPit % kPitCount + 1));
}

void TForm1::TellHint(int32_t Pit, HintFace Face) {
    // Any face other than Beaming or Angry is announced as neutral. The chosen text is only marked
    // here and translated in the call below.
    const char* meaning =
        Face == HintFace::Beaming ? QT_TR_NOOP("strahlendes Gesicht, einer der besten Züge")
        : Face == HintFace::Angry ? QT_TR_NOOP("wütendes Gesicht, der schlechteste Zug")
                                  : QT_TR_NOOP("neutrales Gesicht");
    Tell(QStringLiteral("%1: %2").arg(SlotName(Pit), tr(meaning)));
}

void TForm1::TellResult(const QString& Result) {
    // The message's two lines are one sentence each.
    QString spoken = Result;
    // A carriage return separates the two lines; a space in its place lets them be read as running
    // text.
    spoken.replace(QLatin1Char('\r'), QLatin1Char(' '));
    Image1->setAccessibleDescription(tr("Spielende. ") + spoken);
}

} // namespace grubix
