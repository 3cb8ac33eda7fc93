/*
 * Reads and writes saved games, and rebuilds the whole history from nothing but the start and the
 * pits played. The parser goes through the text line by line and feeds each move to a replay
 * object, which holds the current state and appends one record per accepted move. The lines have a
 * fixed order that a few flags enforce: header, optional start, moves, optional shown position.
 * The first refusal ends the reading with its line number, and the caller's game is filled in only
 * after the last line. Writing produces the same layout, with comments that the parser skips.
 */
#include "engine/records/saved_game.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/records/position_text.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/text/engine_text.h"
#include "engine/text/text_fields.h"

namespace grubix {

namespace {

constexpr std::string_view kShownWord = "Stand";
constexpr std::string_view kStartWord = "Start";

std::string FolderReason() {
    return EngineText("SavedGame", "Das ist ein Ordner, keine Datei.");
}

// Why a file cannot be opened, in the player's words.
std::string OpenFailure(int error) {
    // Codes not listed here, and 0 when fopen set none, end in the general message.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return EngineText("SavedGame", "Die Datei gibt es nicht.");
    case EACCES:
    case EPERM:
        return EngineText("SavedGame", "Keine Berechtigung, die Datei zu lesen.");
    case EISDIR:
        return FolderReason();
    default:
        return EngineText("SavedGame", "Die Datei lässt sich nicht öffnen.");
    }
}

// Decimal digits only, no sign.
bool ParseCount(std::string_view token, int64_t& value) {
    const auto [end, status] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The number must fill the whole token, so "3," is refused; an overflow fails through the
    // status.
    return status == std::errc() && end == token.data() + token.size() && value >= 0;
}

// Plays the moves of a file one by one from its start.
class Replay {
  public:
    // Begins at the standard position, so a game without a start line needs no further call.
    Replay() { Start(StandardStart()); }

    // Replaces the history with the single record of the start. Moves played before would be lost,
    // so this must come before the first Play.
    void Start(const StartPosition& start) {
        game_.Board = start.Board;
        SetSideToMove(game_, start.MoverOffset);
        startMover_ = start.MoverOffset;
        // No move led to the first record, so its move fields are 0; SavedGameText accordingly
        // writes moves from index 1 on.
        positions_.assign(1, HistoryRecord{game_.Board, 0, 0, 0});
    }

    // The reason why `token` is no move here, or nothing after playing it.
    std::optional<std::string> Play(std::string_view token) {
        int64_t pit = 0;
        // The range is checked on the 64-bit value, before it is narrowed and used as a board
        // index.
        if (!ParseCount(token, pit) || pit < 1 || pit > kPitCount)
            return FormatText(EngineText("SavedGame", "%1 ist keine Muldennummer (1 bis 12)."),
                              {Quoted(token)});
        const std::string mover = SideName(game_.MoverOffset);
        // Asked before the pit itself is looked at: once the mover's row is empty any pit would be
        // refused, and the message should say that the game is over rather than blame the pit.
        if (MoverRowEmpty(game_))
            return FormatText(
                EngineText("SavedGame", "Die Partie ist schon zu Ende: %1 kann nicht mehr ziehen."),
                {mover});
        const int32_t start = static_cast<int32_t>(pit);
        // SideName gets the other side's offset as kRowLength minus the mover's: 6 - 0 = 6 names
        // Blue, 6 - 6 = 0 names Red.
        if (!InMoverRow(game_, start))
            return FormatText(
                EngineText("SavedGame", "Mulde %1 gehört %2, am Zug ist %3."),
                {std::to_string(start), SideName(kRowLength - game_.MoverOffset), mover});
        if (game_.Board[start] == 0)
            return FormatText(EngineText("SavedGame", "Mulde %1 ist leer."),
                              {std::to_string(start)});
        positions_.push_back(PlayMove(game_, start));
        game_.Board = positions_.back().Board;
        SwitchSides(game_);
        return std::nullopt;
    }

