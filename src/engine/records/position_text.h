#pragma once
// A position set up by hand: the 14 slots and the side to move, its checks, and its text
// "M b0 ... b13" (M is R or B; b0 Red's store, b1..b6 Red's pits, b7..b12 Blue's pits, b13
// Blue's store), the same form the analysis tool reads. Saved games, the set-up dialog and
// the clipboard share these checks, so a position refused in one place is refused in all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rules/game_state.h"

namespace grubix {

struct StartPosition {
    BoardSlots Board{};
    int32_t MoverOffset = 0; // 0: Red to move, 6: Blue to move

    bool operator==(const StartPosition&) const = default;
};

// Pits 1..12 with 6 beans, both stores empty, Red to move.
StartPosition StandardStart();

// The slot's name in messages and for screen readers: "Speicher ROT", "Mulde 3", ...
std::string SlotCaption(int32_t slot);

// The count a field holds, or the German reason why it is none ("Mulde 3: „x“ ist keine
// Zahl.").
std::optional<std::string> ParseSlotCount(int32_t slot, std::string_view text, int32_t& count);

// Why the slots cannot be a position (a negative count, not 72 beans), or nothing.
std::optional<std::string> PositionProblem(const BoardSlots& board);

// Reads "M b0 ... b13" (spaces, tabs or line breaks between the fields) into `position`;
// returns the German reason on a refusal and leaves `position` as it was.
std::optional<std::string> ParsePositionText(std::string_view text, StartPosition& position);

// "R 0 6 6 6 6 6 6 6 6 6 6 6 6 0" for the starting position.
std::string PositionText(const StartPosition& position);

} // namespace grubix
