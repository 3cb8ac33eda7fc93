#pragma once
// The board picture: the photograph with the pits' contents drawn over it, and the geometry
// that maps slots to pit centres and mouse positions to pits.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>

#include "display/canvas.h"
#include "engine/game_state.h"

namespace grubix {

const QColor kRed{255, 0, 0};
const QColor kBlue{0, 0, 255};
const QColor kYellow{255, 255, 0};
const QColor kSilver{192, 192, 192};
const QColor kWhite{255, 255, 255};
const QColor kBlack{0, 0, 0};

class BoardDisplay {
  public:
    BoardDisplay(const GameState& game, const QImage& photo); // photo 495 x 201

    Canvas BoardPicture;           // 495 x 201
    std::array<QPoint, 14> PitPos; // set by InitBoardDisplay

    void InitBoardDisplay();
    int32_t PitAt(int32_t X, int32_t Y) const; // 1..12, or -1 outside every pit
    void ClearPit(int32_t Slot);
    void RingPit(int32_t Slot, const QColor& Colour);
    void DrawBeans(int32_t Count, Canvas& Target, int32_t X, int32_t Y);
    void RedrawSlot(int32_t Slot);

  private:
    const GameState& game_;
};

} // namespace grubix