    // Returned by mutable reference so that the parser can move the history out at the end instead
    // of copying it.
    std::vector<HistoryRecord>& Positions() { return positions_; }
    int32_t StartMover() const { return startMover_; }

  private:
    GameState game_;
    std::vector<HistoryRecord> positions_;
    int32_t startMover_ = 0;
};

// The reason why a "Start" line names no position, or nothing after setting `replay` to
// start there.
std::optional<std::string> ReadStartLine(std::string_view line, Replay& replay) {
    StartPosition start;
    // The first field of `line` must be the start word; only then does the first match sit at the
    // front, and what follows it is the position text.
    const size_t after = line.find(kStartWord) + kStartWord.size();
    if (std::optional<std::string> reason = ParsePositionText(line.substr(after), start))
        return FormatText(EngineText("SavedGame", "%1: %2"), {std::string(kStartWord), *reason});
    replay.Start(start);
    return std::nullopt;
}

} // namespace

std::string ErrorText(const SavedGameError& error) {
    if (error.Line == 0) return error.Reason;
    return FormatText(EngineText("SavedGame", "Zeile %1: %2"),
                      {std::to_string(error.Line), error.Reason});
}

std::optional<SavedGameError> ParseSavedGame(std::string_view text, SavedGame& game) {
    Replay replay;
    std::optional<int32_t> shown;
    bool setUp = false;
    bool moved = false;
    bool started = false;
    int32_t number = 0;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (number == 1) {
            // The header is compared character by character, so the carriage return of a Windows
            // line end has to go first. Other extra characters, even a trailing space, are
            // refused.
            if (line.ends_with('\r')) line.remove_suffix(1);
            setUp = line == kSetUpGameHeader;
            if (line != kSavedGameHeader && !setUp)
                return SavedGameError{
                    1, FormatText(EngineText("SavedGame", "Das ist keine Grubix-Partie: Die erste "
                                                          "Zeile muss %1 oder %2 lauten."),
                                  {Quoted(kSavedGameHeader), Quoted(kSetUpGameHeader)})};
            continue;
        }
        const std::vector<std::string_view> tokens = SplitFields(line);
        if (tokens.empty() || tokens.front().starts_with('#')) continue;
        // Stands after the skipping of blank and comment lines, which may therefore follow the
        // shown position, and before the test for its keyword, so that a second such line is
        // refused as well.
        if (shown)
            return SavedGameError{
                number,
                FormatText(EngineText("SavedGame", "Nach der Zeile %1 darf nichts mehr folgen."),
                           {Quoted(kShownWord)})};
        if (tokens.front() == kShownWord) {
            // Position 0 is the start, so a game of three moves has four records and allows 0 to
            // 3. The line has to come after the moves because the count is taken from what has
            // been replayed so far.
            const int64_t last = static_cast<int64_t>(replay.Positions().size()) - 1;
            int64_t index = 0;
            if (tokens.size() != 2 || !ParseCount(tokens[1], index))
                return SavedGameError{
                    number,
                    FormatText(
                        EngineText("SavedGame", "Nach %1 muss genau eine Stellungsnummer folgen."),
                        {Quoted(kShownWord)})};
            if (index > last)
                return SavedGameError{
                    number,
                    FormatText(EngineText("SavedGame", "Die Stellung %1 gibt es nicht; die "
                                                       "Partie hat die Stellungen 0 bis %2."),
                               {Quoted(tokens[1]), std::to_string(last)})};
            // Fits into 32 bits, since the index was just found to be no larger than that of the
            // last record.
            shown = static_cast<int32_t>(index);
            continue;
        }
        if (tokens.front() == kStartWord) {
            if (!setUp)
                return SavedGameError{
                    number, FormatText(EngineText("SavedGame", "Eine Zeile %1 gibt es erst ab %2."),
                                       {Quoted(kStartWord), Quoted(kSetUpGameHeader)})};
            // A start line resets the replay, so accepting one after moves would silently drop
            // them.
            if (moved || started)
                return SavedGameError{
                    number, FormatText(EngineText("SavedGame",
                                                  "Die Zeile %1 steht einmal und vor den Zügen."),
                                       {Quoted(kStartWord)})};
            if (std::optional<std::string> reason = ReadStartLine(line, replay))
                return SavedGameError{number, *reason};
            started = true;
            continue;
        }
        // A set-up header without a start line is accepted; the moves then begin at the standard
        // position.
        moved = true;
        for (std::string_view token : tokens)
            if (std::optional<std::string> reason = replay.Play(token))
                return SavedGameError{number, *reason};
    }
    // Must be worked out before the positions are moved out below, because the default comes from
    // their number.
    game.Shown = shown.value_or(static_cast<int32_t>(replay.Positions().size()) - 1);
    game.StartMover = replay.StartMover();
    game.Positions = std::move(replay.Positions());
    return std::nullopt;
}

