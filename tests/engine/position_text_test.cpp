// Guards the position text "M b0 ... b13" and its checks, which the set-up dialog, the
// clipboard and saved games share: what is written reads back, and every refusal names its
// reason and leaves the position as it was.

#include <gtest/gtest.h>

#include "engine/records/position_text.h"

namespace grubix {
namespace {

// The parser returns an optional reason, so an empty result means success and EXPECT_FALSE checks
// that a text was accepted. The position read goes into the second argument, which the refusal
// test also uses to see that nothing was written.
TEST(PositionText, WritesAndReadsBackTheSideAndTheFourteenSlots) {
    EXPECT_EQ(PositionText(StandardStart()), "R 0 6 6 6 6 6 6 6 6 6 6 6 6 0");
    // The slots add up to 72 (30 + 2 + 1 + 3 + 2 + 34), as the parser demands. Blue is to move, so
    // the round trip also covers the side that the start position does not have.
    const StartPosition position{{30, 0, 0, 2, 0, 0, 1, 0, 0, 3, 0, 0, 2, 34}, 6};
    StartPosition read;
    EXPECT_FALSE(ParsePositionText(PositionText(position), read));
    EXPECT_EQ(read, position);
    // Any blanks between the fields, line ends included, as pasted from elsewhere.
    EXPECT_FALSE(ParsePositionText("  B\t30 0 0 2 0 0 1\r\n0 0 3 0 0 2 34\n", read));
    EXPECT_EQ(read, position);
}

TEST(PositionText, RefusesTextsThatAreNoPositionWithAReason) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // Each text breaks one rule, and the whole message is compared, including the singular forms
    // for one field and one bean. The twenty nines exceed 64 bits and must still be reported as
    // too many beans, not as something that is no number.
    const std::vector<Case> cases = {
        {"", "Eine Stellung besteht aus 15 Angaben (R oder B für die Partei am Zug, dann die 14 "
             "Felder), hier sind es 0."},
        {"Grubix-Partie 1\n3\n", "Eine Stellung besteht aus 15 Angaben (R oder B für die Partei "
                                 "am Zug, dann die 14 Felder), hier sind es 3."},
        {"R", "Eine Stellung besteht aus 15 Angaben (R oder B für die Partei am Zug, dann die 14 "
              "Felder), hier ist es 1."},
        {"r 0 6 6 6 6 6 6 6 6 6 6 6 6 0", "Am Zug ist R oder B, nicht „r“."},
        {"R 0 6 6 6 6 6 6 6 6 6 6 6 6 x", "Speicher BLAU: „x“ ist keine Zahl."},
        {"R 0 6 6 6 6 6 6 6 6 6 6 6 6 +0", "Speicher BLAU: „+0“ ist keine Zahl."},
        {"R 0 6.5 6 6 6 6 6 6 6 6 6 6 6 0", "Mulde 1: „6.5“ ist keine Zahl."},
        {"R -1 7 6 6 6 6 6 6 6 6 6 6 6 0", "Speicher ROT: „-1“ ist negativ."},
        {"R 0 99999999999999999999 6 6 6 6 6 6 6 6 6 6 6 0",
         "Mulde 1: „99999999999999999999“ ist mehr als 72 Bohnen."},
        {"B 0 6 6 6 6 6 6 6 6 6 6 6 6 6", "Auf dem Brett liegen 78 Bohnen, es müssen 72 sein."},
        {"B 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "Auf dem Brett liegen 0 Bohnen, es müssen 72 sein."},
        {"B 0 0 0 0 0 0 1 0 0 0 0 0 0 0", "Auf dem Brett liegt 1 Bohne, es müssen 72 sein."},
    };
    for (const Case& c : cases) {
        // A start value that no case contains: 1, 2 and 3 in the first slots and Blue to move. A
        // parser that stored fields before checking them all would show up in the comparison with
        // the copy.
        StartPosition position{{1, 2, 3}, 6};
        const StartPosition before = position;
        const std::optional<std::string> reason = ParsePositionText(c.text, position);
        // Asserted, not expected, because the next line dereferences the reason.
        ASSERT_TRUE(reason) << c.text;
        EXPECT_EQ(*reason, c.reason) << c.text;
        EXPECT_EQ(position, before) << c.text;
    }
}

TEST(PositionText, SingleFieldsAsTheSetUpDialogReadsThem) {
    int32_t count = -1;
    EXPECT_FALSE(ParseSlotCount(3, " 12 ", count));
    EXPECT_EQ(count, 12);
    // If a bad field were accepted, value_or turns the missing reason into an empty text, which
    // fails the comparison instead of dereferencing an empty optional.
    EXPECT_EQ(ParseSlotCount(3, "", count).value_or(""), "Mulde 3: „“ ist keine Zahl.");
    EXPECT_EQ(ParseSlotCount(0, "-4", count).value_or(""), "Speicher ROT: „-4“ ist negativ.");
    EXPECT_EQ(ParseSlotCount(13, "73", count).value_or(""),
              "Speicher BLAU: „73“ ist mehr als 72 Bohnen.");
    // Still the 12 from the first call: the three refusals in between did not touch the count.
    EXPECT_EQ(count, 12);
    EXPECT_FALSE(PositionProblem(StandardStart().Board));
}

} // namespace
} // namespace grubix
