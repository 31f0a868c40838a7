#include "art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace practice::art {
namespace {

struct GlyphArt {
    char c;
    std::string_view rows;  // 7 rows of 5 for capitals and most signs, 9 with descenders
};

// clang-format off
constexpr GlyphArt kFontArt[] = {
    {'!', "..#.." "..#.." "..#.." "..#.." "..#.." "....." "..#.."},
    {'\'', "..#.." "..#.." ".#..." "....." "....." "....." "....."},
    {'(', "...#." "..#.." ".#..." ".#..." ".#..." "..#.." "...#."},
    {')', ".#..." "..#.." "...#." "...#." "...#." "..#.." ".#..."},
    {'+', "....." "..#.." "..#.." "#####" "..#.." "..#.." "....."},
    {',', "....." "....." "....." "....." "....." ".##.." "..#.." ".#..."},
    {'-', "....." "....." "....." "#####" "....." "....." "....."},
    {'.', "....." "....." "....." "....." "....." ".##.." ".##.."},
    {'/', "....." "....#" "...#." "..#.." ".#..." "#...." "....."},
    {':', "....." ".##.." ".##.." "....." ".##.." ".##.." "....."},
    {'<', "...#." "..#.." ".#..." "#...." ".#..." "..#.." "...#."},
    {'>', ".#..." "..#.." "...#." "....#" "...#." "..#.." ".#..."},
    {'?', ".###." "#...#" "....#" "...#." "..#.." "....." "..#.."},
    {'%', "##..." "##..#" "...#." "..#.." ".#..." "#..##" "...##"},
    {'0', ".###." "#...#" "#..##" "#.#.#" "##..#" "#...#" ".###."},
    {'1', "..#.." ".##.." "..#.." "..#.." "..#.." "..#.." ".###."},
    {'2', ".###." "#...#" "....#" "...#." "..#.." ".#..." "#####"},
    {'3', "#####" "...#." "..#.." "...#." "....#" "#...#" ".###."},
    {'4', "...#." "..##." ".#.#." "#..#." "#####" "...#." "...#."},
    {'5', "#####" "#...." "####." "....#" "....#" "#...#" ".###."},
    {'6', "..##." ".#..." "#...." "####." "#...#" "#...#" ".###."},
    {'7', "#####" "....#" "...#." "..#.." ".#..." ".#..." ".#..."},
    {'8', ".###." "#...#" "#...#" ".###." "#...#" "#...#" ".###."},
    {'9', ".###." "#...#" "#...#" ".####" "....#" "...#." ".##.."},
    {'A', ".###." "#...#" "#...#" "#...#" "#####" "#...#" "#...#"},
    {'B', "####." "#...#" "#...#" "####." "#...#" "#...#" "####."},
    {'C', ".###." "#...#" "#...." "#...." "#...." "#...#" ".###."},
    {'D', "###.." "#..#." "#...#" "#...#" "#...#" "#..#." "###.."},
    {'E', "#####" "#...." "#...." "####." "#...." "#...." "#####"},
    {'F', "#####" "#...." "#...." "####." "#...." "#...." "#...."},
    {'G', ".###." "#...#" "#...." "#.###" "#...#" "#...#" ".####"},
    {'H', "#...#" "#...#" "#...#" "#####" "#...#" "#...#" "#...#"},
    {'I', ".###." "..#.." "..#.." "..#.." "..#.." "..#.." ".###."},
    {'J', "..###" "...#." "...#." "...#." "...#." "#..#." ".##.."},
    {'K', "#...#" "#..#." "#.#.." "##..." "#.#.." "#..#." "#...#"},
    {'L', "#...." "#...." "#...." "#...." "#...." "#...." "#####"},
    {'M', "#...#" "##.##" "#.#.#" "#.#.#" "#...#" "#...#" "#...#"},
    {'N', "#...#" "#...#" "##..#" "#.#.#" "#..##" "#...#" "#...#"},
    {'O', ".###." "#...#" "#...#" "#...#" "#...#" "#...#" ".###."},
    {'P', "####." "#...#" "#...#" "####." "#...." "#...." "#...."},
    {'Q', ".###." "#...#" "#...#" "#...#" "#.#.#" "#..#." ".##.#"},
    {'R', "####." "#...#" "#...#" "####." "#.#.." "#..#." "#...#"},
    {'S', ".####" "#...." "#...." ".###." "....#" "....#" "####."},
    {'T', "#####" "..#.." "..#.." "..#.." "..#.." "..#.." "..#.."},
    {'U', "#...#" "#...#" "#...#" "#...#" "#...#" "#...#" ".###."},
    {'V', "#...#" "#...#" "#...#" "#...#" "#...#" ".#.#." "..#.."},
    {'W', "#...#" "#...#" "#...#" "#.#.#" "#.#.#" "#.#.#" ".#.#."},
    {'X', "#...#" "#...#" ".#.#." "..#.." ".#.#." "#...#" "#...#"},
    {'Y', "#...#" "#...#" "#...#" ".#.#." "..#.." "..#.." "..#.."},
    {'Z', "#####" "....#" "...#." "..#.." ".#..." "#...." "#####"},
    {'a', "....." "....." ".###." "....#" ".####" "#...#" ".####"},
    {'b', "#...." "#...." "#.##." "##..#" "#...#" "#...#" "####."},
    {'c', "....." "....." ".###." "#...." "#...." "#...#" ".###."},
    {'d', "....#" "....#" ".##.#" "#..##" "#...#" "#...#" ".####"},
    {'e', "....." "....." ".###." "#...#" "#####" "#...." ".###."},
    {'f', "..##." ".#..#" ".#..." "###.." ".#..." ".#..." ".#..."},
    {'g', "....." "....." ".####" "#...#" "#...#" "#...#" ".####" "....#" ".###."},
    {'h', "#...." "#...." "#.##." "##..#" "#...#" "#...#" "#...#"},
    {'i', "..#.." "....." ".##.." "..#.." "..#.." "..#.." ".###."},
    {'j', "...#." "....." "..##." "...#." "...#." "...#." "...#." "#..#." ".##.."},
    {'k', "#...." "#...." "#..#." "#.#.." "##..." "#.#.." "#..#."},
    {'l', ".##.." "..#.." "..#.." "..#.." "..#.." "..#.." ".###."},
    {'m', "....." "....." "##.#." "#.#.#" "#.#.#" "#...#" "#...#"},
    {'n', "....." "....." "#.##." "##..#" "#...#" "#...#" "#...#"},
    {'o', "....." "....." ".###." "#...#" "#...#" "#...#" ".###."},
    {'p', "....." "....." "####." "#...#" "#...#" "#...#" "####." "#...." "#...."},
    {'q', "....." "....." ".####" "#...#" "#...#" "#...#" ".####" "....#" "....#"},
    {'r', "....." "....." "#.##." "##..#" "#...." "#...." "#...."},
    {'s', "....." "....." ".###." "#...." ".###." "....#" "####."},
    {'t', ".#..." ".#..." "###.." ".#..." ".#..." ".#..#" "..##."},
    {'u', "....." "....." "#...#" "#...#" "#...#" "#..##" ".##.#"},
    {'v', "....." "....." "#...#" "#...#" "#...#" ".#.#." "..#.."},
    {'w', "....." "....." "#...#" "#...#" "#.#.#" "#.#.#" ".#.#."},
    {'x', "....." "....." "#...#" ".#.#." "..#.." ".#.#." "#...#"},
    {'y', "....." "....." "#...#" "#...#" "#...#" "#...#" ".####" "....#" ".###."},
    {'z', "....." "....." "#####" "...#." "..#.." ".#..." "#####"},
};
// clang-format on

constexpr std::array<Bitmap, 128> MakeFont() {
    std::array<Bitmap, 128> font{};
    for (Bitmap& b : font) {
        b.width = kGlyphWidth;
        b.height = kGlyphHeight;
    }
    for (const GlyphArt& g : kFontArt) font[static_cast<unsigned char>(g.c)] = ParseBitmap(g.rows, kGlyphWidth);
    for (Bitmap& b : font) b.height = kGlyphHeight;
    return font;
}

constexpr std::array<Bitmap, 128> kFont = MakeFont();

// Every glyph is whole rows of five; a slip in the table above would shift the rows after it.
constexpr bool FontArtIsWhole() {
    for (const GlyphArt& g : kFontArt)
        if (g.rows.size() % kGlyphWidth != 0 || g.rows.size() / kGlyphWidth > kGlyphHeight) return false;
    return true;
}
static_assert(FontArtIsWhole());

// A tile's own colours, whatever the board: an ivory face in a lighter rim, a bamboo edge.
constexpr Color kTileFace = Rgb(248, 242, 226);
constexpr Color kTileRim = Rgb(226, 214, 190);
constexpr Color kTileEdge = Rgb(196, 158, 108);

int Channel(Color c, int shift) { return static_cast<int>((c >> shift) & 0xFFu); }

Color Lerp(Color a, Color b, int num, int den) {
    if (den <= 0) return a;
    Color out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = Channel(a, shift), cb = Channel(b, shift);
        const int v = ca + ((cb - ca) * num) / den;
        out |= static_cast<Color>(std::clamp(v, 0, 255)) << shift;
    }
    return out;
}

