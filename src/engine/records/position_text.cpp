/*
 * Turns positions into one-line texts and back, and words the refusal when a text or a board does
 * not qualify. Reading cuts the text into fields, takes the side to move from the first, puts each
 * further field through the same count check that a single slot gets, and ends with the check of
 * the whole board. Each check returns an empty optional on success and the reason as text
 * otherwise, so callers can pass a reason on unchanged.
 */
#include "engine/records/position_text.h"

#include <charconv>
#include <vector>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/text/engine_text.h"
#include "engine/text/text_fields.h"

namespace grubix {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr size_t kFieldCount = 1 + kSlotCount;

// The views point into `text` and must not outlive it. A run of blanks separates like a single
// one, and blanks at either end give no field. For the last field find_first_of returns npos,
// which std::min cuts down to the text's length.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t start = text.find_first_not_of(kBlanks); start != std::string_view::npos;
         start = text.find_first_not_of(kBlanks, start)) {
        const size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
        fields.push_back(text.substr(start, end - start));
        start = end;
    }
    return fields;
}

std::string NegativeCount(int32_t slot, const std::string& count) {
    return FormatText(EngineText("PositionText", "%1: %2 ist negativ."),
                      {SlotCaption(slot), count});
}

std::string TooManyBeans(int32_t slot, const std::string& count) {
    return FormatText(EngineText("PositionText", "%1: %2 ist mehr als %3 Bohnen."),
                      {SlotCaption(slot), count, std::to_string(kTotalBeans)});
}

} // namespace

StartPosition StandardStart() {
    GameState game;
    SetStartingPosition(game);
    return StartPosition{game.Board, game.MoverOffset};
}

std::string SlotCaption(int32_t slot) {
    // SideName takes a side as its mover offset, so the store is mapped to 0 for Red or kRowLength
    // for Blue first.
    if (slot == kRedStore || slot == kBlueStore)
        return FormatText(EngineText("PositionText", "Speicher %1"),
                          {SideName(slot == kRedStore ? 0 : kRowLength)});
    return FormatText(EngineText("PositionText", "Mulde %1"), {std::to_string(slot)});
}

// `count` is written only on success. Blanks at both ends go first because from_chars skips no
// leading white space, and the message quotes the trimmed text.
std::optional<std::string> ParseSlotCount(int32_t slot, std::string_view text, int32_t& count) {
    while (!text.empty() && kBlanks.find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    while (!text.empty() && kBlanks.find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    int64_t value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: of "12x" it reads 12 and leaves `end`
    // at the x, so the comparison with the end of the text is what refuses such input.
    if (text.empty() || status == std::errc::invalid_argument || end != text.data() + text.size())
        return FormatText(EngineText("PositionText", "%1: %2 ist keine Zahl."),
                          {SlotCaption(slot), Quoted(text)});
    if (value < 0) return NegativeCount(slot, Quoted(text));
    // An overflow leaves `value` at 0, so the range test alone would take "99999999999999999999"
    // for an empty slot; the status has to be asked too.
    if (status == std::errc::result_out_of_range || value > kTotalBeans)
        return TooManyBeans(slot, Quoted(text));
    count = static_cast<int32_t>(value);
    return std::nullopt;
}

std::optional<std::string> PositionProblem(const BoardSlots& board) {
    int32_t sum = 0;
    // The slots are judged one by one before the sum, since wrong counts can cancel out: -1 in one
    // slot and 73 in another, the rest empty, still add up to 72. The first bad slot in index
    // order is reported.
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        if (board[slot] < 0) return NegativeCount(slot, std::to_string(board[slot]));
        if (board[slot] > kTotalBeans) return TooManyBeans(slot, std::to_string(board[slot]));
        sum += board[slot];
    }
    if (sum != kTotalBeans)
        return FormatText(CountedText("PositionText",
                                      "Auf dem Brett liegen %n Bohnen, es müssen %1 sein.",
                                      "Auf dem Brett liegt %n Bohne, es müssen %1 sein.", sum),
                          {std::to_string(kTotalBeans)});
    return std::nullopt;
}

std::optional<std::string> ParsePositionText(std::string_view text, StartPosition& position) {
    const std::vector<std::string_view> fields = Fields(text);
    // lupdate reads the count only as a plain expression, without angle brackets.
    const int fieldCount = static_cast<int>(fields.size());
    if (fields.size() != kFieldCount)
        return FormatText(CountedText("PositionText",
                                      "Eine Stellung besteht aus %1 Angaben (R oder B für die "
                                      "Partei am Zug, dann die 14 Felder), hier sind es %n.",
                                      "Eine Stellung besteht aus %1 Angaben (R oder B für die "
                                      "Partei am Zug, dann die 14 Felder), hier ist es %n.",
                                      fieldCount),
                          {std::to_string(kFieldCount)});
    // Collects the result apart from `position`, which is assigned only after the last check.
    StartPosition read;
    if (fields[0] == "R")
        read.MoverOffset = 0;
    else if (fields[0] == "B")
        read.MoverOffset = kRowLength;
    else
        return FormatText(EngineText("PositionText", "Am Zug ist R oder B, nicht %1."),
                          {Quoted(fields[0])});
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (std::optional<std::string> reason =
                ParseSlotCount(slot, fields[1 + static_cast<size_t>(slot)], read.Board[slot]))
            return reason;
    // Each slot is known to hold 0 to kTotalBeans by now, so only the sum can still fail here.
    if (std::optional<std::string> reason = PositionProblem(read.Board)) return reason;
    position = read;
    return std::nullopt;
}

// Checks nothing: an offset other than 0 is written as B. ParsePositionText takes the text back
// only if the board passes PositionProblem.
std::string PositionText(const StartPosition& position) {
    std::string text(1, position.MoverOffset == 0 ? 'R' : 'B');
    for (int32_t count : position.Board) {
        text += ' ';
        text += std::to_string(count);
    }
    return text;
}

} // namespace grubix
