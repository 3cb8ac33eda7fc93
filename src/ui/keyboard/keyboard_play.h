#pragma once
// Playing without a mouse. Every key stands for a click on the board, the mouse resting on a
// pit, or a command, and goes through that handler with its guards; nothing is decided here
// twice.

#include <QPoint>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/rules/game_state.h"

namespace grubix {

class Narrator;

class KeyboardPlay {
  public:
    // The board's handlers the keys stand for, and what they read.
    struct Links {
        const GameState& State;
        // The centre of a pit on the board, in the board's pixels.
        std::function<QPoint(int32_t Pit)> PitCentre;
        Narrator& Voice;
        std::function<void(int32_t X, int32_t Y)> Click; // a click on the board
        std::function<void(int32_t X, int32_t Y)> Hover; // the mouse moved over the board
        // Busy, or the end of a game being counted out.
        std::function<bool()> Occupied;
        // Puts the beans in hand back where they were.
        std::function<void()> CancelMove;
        std::function<bool()> Analysing;
        std::function<void()> CancelAnalysis;
    };

    explicit KeyboardPlay(Links links) : links_(std::move(links)) {}

    void PitKey(int32_t Number);  // 1..6: a click on that pit of the side to move
    void RateKey(int32_t Number); // the mouse resting on that pit: its hint, nothing picked up
    void DropKey();               // while carrying: a click on the next pit
    void DropAllKey();            // while carrying: a click on each next pit until the move ends
    void CancelKey();             // while carrying: the move taken back; else ends an analysis

  private:
    // A click at the pit's centre, the pointer resting there, and the carried beans shown at
    // the pit the next bean goes to.
    void ClickPit(int32_t Pit);
    void HoverPit(int32_t Pit);
    void ShowCarryAtNextPit();

    Links links_;
};

} // namespace grubix
