#pragma once
// The board picture: the photograph with the pits' contents drawn over it, and the geometry
// that maps slots to pit centres and mouse positions to pits.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>
#include <vector>

#include "display/canvas.h"
#include "engine/rules/game_state.h"

namespace grubix {

const QColor kRed{255, 0, 0};
const QColor kBlue{0, 0, 255};
const QColor kYellow{255, 255, 0};
const QColor kSilver{192, 192, 192};
const QColor kWhite{255, 255, 255};
const QColor kBlack{0, 0, 0};

constexpr int kBoardWidth = 495;
constexpr int kBoardHeight = 201;
// The board control is this tall: the picture's rows are spread over its rows.
constexpr int kShownBoardHeight = 204;

// Device rows per logical row of the board picture, relative to its ratio. At ratio 1 the
// control repeats three of the 201 rows; above it the picture is drawn as tall as it is shown,
// since a repeated row of device pixels turns the flat top of a pit's outline into a thick bar.
qreal BoardRowStretch(qreal ratio);

class BoardDisplay {
  public:
    // The photograph at any size; at a ratio other than 1 it is scaled to 495 x 201 logical
    // pixels at that ratio and row stretch.
    BoardDisplay(const GameState& game, const QImage& photo, qreal ratio = 1);

    Canvas BoardPicture;           // 495 x 201
    std::array<QPoint, 14> PitPos; // set by InitBoardDisplay

    void InitBoardDisplay();
    int32_t PitAt(int32_t X, int32_t Y) const; // 1..12, or -1 outside every pit
    void ClearPit(int32_t Slot);
    void RingPit(int32_t Slot, const QColor& Colour);
    void DrawBeans(int32_t Count, Canvas& Target, int32_t X, int32_t Y);
    void RedrawSlot(int32_t Slot);

    // Paints the whole picture afresh at another device pixel ratio: the photograph, the
    // labels and what every slot shows now, rings included. The drawing state stays.
    void Rescale(const QImage& photo, qreal ratio);

  private:
    // One drawing operation on a slot since its last ClearPit, kept for Rescale.
    struct SlotPaint {
        enum class Kind { Clear, Ring, Beans } kind;
        QColor colour;
        int32_t count = 0;
        int32_t threshold = 0;
    };

    void PaintLabels();
    void PaintClear(int32_t Slot);
    void PaintRing(int32_t Slot, const QColor& Colour);
    void PaintBeans(int32_t Count, Canvas& Target, int32_t X, int32_t Y, int32_t Threshold);
    int32_t SlotAt(int32_t X, int32_t Y) const; // the slot centred there, or -1

    const GameState& game_;
    QFont labelFont_;
    bool labelled_ = false;
    std::array<std::vector<SlotPaint>, kSlotCount> shown_;
};

} // namespace grubix
