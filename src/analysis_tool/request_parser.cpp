#include "analysis_tool/request_parser.h"

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "analysis_tool/tool_moves.h"
#include "engine/rules/rules.h"
#include "engine/text/text_fields.h"

namespace grubix::tools {
namespace {

constexpr size_t kMaxQuotedLength = 24;

// A field as it may be shown back: short, printable ASCII only.
std::string Quote(std::string_view field) {
    std::string shown = "'";
    for (size_t i = 0; i < field.size() && i < kMaxQuotedLength; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        shown += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (field.size() > kMaxQuotedLength) shown += "...";
    return shown + "'";
}

class FieldReader {
  public:
    FieldReader(const std::vector<std::string_view>& fields, std::string& error)
        : fields_(fields), error_(error) {}

    std::optional<int32_t> Integer(size_t index, std::string_view what) {
        const std::string_view field = fields_[index];
        std::string_view digits = field;
        if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
        int64_t value = 0;
        const auto [end, status] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || status == std::errc::invalid_argument ||
            end != digits.data() + digits.size()) {
            Fail(std::string(what) + " is not an integer: " + Quote(field));
            return std::nullopt;
        }
        if (status == std::errc::result_out_of_range ||
            value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            Fail(std::string(what) + " is out of range: " + Quote(field));
            return std::nullopt;
        }
        return static_cast<int32_t>(value);
    }

    std::optional<int32_t> Mover(size_t index) {
        if (fields_[index] == "R") return 0;
        if (fields_[index] == "B") return kRowLength;
        Fail("the side to move must be R or B, not " + Quote(fields_[index]));
        return std::nullopt;
    }

    std::optional<int32_t> Depth(size_t index) {
        const std::optional<int32_t> depth = Integer(index, "the depth");
        if (depth && (*depth < 1 || *depth > kMaxToolDepth)) {
            Fail("the depth must be 1 to " + std::to_string(kMaxToolDepth) + ", not " +
                 std::to_string(*depth));
            return std::nullopt;
        }
        return depth;
    }

    // A time from 1 to `maximum` in `unit`.
    std::optional<int32_t> Time(size_t index, int32_t maximum, const std::string& unit) {
        const std::optional<int32_t> time = Integer(index, "the time");
        if (time && (*time < 1 || *time > maximum)) {
            Fail("the time must be 1 to " + std::to_string(maximum) + " " + unit + ", not " +
                 std::to_string(*time));
            return std::nullopt;
        }
        return time;
    }

    // Fourteen slots from `index` on: no negative count, 72 beans in all.
    bool Board(size_t index, BoardSlots& board) {
        int64_t sum = 0;
        for (int32_t slot = 0; slot < kSlotCount; ++slot) {
            const std::optional<int32_t> count =
                Integer(index + slot, "slot " + std::to_string(slot));
            if (!count) return false;
            if (*count < 0) {
                Fail("slot " + std::to_string(slot) + " holds a negative count");
                return false;
            }
            board[slot] = *count;
            sum += *count;
        }
        if (sum != kTotalBeans) {
            Fail("the slots hold " + std::to_string(sum) + " beans, not 72");
            return false;
        }
        return true;
    }

  private:
    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    const std::vector<std::string_view>& fields_;
    std::string& error_;
};

struct Shape {
    std::string_view name;
    RequestKind kind;
    size_t fields; // including the name
    std::string_view usage;
};

constexpr Shape kShapes[] = {
    {"search", RequestKind::kSearch, 17, "search D M b0 ... b13"},
    {"sow", RequestKind::kSow, 18, "sow M D P b0 ... b13"},
    {"choose", RequestKind::kChoose, 8, "choose M r1 ... r6"},
    {"gameover", RequestKind::kGameOver, 16, "gameover M b0 ... b13"},
    {"best", RequestKind::kBest, 17, "best T M b0 ... b13"},
    {"endgame", RequestKind::kEndgame, 16, "endgame M b0 ... b13"},
    {"solve", RequestKind::kSolve, 17, "solve S M b0 ... b13"},
};

} // namespace

ParseResult ParseRequest(std::string_view line) {
    ParseResult result;
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.empty() || fields.front().front() == '#') return result;