bool InRoundedBox(const Rect& r, int radius, int x, int y) {
    if (!r.Contains(x, y)) return false;
    const int rad = std::min({radius, r.w / 2, r.h / 2});
    if (rad <= 0) return true;
    // Distance from the nearest corner circle's centre, in half pixels to sample pixel centres.
    const int left = r.x + rad, right = r.x + r.w - 1 - rad;
    const int top = r.y + rad, bottom = r.y + r.h - 1 - rad;
    const int cx = x < left ? left : (x > right ? right : x);
    const int cy = y < top ? top : (y > bottom ? bottom : y);
    const long long dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= static_cast<long long>(rad) * rad + rad / 2;
}

bool InEllipse(const Rect& r, int x, int y) {
    if (!r.Contains(x, y)) return false;
    // Pixel centres against the ellipse inscribed in the box, in doubled coordinates.
    const long long w = r.w, h = r.h;
    const long long dx = 2LL * (x - r.x) + 1 - w, dy = 2LL * (y - r.y) + 1 - h;
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

}  // namespace

const Bitmap& Glyph(char c) {
    const auto i = static_cast<unsigned char>(c);
    return kFont[i < 128 ? i : static_cast<unsigned char>(' ')];
}

int TextWidth(std::string_view text, int scale) {
    if (text.empty()) return 0;
    return (static_cast<int>(text.size()) * kAdvance - 1) * scale;
}

