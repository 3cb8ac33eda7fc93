#pragma once
// The dot patterns of small bean counts: which of the 27 dot positions each count shows.

#include <array>
#include <cstdint>
#include <string_view>

namespace grubix {

constexpr int32_t kGlyphRows = 22; // counts 0..21 have a pattern
constexpr int32_t kGlyphDotCount = 27;

// Row = bean count; character i (from 1) is '1' when dot i is drawn. Character 28 never is.
extern const std::array<std::string_view, kGlyphRows> BeanGlyphs;

// One dot: an ellipse rectangle relative to the glyph's centre, right/bottom exclusive.
struct DotRect {
    int32_t left, top, right, bottom;
};
extern const std::array<DotRect, kGlyphDotCount> GlyphDots;

} // namespace grubix