    const Shape* shape = nullptr;
    for (const Shape& candidate : kShapes)
        if (fields.front() == candidate.name) shape = &candidate;
    if (shape == nullptr) {
        result.error = "unknown request " + Quote(fields.front());
        return result;
    }
    if (fields.size() != shape->fields) {
        result.error = std::string(shape->name) + " needs " + std::to_string(shape->fields - 1) +
                       " fields after its name (" + std::string(shape->usage) + "), got " +
                       std::to_string(fields.size() - 1);
        return result;
    }

    Request& request = result.request;
    request.kind = shape->kind;
    FieldReader reader(fields, result.error);
    switch (shape->kind) {
    case RequestKind::kSearch: {
        const auto depth = reader.Depth(1);
        const auto mover = reader.Mover(2);
        if (depth && mover && reader.Board(3, request.board)) {
            request.depth = *depth;
            request.moverOffset = *mover;
        }
        break;
    }
    case RequestKind::kSow: {
        const auto mover = reader.Mover(1);
        const auto depth = reader.Depth(2);
        const auto pit = reader.Integer(3, "the pit");
        if (mover && depth && pit && reader.Board(4, request.board)) {
            request.moverOffset = *mover;
            request.depth = *depth;
            request.pit = *pit;
            if (*pit <= *mover || *pit > *mover + kRowLength)
                result.error = "pit " + std::to_string(*pit) + " is not in the row of the side " +
                               "to move (" + std::to_string(*mover + 1) + " to " +
                               std::to_string(*mover + kRowLength) + ")";
            else if (request.board[*pit] == 0)
                result.error = "pit " + std::to_string(*pit) + " is empty";
        }
        break;
    }
    case RequestKind::kChoose: {
        const auto mover = reader.Mover(1);
        bool anyRating = false;
        for (int32_t i = 1; i <= kRowLength && result.error.empty(); ++i) {
            const auto rating = reader.Integer(1 + i, "rating " + std::to_string(i));
            if (rating) {
                request.ratings[i] = *rating;
                anyRating = anyRating || *rating != kNoRating;
            }
        }
        if (mover) {
            request.moverOffset = *mover;
            if (result.error.empty() && !anyRating)
                result.error = "every rating is -10000: there is no pit to play";
        }
        break;
    }
    case RequestKind::kGameOver:
    case RequestKind::kEndgame: {
        const auto mover = reader.Mover(1);
        if (mover && reader.Board(2, request.board)) request.moverOffset = *mover;
        break;
    }
    case RequestKind::kBest: {
        const auto milliseconds = reader.Integer(1, "the time");
        const auto mover = reader.Mover(2);
        if (milliseconds && (*milliseconds < 1 || *milliseconds > kMaxBestMilliseconds)) {
            result.error = "the time must be 1 to " + std::to_string(kMaxBestMilliseconds) +
                           " milliseconds, not " + std::to_string(*milliseconds);
            break;
        }
        if (milliseconds && mover && reader.Board(3, request.board)) {
            request.milliseconds = *milliseconds;
            request.moverOffset = *mover;
            bool canMove = false;
            for (int32_t pit = *mover + 1; pit <= *mover + kRowLength; ++pit)
                canMove = canMove || request.board[pit] != 0;
            if (!canMove) result.error = "the side to move has no bean in its row";
        }
        break;
    }
    case RequestKind::kSolve: {
        const auto seconds = reader.Time(1, kMaxSolveSeconds, "seconds");
        const auto mover = reader.Mover(2);
        if (seconds && mover && reader.Board(3, request.board)) {
            request.seconds = *seconds;
            request.moverOffset = *mover;
            if (MovablePits(request.board, *mover) == 0)
                result.error = "the side to move has no bean in its row";
        }
        break;
    }
    case RequestKind::kSkip:
        break;
    }
    return result;
}

} // namespace grubix::tools
