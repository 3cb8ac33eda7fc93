/*
 * Reads and writes puzzle sets, one puzzle per line. Loading reads a file into memory up to a size
 * limit and hands the text to the set parser, which cuts it into lines and gives each line that is
 * neither blank nor a comment to the line parser. That one leaves the position part to
 * ParsePositionText, then checks the four numbers and how they fit the position. A refusal travels
 * back up as a reason, and the set parser adds the line number. Results are built in local
 * variables and handed over only on success.
 */
#include "engine/records/puzzle.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/text/engine_text.h"
#include "engine/text/text_fields.h"

namespace grubix {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr size_t kPositionFields = 1 + kSlotCount;
// The 15 position fields have the indexes 0 to 14, the pit, value, margin and difficulty follow at
// 15 to 18.
constexpr size_t kPuzzleFields = kPositionFields + 4;

// A whole number from `low` to `high`, with an optional minus sign and nothing else.
bool ParseNumber(std::string_view text, int32_t low, int32_t high, int32_t& value) {
    int64_t read = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), read);
    // An overflow shows only in the status, and trailing characters only in `end`, so "7a" is
    // refused although 7 was read. The range test on 64 bits makes the narrowing below lossless.
    if (status != std::errc() || end != text.data() + text.size() || read < low || read > high)
        return false;
    value = static_cast<int32_t>(read);
    return true;
}

std::string OutOfRange(const std::string& what, std::string_view text, int32_t low, int32_t high) {
    return FormatText(EngineText("Puzzle", "%1 %2 ist keine Zahl von %3 bis %4."),
                      {what, Quoted(text), std::to_string(low), std::to_string(high)});
}

} // namespace

std::string PuzzleErrorText(const PuzzleSetError& error) {
    // Line numbers start at 1, which leaves 0 free to mark an error that belongs to no line.
    if (error.Line == 0) return error.Reason;
    return FormatText(EngineText("Puzzle", "Zeile %1: %2"),
                      {std::to_string(error.Line), error.Reason});
}

std::string PuzzleLine(const Puzzle& puzzle) {
    std::string line = PositionText(puzzle.Position);
    // The order must match the field indexes that ParsePuzzleLine reads, or a written set would
    // come back with its numbers swapped.
    for (const int32_t field : {puzzle.BestPit, puzzle.Value, puzzle.Margin, puzzle.Difficulty}) {
        line += ' ';
        line += std::to_string(field);
    }
    return line;
}

std::optional<std::string> ParsePuzzleLine(std::string_view line, Puzzle& puzzle) {
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != kPuzzleFields)
        return FormatText(EngineText("Puzzle", "Eine Aufgabe besteht aus %1 Angaben (die "
                                               "Stellung, Mulde, Wert, Vorsprung und "
                                               "Schwierigkeit), hier sind es %2."),
                          {std::to_string(kPuzzleFields), std::to_string(fields.size())});
    Puzzle read;
    // Spans the line from the start of the first field to the end of the last position field, with
    // the blanks between them as they stand. This pointer arithmetic needs fields that are views
    // into one and the same line.
    const std::string_view position(fields.front().data(),
                                    static_cast<size_t>(fields[kPositionFields - 1].data() +
                                                        fields[kPositionFields - 1].size() -
                                                        fields.front().data()));
    if (std::optional<std::string> reason = ParsePositionText(position, read.Position))
        return reason;
    const std::string_view pit = fields[kPositionFields];
    const std::string_view value = fields[kPositionFields + 1];
    const std::string_view margin = fields[kPositionFields + 2];
    const std::string_view difficulty = fields[kPositionFields + 3];
    // This range check must come before the board is indexed with the pit further down.
    if (!ParseNumber(pit, 1, kPitCount, read.BestPit))
        return OutOfRange(EngineText("Puzzle", "Die Mulde"), pit, 1, kPitCount);
    if (!ParseNumber(value, -kTotalBeans, kTotalBeans, read.Value))
        return OutOfRange(EngineText("Puzzle", "Der Wert"), value, -kTotalBeans, kTotalBeans);
    // Two values between -72 and 72 differ by at most 144, hence the upper limit of twice the
    // beans.
    if (!ParseNumber(margin, kMinPuzzleMargin, 2 * kTotalBeans, read.Margin))
        return OutOfRange(EngineText("Puzzle", "Der Vorsprung"), margin, kMinPuzzleMargin,
                          2 * kTotalBeans);
    if (!ParseNumber(difficulty, 1, kMaxPuzzleDifficulty, read.Difficulty))
        return OutOfRange(EngineText("Puzzle", "Die Schwierigkeit"), difficulty, 1,
                          kMaxPuzzleDifficulty);
    const int32_t mover = read.Position.MoverOffset;
    // The mover's pits are the kRowLength ones after its offset: 1 to 6 for Red at offset 0, 7 to
    // 12 for Blue at offset 6. The side that owns a wrong pit is therefore the one at kRowLength -
    // mover.
    if (read.BestPit <= mover || read.BestPit > mover + kRowLength)
        return FormatText(
            EngineText("Puzzle", "Mulde %1 gehört %2, am Zug ist %3."),
            {std::to_string(read.BestPit), SideName(kRowLength - mover), SideName(mover)});
    if (read.Position.Board[read.BestPit] == 0)
        return FormatText(EngineText("Puzzle", "Mulde %1 ist leer."),
                          {std::to_string(read.BestPit)});
    puzzle = read;
    return std::nullopt;
}