std::optional<SavedGameError> LoadSavedGame(const std::filesystem::path& path, SavedGame& game) {
    std::error_code ignored;
    // Comes before fopen, which can succeed on a directory; the later read error would then give a
    // less helpful reason. If the query itself fails, the path counts as no directory and fopen
    // reports what is wrong.
    if (std::filesystem::is_directory(path, ignored)) return SavedGameError{0, FolderReason()};
    // Cleared because ISO C does not oblige fopen to set it, and an older value would give a false
    // reason.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) return SavedGameError{0, OpenFailure(errno)};
    // Read one byte beyond the limit rather than trust a size that devices and pipes lack.
    std::string text(kSavedGameMaxBytes + 1, '\0');
    const size_t read = std::fread(text.data(), 1, text.size(), file.get());
    // fread returns fewer bytes than asked for both at the end of the file and on an error, so the
    // count alone does not tell them apart.
    if (std::ferror(file.get()))
        return SavedGameError{0, EngineText("SavedGame", "Die Datei lässt sich nicht lesen.")};
    text.resize(read);
    // With the limit of 1048576 bytes the buffer holds 1048577; only a file that fills that last
    // byte is refused, one of exactly the limit passes.
    if (text.size() > kSavedGameMaxBytes)
        return SavedGameError{0, EngineText("SavedGame", "Die Datei ist größer als 1 MiB.")};
    return ParseSavedGame(text, game);
}

std::string SavedGameText(const std::vector<HistoryRecord>& positions, int32_t shown,
                          int32_t startMover) {
    // `positions` must not be empty: its first record supplies the board of the start.
    const StartPosition start{positions.front().Board, startMover};
    // The side counts as well as the board, so the standard board with Blue to move is written as
    // a set-up game.
    const bool setUp = start != StandardStart();
    std::string text(setUp ? kSetUpGameHeader : kSavedGameHeader);
    // The comments speak the program's language; the format itself never changes.
    text += '\n';
    // The '#' is part of the translated text here and below. A translation must keep it in front,
    // or the parser would take the line for moves.
    text += EngineText("SavedGame", "# Jede Zeile ohne # nennt die Startmulde eines Zuges; "
                                    "Stand ist die gezeigte Stellung.");
    text += '\n';
    if (setUp) {
        text += EngineText("SavedGame", "# Start: am Zug (R oder B), dann die 14 Felder von "
                                        "Speicher ROT bis Speicher BLAU.");
        text += '\n' + std::string(kStartWord) + " " + PositionText(start) + '\n';
    }
    for (size_t index = 1; index < positions.size(); ++index) {
        const int32_t move = static_cast<int32_t>(index);
        text += FormatText(
            EngineText("SavedGame", "# Zug %1, %2: %3"),
            {std::to_string(move), MoverOfPosition(move, startMover), MoveText(positions[index])});
        text += '\n' + std::to_string(positions[index].StartPit) + '\n';
    }
    // `shown` is written unchecked. It must be an index into `positions`, otherwise ParseSavedGame
    // refuses the text.
    text += std::string(kShownWord) + " " + std::to_string(shown) + "\n";
    return text;
}

} // namespace grubix
