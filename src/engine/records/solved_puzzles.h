#pragma once
// The puzzles a player has solved: a text file in the application data folder holding each
// solved puzzle's own line (see puzzle.h), so that a new edition of the set still knows them
// by their positions. Nothing else about the player is kept. The file is read leniently: a
// missing or unreadable file, or a damaged line, only means fewer puzzles count as solved.

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/records/puzzle.h"

namespace grubix {

constexpr const char* kSolvedPuzzlesFileName = "solved-puzzles.txt";

class SolvedPuzzles {
  public:
    // The file in the application data folder; empty without one.
    static std::optional<std::filesystem::path> DefaultPath();

    // Adds the puzzles the file at `path` lists.
    void Load(const std::filesystem::path& path);
    bool Contains(const StartPosition& position) const;
    int32_t Count() const { return static_cast<int32_t>(solved_.size()); }

    void Remember(const Puzzle& puzzle);
    // Writes the whole file anew, making its folder first; false when that fails.
    bool Save(const std::filesystem::path& path) const;

  private:
    std::vector<Puzzle> solved_;
};

} // namespace grubix
