#include "engine/records/solved_puzzles.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/records/application_data.h"

namespace grubix {

std::optional<std::filesystem::path> SolvedPuzzles::DefaultPath() {
    const std::optional<std::filesystem::path> folder = ApplicationDataFolder();
    if (!folder) return std::nullopt;
    return *folder / kSolvedPuzzlesFileName;
}

void SolvedPuzzles::Load(const std::filesystem::path& path) {
    std::error_code error;
    // A folder or a file far larger than any set is no list of solved puzzles.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kPuzzleSetMaxBytes) return;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        Puzzle puzzle;
        if (!ParsePuzzleLine(line, puzzle) && !Contains(puzzle.Position)) solved_.push_back(puzzle);
    }
}

bool SolvedPuzzles::Contains(const StartPosition& position) const {
    return std::any_of(solved_.begin(), solved_.end(),
                       [&](const Puzzle& puzzle) { return puzzle.Position == position; });
}

void SolvedPuzzles::Remember(const Puzzle& puzzle) {
    if (!Contains(puzzle.Position)) solved_.push_back(puzzle);
}

bool SolvedPuzzles::Save(const std::filesystem::path& path) const {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    // A new file replaces the old one whole, so that a write cut short leaves the old list.
    std::filesystem::path fresh = path;
    fresh += ".new";
    {
        std::ofstream file(fresh, std::ios::trunc);
        file << PuzzleSetText(solved_);
        file.flush();
        if (!file) {
            std::filesystem::remove(fresh, error);
            return false;
        }
    }
    std::filesystem::rename(fresh, path, error);
    if (error) {
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}

} // namespace grubix
