/*
 * Judges tries at the best move of one position and counts down the wrong ones. Try checks that
 * the pit can be played, looks up its value and compares it with the best; Learn may exchange
 * values and line in between, while bestPit_ and the tries left stay.
 */
#include "ui/lessons/move_trial.h"

#include <utility>

namespace grubix {

MoveTrial::MoveTrial(const MasterPosition& position,
                     const std::array<int32_t, kRowLength>& moveValues, int32_t bestPit,
                     std::vector<int32_t> line, std::optional<PlayedMove> played)
    : position_(position), moveValues_(moveValues), bestPit_(bestPit), line_(std::move(line)),
      played_(played) {}

void MoveTrial::Learn(const std::array<int32_t, kRowLength>& moveValues,
                      std::vector<int32_t> line) {
    moveValues_ = moveValues;
    line_ = std::move(line);
}

bool MoveTrial::IsMove(int32_t pit) const {
    const int32_t first = position_.moverOffset + 1;
    // With offset 6 this admits pits 7 to 12; the range test comes first, so the board is not read
    // outside it.
    return pit >= first && pit < first + kRowLength &&
           position_.board[static_cast<size_t>(pit)] > 0;
}

std::optional<int32_t> MoveTrial::ValueOf(int32_t pit) const {
    if (!IsMove(pit)) return std::nullopt;
    const int32_t value = moveValues_[static_cast<size_t>(pit - position_.moverOffset - 1)];
    if (value == kNoMoveValue) return std::nullopt;
    return value;
}

int32_t MoveTrial::BestValue() const {
    // The best move's own value; a search that ran out of budget may have left it unrated
    // among the others, and then no other known value may exceed it either.
    if (std::optional<int32_t> best = ValueOf(bestPit_)) return *best;
    int32_t best = kNoMoveValue;
    for (int32_t value : moveValues_)
        if (value != kNoMoveValue && value > best) best = value;
    return best;
}

TrialTry MoveTrial::Try(int32_t pit) {
    // An impossible pit costs no try.
    if (Over() || !IsMove(pit)) return {};
    TrialTry result;
    result.value = ValueOf(pit);
    // A pit that ties with the best value also solves the trial.
    const bool best = pit == bestPit_ || (result.value && *result.value >= BestValue());
    if (best) {
        result.verdict = TrialVerdict::kBest;
        solved_ = true;
    } else {
        // With -4 played, a try worth -1 is better but still uses up a try; an unrated one counts
        // as worse.
        const bool better = played_ && result.value && *result.value > played_->value;
        result.verdict = better ? TrialVerdict::kBetter : TrialVerdict::kWorse;
        --triesLeft_;
    }
    return result;
}

} // namespace grubix
