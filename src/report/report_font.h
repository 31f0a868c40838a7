// The report's small bitmap font, for the strip and the labels drawn on a page picture.
#pragma once

#include <string_view>

namespace tdm::report {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 9;  // capitals in rows 0 to 6, descenders below
inline constexpr int kAdvance = 6;

// Whether the glyph of `c` paints its cell's pixel (x, y); a blank for any unprintable character.
bool GlyphOn(char c, int x, int y);
// Width in pixels of a text at a scale.
int TextWidth(std::string_view text, int scale);

}  // namespace tdm::report