namespace {

bool InText(const Rect& box, std::string_view text, int scale, int x, int y) {
    if (!box.Contains(x, y)) return false;
    const int col = (x - box.x) / scale, row = (y - box.y) / scale;
    const auto index = static_cast<std::size_t>(col / kAdvance);
    return index < text.size() && Glyph(text[index]).On(col % kAdvance, row);
}

bool PaintTile(const Shape& s, int x, int y, Color& c) {
    const bool small = s.scale == 0;
    const TileParts t = PartsOfTile(s.inner, small);
    const int cx = t.face.x + t.face.w / 2, cy = t.face.y + t.face.h / 2;
    const Rect digit{cx - TextWidth(s.text, 2) / 2, cy - 6 - TextHeight(2) / 2, TextWidth(s.text, 2), kGlyphHeight * 2};
    const Rect pip = small ? Rect{cx - 3, cy - 3, 6, 6} : Rect{cx - 4, cy + 8, 9, 9};
    if ((!small && InText(digit, s.text, 2, x, y)) || InEllipse(pip, x, y)) {
        c = s.color;
    } else if (InRoundedBox({t.face.x + 2, t.face.y + 2, t.face.w - 4, t.face.h - 4}, 4, x, y)) {
        c = kTileFace;
    } else if (InRoundedBox(t.face, 5, x, y)) {
        c = kTileRim;
    } else if (InRoundedBox(t.edge, 5, x, y)) {
        c = kTileEdge;
    } else if (InRoundedBox(t.shadow, 5, x, y)) {
        c = s.color2;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool Shape::Paint(int x, int y, Color& c) const {
    bool on = false;
    switch (kind) {
        case Kind::Box: on = true; break;
        case Kind::Gradient:
            c = Lerp(color, color2, y - box.y, box.h - 1);
            return true;
        case Kind::Round: on = InRoundedBox(box, radius, x, y); break;
        case Kind::Disc: on = InEllipse(box, x, y); break;
        case Kind::Text: on = InText(box, text, scale, x, y); break;
        case Kind::Sprite: on = sprite && sprite->On((x - box.x) / scale, (y - box.y) / scale); break;
        case Kind::Tile: return PaintTile(*this, x, y, c);
    }
    if (on) c = color;
    return on;
}

Color Scene::PixelAt(int x, int y) const {
    Color c = 0;
    for (auto it = shapes_.rbegin(); it != shapes_.rend(); ++it)
        if (it->box.Contains(x, y) && it->Paint(x, y, c)) return c;
    return 0;
}

namespace {

// The columns of row y inside a rounded box, as InRoundedBox decides them: the shape is the
// same mirrored left to right, so the first column inside from the left gives both ends.
bool RoundSpan(const Rect& r, int radius, int y, int& first, int& last) {
    const int rad = std::min({radius, r.w / 2, r.h / 2});
    int x = r.x;
    const int stop = r.x + std::max(rad, 0);
    while (x <= stop && !InRoundedBox(r, radius, x, y)) ++x;
    if (x > stop) return false;
    first = x;
    last = r.x + r.w - 1 - (x - r.x);
    return first <= last;
}

// The same for the ellipse in a box: the widest |dx| (in doubled coordinates) that InEllipse
// accepts on row y, found with a square root and made exact with whole numbers.
bool DiscSpan(const Rect& r, int y, int& first, int& last) {
    const long long w = r.w, h = r.h;
    const long long dy = 2LL * (y - r.y) + 1 - h;
    const long long room = w * w * h * h - dy * dy * w * w;  // dx * dx * h * h must not exceed it
    if (room < 0) return false;
    long long k = static_cast<long long>(std::sqrt(static_cast<double>(room) / static_cast<double>(h * h)));
    while (k > 0 && k * k * h * h > room) --k;
    while ((k + 1) * (k + 1) * h * h <= room) ++k;
    // dx = 2 (x - r.x) + 1 - w lies in [-k, k]: 2 (x - r.x) in [w - 1 - k, w - 1 + k], where
    // w - 1 - k >= -1 (k is at most w) and w - 1 + k >= 0.
    const long long lo = w - 1 - k, hi = w - 1 + k;
    first = r.x + static_cast<int>(lo < 0 ? 0 : (lo + 1) / 2);
    last = r.x + static_cast<int>(hi / 2);
    first = std::max(first, r.x);
    last = std::min(last, r.x + r.w - 1);
    return first <= last;
}

void FillSpan(Color* row, int first, int last, const Rect& clip, Color c) {
    first = std::max(first, clip.x);
    last = std::min(last, clip.x + clip.w - 1);
    if (first <= last) std::fill_n(row + first, last - first + 1, c);
}

void RenderRound(Color* row, const Rect& box, int radius, int y, const Rect& clip, Color c) {
    int first = 0, last = 0;
    if (y >= box.y && y < box.y + box.h && RoundSpan(box, radius, y, first, last)) FillSpan(row, first, last, clip, c);
}

void RenderDisc(Color* row, const Rect& box, int y, const Rect& clip, Color c) {
    int first = 0, last = 0;
    if (y >= box.y && y < box.y + box.h && DiscSpan(box, y, first, last)) FillSpan(row, first, last, clip, c);
}

// A tile, layer by layer from the shadow up, as PaintTile reads it from the top down.
void RenderTile(const Shape& s, Color* row, int y, const Rect& clip) {
    const bool small = s.scale == 0;
    const TileParts t = PartsOfTile(s.inner, small);
    const int cx = t.face.x + t.face.w / 2, cy = t.face.y + t.face.h / 2;
    RenderRound(row, t.shadow, 5, y, clip, s.color2);
    RenderRound(row, t.edge, 5, y, clip, kTileEdge);
    RenderRound(row, t.face, 5, y, clip, kTileRim);
    RenderRound(row, {t.face.x + 2, t.face.y + 2, t.face.w - 4, t.face.h - 4}, 4, y, clip, kTileFace);
    RenderDisc(row, small ? Rect{cx - 3, cy - 3, 6, 6} : Rect{cx - 4, cy + 8, 9, 9}, y, clip, s.color);
    if (small) return;
    const Rect digit{cx - TextWidth(s.text, 2) / 2, cy - 6 - TextHeight(2) / 2, TextWidth(s.text, 2), kGlyphHeight * 2};
    if (y < digit.y || y >= digit.y + digit.h) return;
    const Rect span = Intersection(digit, clip);
    for (int x = span.x; x < span.x + span.w; ++x)
        if (InText(digit, s.text, 2, x, y)) row[x] = s.color;
}

}  // namespace

void Scene::Render(std::span<Color> pixels, const Rect& clip) const {
    const int rows = static_cast<int>(std::min<std::size_t>(pixels.size() / kPageWidth, kPageHeight));
    const Rect area = Intersection(clip, {0, 0, kPageWidth, rows});
    if (area.w <= 0 || area.h <= 0) return;
    for (int y = area.y; y < area.y + area.h; ++y)
        std::fill_n(pixels.begin() + y * kPageWidth + area.x, area.w, Color{0});
    for (const Shape& s : shapes_) {
        const Rect r = Intersection(s.box, area);
        for (int y = r.y; y < r.y + r.h; ++y) {
            Color* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * kPageWidth;
            Color c = s.color;
            switch (s.kind) {
                case Kind::Box:
                case Kind::Gradient:
                    s.Paint(r.x, y, c);
                    std::fill_n(row + r.x, r.w, c);
                    break;
                case Kind::Round: RenderRound(row, s.box, s.radius, y, r, c); break;
                case Kind::Disc: RenderDisc(row, s.box, y, r, c); break;
                case Kind::Tile: RenderTile(s, row, y, r); break;
                case Kind::Text:
                case Kind::Sprite:
                    for (int x = r.x; x < r.x + r.w; ++x)
                        if (s.Paint(x, y, c)) row[x] = c;
                    break;
            }
        }
    }
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

Rect Intersection(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

std::vector<Rect> ChangedAreas(const Scene& a, const Scene& b) {
    const auto& x = a.Shapes();
    const auto& y = b.Shapes();
    // Walk both lists together; where they part, skip on the side whose next shape comes back
    // sooner on the other. The shapes matched form a common subsequence in the same order, so
    // every pixel outside the skipped shapes has the same topmost shape in both.
    constexpr std::size_t kLookAhead = 64;
    std::vector<Rect> areas;
    std::size_t i = 0, j = 0;
    while (i < x.size() || j < y.size()) {
        if (i < x.size() && j < y.size() && x[i] == y[j]) {
            ++i;
            ++j;
            continue;
        }
        std::size_t skipX = kLookAhead + 1, skipY = kLookAhead + 1;
        for (std::size_t k = 1; k <= kLookAhead && j < y.size() && i + k < x.size(); ++k)
            if (x[i + k] == y[j]) {
                skipX = k;
                break;
            }
        for (std::size_t k = 1; k <= kLookAhead && i < x.size() && j + k < y.size(); ++k)
            if (y[j + k] == x[i]) {
                skipY = k;
                break;
            }
        if (j >= y.size() || (i < x.size() && skipX <= skipY && skipX <= kLookAhead)) {
            for (std::size_t k = 0; k < std::min(skipX, x.size() - i); ++k) areas.push_back(x[i + k].box);
            i += std::min(skipX, x.size() - i);
        } else if (i >= x.size() || skipY <= kLookAhead) {
            for (std::size_t k = 0; k < std::min(skipY, y.size() - j); ++k) areas.push_back(y[j + k].box);
            j += std::min(skipY, y.size() - j);
        } else {
            // Neither comes back soon: both are changed.
            areas.push_back(x[i++].box);
            areas.push_back(y[j++].box);
        }
    }
    return Merged(std::move(areas));
}

std::vector<Rect> Merged(std::vector<Rect> rects) {
    const Rect page{0, 0, kPageWidth, kPageHeight};
    std::vector<Rect> out;
    for (const Rect& r : rects) {
        const Rect on = Intersection(r, page);
        if (on.w > 0) out.push_back(on);
    }
    auto touch = [](const Rect& a, const Rect& b) {
        return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t m = 0; m < out.size() && !joined; ++m)
            for (std::size_t n = m + 1; n < out.size() && !joined; ++n)
                if (touch(out[m], out[n])) {
                    out[m] = Union(out[m], out[n]);
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(n));
                    joined = true;
                }
    }
    return out;
}

void Painter::Add(Shape s) {
    if (s.box.w > 0 && s.box.h > 0) shapes_.push_back(std::move(s));
}

void Painter::Round(Rect r, int radius, Color c) {
    Shape s = Basic(Kind::Round, r, c);
    s.radius = radius;
    Add(std::move(s));
}

void Painter::Gradient(Rect r, Color top, Color bottom) {
    Shape s = Basic(Kind::Gradient, r, top);
    s.color2 = bottom;
    Add(std::move(s));
}

void Painter::Text(int x, int y, std::string_view text, int scale, Color c) {
    Shape s = Basic(Kind::Text, {x, y, TextWidth(text, scale), kGlyphHeight * scale}, c);
    s.scale = scale;
    s.text = std::string(text);
    Add(std::move(s));
}

void Painter::CentredText(int cx, int cy, std::string_view text, int scale, Color c) {
    Text(cx - TextWidth(text, scale) / 2, cy - TextHeight(scale) / 2, text, scale, c);
}

void Painter::ShadowedText(int cx, int cy, std::string_view text, int scale, Color c, Color shadow, int drop) {
    CentredText(cx + drop, cy + drop, text, scale, shadow);
    CentredText(cx, cy, text, scale, c);
}

void Painter::Sprite(int x, int y, const Bitmap& b, int scale, Color c) {
    Shape s = Basic(Kind::Sprite, {x, y, b.width * scale, b.height * scale}, c);
    s.scale = scale;
    s.sprite = &b;
    Add(std::move(s));
}

void Painter::Tile(Rect face, char digit, Color suit, Color shadow, bool small) {
    Shape s = Basic(Kind::Tile, PartsOfTile(face, small).extent, suit);
    s.inner = face;
    s.color2 = shadow;
    s.scale = small ? 0 : 1;
    s.text = std::string(1, digit);
    Add(std::move(s));
}

void Painter::CentredSprite(int cx, int cy, const Bitmap& b, int scale, Color c) {
    Sprite(cx - b.width * scale / 2, cy - b.height * scale / 2, b, scale, c);
}

Color Mix(Color a, Color b, int percentOfB) { return Lerp(a, b, percentOfB, 100); }

}  // namespace practice::art
