// The practice page's pictures: a list of flat shapes painted in order (boxes, rounded boxes,
// discs, gradients, text in a small bitmap font, one-bit sprites). A shape is tested pixel by
// pixel, so one point can be read without painting the page, and a whole page or a part of it
// can be painted without a point-by-point search.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "page_layout.h"

namespace practice::art {

// A one-bit picture of up to 32 x 32 pixels; row 0 on top, bit 0 of a row on the left.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::array<std::uint32_t, 32> rows{};
    constexpr bool On(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && ((rows[static_cast<std::size_t>(y)] >> x) & 1u) != 0;
    }
};

// From rows of '#' (on) and anything else (off), `width` characters a row.
constexpr Bitmap ParseBitmap(std::string_view art, int width) {
    Bitmap b;
    b.width = width;
    b.height = static_cast<int>(art.size()) / width;
    for (int y = 0; y < b.height && y < 32; ++y)
        for (int x = 0; x < width && x < 32; ++x)
            if (art[static_cast<std::size_t>(y * width + x)] == '#') b.rows[static_cast<std::size_t>(y)] |= 1u << x;
    return b;
}

// The parts of a tile, from its face's rectangle: the edge below and to the right of the face,
// and the shadow beyond it.
struct TileParts {
    Rect face;
    Rect edge;
    Rect shadow;
    Rect extent;  // all of it
};
constexpr TileParts PartsOfTile(const Rect& face, bool small) {
    const int side = small ? 1 : 3, drop = small ? 2 : 4;
    const Rect edge{face.x + side, face.y + drop, face.w, face.h};
    const Rect shadow{face.x + side + 3, face.y + drop + 4, face.w, face.h};
    return {face, edge, shadow, {face.x, face.y, face.w + side + 3, face.h + drop + 4}};
}

// The font: 5 x 9 cells (capitals in rows 0 to 6, descenders below), 6 pixels a character.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 9;
inline constexpr int kAdvance = 6;
// The glyph of a printable ASCII character; a blank for any other.
const Bitmap& Glyph(char c);
// Width and height in pixels of a text at a scale.
int TextWidth(std::string_view text, int scale);
inline constexpr int TextHeight(int scale) { return 7 * scale; }  // capitals, without descenders

enum class Kind : std::uint8_t {
    Box,       // the whole rectangle
    Round,     // a rectangle with corners rounded by `radius`
    Disc,      // the ellipse inside the rectangle
    Gradient,  // the rectangle, from `color` in its top row to `color2` in its bottom row
    Text,      // `text` in the font, `scale` pixels a font pixel, from the rectangle's top-left corner
    Sprite,    // `sprite`, `scale` pixels a sprite pixel
    Tile,      // a mahjong tile with its face at `inner`: `text` (a digit) over a pip in `color`,
               // an edge and a shadow in `color2`; `scale` 0 draws a small one, a pip only
};

struct Shape {
    Kind kind = Kind::Box;
    Rect box;
    Color color = 0;
    Color color2 = 0;
    int radius = 0;
    int scale = 1;
    std::string text;
    const Bitmap* sprite = nullptr;
    Rect inner;

    // True when the shape paints the page pixel (x, y), which lies in its box; `color` is then
    // set to its colour there.
    bool Paint(int x, int y, Color& c) const;
    friend bool operator==(const Shape&, const Shape&) = default;
};

// Shapes painted in order on an 848 x 600 page: later shapes lie on top.
class Scene {
public:
    explicit Scene(std::vector<Shape> shapes = {}) : shapes_(std::move(shapes)) {}

    // The colour of the topmost shape at the point; black where no shape lies (a page begins
    // with a shape over all of it).
    Color PixelAt(int x, int y) const;
    // Paints the part of the page inside `clip` into a row-major page-sized buffer.
    void Render(std::span<Color> pixels, const Rect& clip) const;
    const std::vector<Shape>& Shapes() const { return shapes_; }
    friend bool operator==(const Scene&, const Scene&) = default;

private:
    std::vector<Shape> shapes_;
};

// Rectangles outside which two scenes paint the same pixels; none when they are alike. The
// shapes the two lists share in the same order are passed over, so a page that lost one tile
// and changed its tile count gives about the tile's rectangle and the count's.
std::vector<Rect> ChangedAreas(const Scene& a, const Scene& b);
// Overlapping or touching rectangles joined, until none overlap.
std::vector<Rect> Merged(std::vector<Rect> rects);

// Rectangles: the smallest one that holds both (an empty one counts for nothing), and the common part.
Rect Union(const Rect& a, const Rect& b);
Rect Intersection(const Rect& a, const Rect& b);

// A builder with the page's drawing vocabulary.
class Painter {
public:
    Painter() { shapes_.reserve(128); }
    void Box(Rect r, Color c) { Add(Basic(Kind::Box, r, c)); }
    void Round(Rect r, int radius, Color c);
    void Disc(Rect r, Color c) { Add(Basic(Kind::Disc, r, c)); }
    void Gradient(Rect r, Color top, Color bottom);
    // Text with its top-left corner at (x, y).
    void Text(int x, int y, std::string_view text, int scale, Color c);
    // Text centred on (cx, cy), capitals' height.
    void CentredText(int cx, int cy, std::string_view text, int scale, Color c);
    // The same, with a shadow `drop` pixels down and to the right.
    void ShadowedText(int cx, int cy, std::string_view text, int scale, Color c, Color shadow, int drop);
    void Sprite(int x, int y, const Bitmap& b, int scale, Color c);
    void CentredSprite(int cx, int cy, const Bitmap& b, int scale, Color c);
    // A tile whose face is `face`; `small` draws it without its digit.
    void Tile(Rect face, char digit, Color suit, Color shadow, bool small);

    void Append(const std::vector<Shape>& shapes) { shapes_.insert(shapes_.end(), shapes.begin(), shapes.end()); }
    Scene Done() { return Scene(std::move(shapes_)); }

private:
    static Shape Basic(Kind kind, Rect r, Color c) {
        Shape s;
        s.kind = kind;
        s.box = r;
        s.color = c;
        return s;
    }
    void Add(Shape s);
    std::vector<Shape> shapes_;
};

// Colour arithmetic for shading.
Color Mix(Color a, Color b, int percentOfB);

}  // namespace practice::art