std::optional<PuzzleSetError> ParsePuzzleSet(std::string_view text, std::vector<Puzzle>& puzzles) {
    std::vector<Puzzle> read;
    int32_t number = 0;
    while (!text.empty()) {
        // Counts blank and comment lines too, so that a reported number matches what an editor
        // shows.
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its line break, in which case the rest of the text is used up. A
        // line break at the very end starts no further line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const size_t first = line.find_first_not_of(kBlanks);
        if (first == std::string_view::npos || line[first] == '#') continue;
        Puzzle puzzle;
        if (std::optional<std::string> reason = ParsePuzzleLine(line, puzzle))
            return PuzzleSetError{number, *reason};
        read.push_back(puzzle);
    }
    // A text of nothing but comments and blank lines is an error of the whole set, so success
    // means at least one puzzle.
    if (read.empty()) return PuzzleSetError{0, EngineText("Puzzle", "Es gibt keine Aufgaben.")};
    puzzles = std::move(read);
    return std::nullopt;
}

std::optional<PuzzleSetError> LoadPuzzleSet(const std::filesystem::path& path,
                                            std::vector<Puzzle>& puzzles) {
    std::error_code ignored;
    errno = 0;
    // Directories are sorted out beforehand because fopen can succeed on one, with the failure
    // showing only on reading. A null pointer takes the same way out as a failed open, and
    // unique_ptr does not call fclose for it.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::filesystem::is_directory(path, ignored) ? nullptr : std::fopen(path.c_str(), "rb"),
        &std::fclose);
    const auto unreadable = [] {
        return PuzzleSetError{0, EngineText("Puzzle", "Die Aufgaben lassen sich nicht lesen.")};
    };
    if (!file) return unreadable();
    // One byte beyond the limit tells a file that is too large.
    std::string text(kPuzzleSetMaxBytes + 1, '\0');
    const size_t read = std::fread(text.data(), 1, text.size(), file.get());
    // A short read is normal at the end of the file; only ferror tells it from a failed one.
    if (std::ferror(file.get())) return unreadable();
    text.resize(read);
    if (text.size() > kPuzzleSetMaxBytes)
        return PuzzleSetError{0, EngineText("Puzzle", "Die Aufgabendatei ist größer als 4 MiB.")};
    return ParsePuzzleSet(text, puzzles);
}

// A comment must be a single line, since only its start gets the '#' and text after a line break
// in it would be read as a puzzle.
std::string PuzzleSetText(const std::vector<Puzzle>& puzzles,
                          const std::vector<std::string>& comments) {
    std::string text;
    for (const std::string& comment : comments) {
        text += '#';
        text += ' ';
        text += comment;
        text += '\n';
    }
    for (const Puzzle& puzzle : puzzles)
        text += PuzzleLine(puzzle) + '\n';
    return text;
}

} // namespace grubix
