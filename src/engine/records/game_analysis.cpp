#include "engine/records/game_analysis.h"

#include <algorithm>

#include "engine/records/repetition.h"
#include "engine/rules/rules.h"

namespace grubix {

std::string MarkText(MoveMark mark) {
    switch (mark) {
    case MoveMark::kMistake:
        return "?";
    case MoveMark::kBlunder:
        return "??";
    case MoveMark::kNone:
        break;
    }
    return {};
}

MoveMark MarkMove(int32_t played, int32_t best, bool sure) {
    if (best >= 0 && played < 0 && sure) return MoveMark::kBlunder;
    if (played <= best - kMistakeBeans) return MoveMark::kMistake;
    return MoveMark::kNone;
}

std::optional<PositionRating> RepetitionEnd(const MasterPosition& position,
                                            const std::vector<MasterPosition>& before) {
    const auto occurrences =
        1 + std::count_if(before.begin(), before.end(), [&position](const MasterPosition& earlier) {
            return earlier.board == position.board && earlier.moverOffset == position.moverOffset;
        });
    if (occurrences < kRepetitionsToEnd) return std::nullopt;
    const bool blue = position.moverOffset != 0;
    PositionRating rating;
    rating.value = position.board[blue ? kBlueStore : kRedStore] -
                   position.board[blue ? kRedStore : kBlueStore];
    rating.exact = true;
    rating.moveValues.fill(kNoMoveValue);
    return rating;
}

std::optional<PositionRating> RatePosition(const MasterPosition& position,
                                           const std::vector<MasterPosition>& before,
                                           const RatingBudget& budget) {
    if (std::optional<PositionRating> end = RepetitionEnd(position, before)) return end;
    MasterOptions options;
    options.milliseconds = 0;
    options.nodes = budget.nodes;
    options.table = budget.table;
    options.hook = budget.hook;
    options.allMoveValues = true;
    options.history = before;
    const MasterResult result = MasterSearch(position, options);
    if (result.stopped) return std::nullopt;
    PositionRating rating;
    rating.value = result.value;
    rating.exact = result.exact;
    rating.depth = result.depth;
    rating.bestPit = result.pit;
    rating.moveValues = result.moveValues;
    rating.line = result.pv;
    if (rating.bestPit == 0) rating.line.clear();
    return rating;
}

void GameAnalysis::Follow(const std::vector<HistoryRecord>& history, int32_t startMover) {
    size_t shared = 0;
    if (startMover == startMover_)
        while (shared < history.size() && shared < history_.size() &&
               history[shared] == history_[shared])
            ++shared;
    ratings_.resize(std::min(ratings_.size(), shared));
    history_ = history;
    startMover_ = startMover;
}

MasterPosition GameAnalysis::PositionAt(int32_t index) const {
    return GamePositions(history_, startMover_).At(index);
}

bool GameAnalysis::RateNext(const RatingBudget& budget) {
    if (Rated() >= Positions()) return false;
    const int32_t index = Rated();
    const GamePositions game(history_, startMover_);
    std::optional<PositionRating> rating = RatePosition(game.At(index), game.Before(index), budget);
    if (!rating) return false;
    Add(std::move(*rating));
    return true;
}

void GameAnalysis::Add(PositionRating rating) {
    if (Rated() < Positions()) ratings_.push_back(std::move(rating));
}

const PositionRating* GameAnalysis::Rating(int32_t index) const {
    if (index < 0 || index >= Rated()) return nullptr;
    return &ratings_[static_cast<size_t>(index)];
}

std::optional<MoveVerdict> GameAnalysis::Verdict(int32_t index) const {
    const PositionRating* before = Rating(index - 1);
    if (before == nullptr || index >= Positions()) return std::nullopt;
    MoveVerdict verdict;
    verdict.pit = history_[static_cast<size_t>(index)].StartPit;
    verdict.bestPit = before->bestPit;
    verdict.bestValue = before->value;
    verdict.exact = before->exact;
    verdict.depth = before->depth;
    const int32_t k = (verdict.pit - 1) % kRowLength;
    const int32_t value = before->moveValues[static_cast<size_t>(k)];
    // A move the search could not rate within its budget is rated by the position it led to.
    if (verdict.pit == verdict.bestPit)
        verdict.value = verdict.bestValue;
    else if (value != kNoMoveValue)
        verdict.value = value;
    else if (const PositionRating* after = Rating(index)) {
        verdict.value = -after->value;
        verdict.exact = verdict.exact && after->exact;
        verdict.depth = std::min(verdict.depth, after->depth + 1);
    } else
        return std::nullopt;
    verdict.mark =
        MarkMove(verdict.value, verdict.bestValue, verdict.exact || verdict.depth >= kSureDepth);
    return verdict;
}

SideSummary GameAnalysis::Summary(int32_t moverOffset) const {
    SideSummary summary;
    for (int32_t index = 1; index < Positions(); ++index) {
        if (PositionAt(index - 1).moverOffset != moverOffset) continue;
        const std::optional<MoveVerdict> verdict = Verdict(index);
        if (!verdict) continue;
        ++summary.moves;
        summary.mistakes += verdict->mark == MoveMark::kMistake ? 1 : 0;
        summary.blunders += verdict->mark == MoveMark::kBlunder ? 1 : 0;
    }
    return summary;
}

} // namespace grubix
