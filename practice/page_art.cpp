#include "page_art.h"

#include <algorithm>
#include <array>
#include <string>

namespace practice {
namespace {

using art::Bitmap;
using art::Mix;
using art::Painter;
using art::ParseBitmap;

// Colours of the decorations. Where a probe's own colour is drawn (a button's body under its
// probe), it is drawn only on the screens that show that probe; everything else keeps clear of
// the probe colours (page_art_test checks every probe point of every screen).
constexpr Color kCream = Rgb(245, 238, 220);  // light text and faces: well off white
constexpr Color kInk = Rgb(52, 36, 32);
constexpr Color kShadow = Rgb(24, 18, 28);
constexpr Color kButtonOrange = Rgb(244, 152, 42);
constexpr Color kButtonGreen = Rgb(58, 166, 82);
constexpr Color kButtonInk = Rgb(72, 36, 12);

constexpr std::array<Color, 3> kSuits{Rgb(196, 48, 48), Rgb(36, 128, 70), Rgb(40, 70, 160)};

// clang-format off
constexpr Bitmap kStar = ParseBitmap(
    ".......#......."
    ".......#......."
    "......###......"
    "......###......"
    ".....#####....."
    "###############"
    ".#############."
    "..###########.."
    "...#########..."
    "...#########..."
    "..#####.#####.."
    "..####...####.."
    ".####.....####."
    ".###.......###."
    ".#...........#.", 15);
constexpr Bitmap kPadlock = ParseBitmap(
    "..#####.."
    ".##...##."
    ".#.....#."
    ".#.....#."
    "#########"
    "#########"
    "####.####"
    "####.####"
    "#########"
    "#########", 9);
constexpr Bitmap kHeart = ParseBitmap(
    ".##...##."
    "####.####"
    "#########"
    "#########"
    ".#######."
    "..#####.."
    "...###..."
    "....#....", 9);
constexpr Bitmap kUndoArrow = ParseBitmap(
    "..#........"
    ".##........"
    "##########."
    ".##.......#"
    "..#.......#"
    "..........#"
    "..........#"
    "...#######.", 11);
constexpr Bitmap kChevron = ParseBitmap(
    "....##."
    "...##.."
    "..##..."
    ".##...."
    "##....."
    ".##...."
    "..##..."
    "...##.."
    "....##.", 7);
// clang-format on

// Every probe point of the game's screens and dialogs: scattered decorations keep away from them.
std::vector<Point> ProbePoints() {
    using namespace layout;
    std::vector<Point> points;
    for (const Probe& p :
         {kCollectionSign, kCollectionButtonSign, kTaskListCloseSign, kStarMark, kLevelOneMark, kPlayScreenTop,
          kPlayScreenButton, kLevelTop, kLevelBottom, kUndoBadgeGreen, kUndoBadgeWhite, kUndoWarning, kWinBanner,
          kWinStar, kWinBackButton, kLossLeft, kLossRight, kLossRetryButton})
        points.push_back(p.at);
    for (const layout::DialogLook& d : kDialogs) {
        points.push_back(d.first.at);
        points.push_back(d.second.at);
    }
    return points;
}

bool NearAnyProbe(const Rect& r, int margin) {
    static const std::vector<Point> points = ProbePoints();
    return std::any_of(points.begin(), points.end(), [&](const Point& p) {
        return p.x >= r.x - margin && p.x < r.x + r.w + margin && p.y >= r.y - margin && p.y < r.y + r.h + margin;
    });
}

Rect Shift(const Rect& r, int dx, int dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }

// A raised button exactly over its click rectangle, with its caption.
void Button(Painter& p, const Rect& r, Color body, const char* caption, int scale, Color ink) {
    p.Round(Shift(r, 2, 3), 5, kShadow);
    p.Round(r, 5, body);
    p.Box({r.x + 4, r.y + 2, r.w - 8, 1}, Mix(body, kCream, 45));
    const int textHeight = art::TextHeight(scale);
    p.Text(r.x + (r.w - art::TextWidth(caption, scale)) / 2, r.y + (r.h - textHeight + 1) / 2, caption, scale, ink);
}

// Bits of confetti over the page, the same every time, none near a probe point.
const std::vector<art::Shape>& Confetti() {
    static const std::vector<art::Shape> pieces = [] {
        constexpr std::array<Color, 5> colours{Rgb(236, 92, 140), Rgb(120, 200, 250), Rgb(250, 170, 60),
                                               Rgb(150, 230, 140), Rgb(200, 150, 250)};
        const Rect area{20, 20, kPageWidth - 40, kPageHeight - 40};
        std::uint32_t seed = 12345;
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
        };
        Painter p;
        for (int i = 0; i < 90; ++i) {
            const Rect piece{area.x + next(area.w), area.y + next(area.h), 5 + next(6), 5 + next(6)};
            const Color c = colours[static_cast<std::size_t>(i) % colours.size()];
            if (NearAnyProbe(piece, 6)) continue;
            if (i % 2) {
                p.Disc(piece, c);
            } else {
                p.Box(piece, c);
            }
        }
        return p.Done().Shapes();
    }();
    return pieces;
}

// ---------------------------------------------------------------------------------------------
// One tile: a shadow, the tile's edge, an ivory face with a number and a suit pip; the tiles
// go two by two, as pairs of the same face.

void Tile(Painter& p, Point at, int index, int layer, Color felt, bool small) {
    const int w = small ? 17 : 34, h = small ? 21 : 42;
    const Color suit = kSuits[static_cast<std::size_t>(index / 2 + layer) % kSuits.size()];
    p.Tile({at.x - w / 2, at.y - h / 2, w, h}, static_cast<char>('1' + (index / 2) % 9), suit, Mix(felt, kShadow, 45),
           small);
}

struct Felt {
    Color top;
    Color bottom;
};
Felt FeltOf(int level) {
    if (level == 4) return {Rgb(64, 76, 142), Rgb(34, 42, 96)};
    return {Rgb(46, 128, 86), Rgb(24, 88, 58)};
}

// The level's tiles that are still there, the rows further down lying over the rows above.
void Board(Painter& p, int level, std::uint64_t gone, int layer, Color felt, bool small, Point origin, int divisor) {
    const auto tiles = layout::TilePoints(level);
    std::vector<std::size_t> order(tiles.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return tiles[a].y != tiles[b].y ? tiles[a].y < tiles[b].y : tiles[a].x < tiles[b].x;
    });
    for (std::size_t i : order) {
        if ((gone >> i) & 1u) continue;
        const Point at{origin.x + tiles[i].x / divisor, origin.y + tiles[i].y / divisor};
        Tile(p, at, static_cast<int>(i), layer, felt, small);
    }
}

int TilesLeft(int level, std::uint64_t gone) {
    int left = 0;
    for (std::size_t i = 0; i < layout::TilePoints(level).size(); ++i) left += ((gone >> i) & 1u) == 0;
    return left;
}

// ---------------------------------------------------------------------------------------------
// The screens.

void LevelCollection(Painter& p, const Look& look) {
    using namespace layout;
    p.Gradient({0, 0, kPageWidth, kPageHeight}, Rgb(255, 231, 178), Rgb(246, 188, 128));
    // Hills along the bottom.
    p.Disc({-160, 420, 700, 420}, Rgb(152, 204, 122));
    p.Disc({330, 452, 700, 380}, Rgb(128, 184, 108));
    p.Text(24, 18, "Level Collection", 3, Rgb(112, 52, 36));
    p.Text(26, 50, "Mahjong Tandelmir", 1, Rgb(150, 92, 60));

    // The sign in the top-right corner.
    p.Round({642, 28, 116, 38}, 10, kShadow);
    p.Round({640, 26, 116, 38}, 10, kCollectionSign.color);
    p.Text(668, 31, "Tandelmir", 1, kCream);
    p.Text(678, 53, "levels", 1, kCream);

    // The daily star: done (light) or still to do (purple).
    if (look.starMark) {
        p.CentredSprite(kStarMark.at.x, kStarMark.at.y, kStar, 2, kStarMark.color);
    } else {
        p.CentredSprite(kStarMark.at.x, kStarMark.at.y, kStar, 2, Rgb(148, 96, 206));
    }
    p.Text(288, 58, look.starMark ? "Daily star: done" : "Daily star: to do", 1, Rgb(112, 52, 36));

    // The row of levels: a card each, its button, and its marks below.
    constexpr std::array<int, 4> centres{198, 309, 420, 532};
    constexpr std::array<const char*, 4> numbers{"1", "2", "3", "4"};
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const int cx = centres[i];
        const Rect card{cx - 48, 98, 96, 128};
        p.Round(Shift(card, 4, 5), 12, Rgb(196, 132, 88));
        p.Round(card, 12, Rgb(255, 246, 232));
        const Rect button{cx - 12, 131, 24, 24};
        p.Disc(Shift(button, 1, 2), Rgb(40, 92, 48));
        p.Disc(button, kButtonGreen);
        p.CentredText(cx, 143, numbers[i], 2, kCream);
        p.CentredText(cx, 172, std::string("Level ") + numbers[i], 1, Rgb(112, 52, 36));
        for (int s = -1; s <= 1; ++s) p.CentredSprite(cx + s * 18, 200, kStar, 1, Rgb(242, 176, 40));
    }
    // Level 1's mark: a ribbon on its button when unlocked, a padlock while locked.
    if (look.levelOneMark) {
        p.Disc({kLevelOneMark.at.x - 7, kLevelOneMark.at.y - 7, 15, 15}, kLevelOneMark.color);
    } else {
        p.CentredSprite(kLevelOneMark.at.x, kLevelOneMark.at.y + 2, kPadlock, 2, Rgb(112, 112, 120));
    }
    p.CentredText(424, 300, "Pick a level", 2, Rgb(112, 52, 36));

    if (look.collectionButton) {
        const Rect r = kCollectionButton;
        p.Round(Shift(r, 2, 3), 6, kShadow);
        p.Round(r, 6, kCollectionButtonSign.color);
        for (int dy : {7, 17})
            for (int dx : {7, 17}) p.Box({r.x + dx, r.y + dy, 7, 7}, kCream);
        const char* label = "Level Collection";
        const int w = art::TextWidth(label, 1);
        p.Round({r.x - w - 18, r.y + 8, w + 12, 15}, 7, Rgb(255, 246, 232));
        p.Text(r.x - w - 12, r.y + 12, label, 1, Rgb(112, 52, 36));
    }
    if (look.taskList) {
        const Rect panel{566, 72, 194, 150};
        p.Round(Shift(panel, 5, 6), 10, Rgb(196, 132, 88));
        p.Round(panel, 10, Rgb(255, 248, 236));
        p.Text(580, 84, "Tasks", 2, Rgb(112, 52, 36));
        p.Text(582, 116, "Win level 1", 1, kInk);
        p.Text(582, 134, "Win level 4", 1, kInk);
        p.Text(582, 152, "Take 500 tiles", 1, kInk);
        p.Text(582, 170, "Visit daily", 1, kInk);
        const Rect close = kTaskListClose;
        p.Round(close, 4, kTaskListCloseSign.color);
        p.Text(close.x + 6, close.y + 3, "x", 1, kCream);
    }
}

void PlayScreen(Painter& p, const Look& look) {
    using namespace layout;
    const Felt felt = FeltOf(look.level);
    p.Gradient({0, 0, kPageWidth, kPageHeight}, felt.top, felt.bottom);
    const Rect panel{150, 110, 540, 412};
    p.Round(Shift(panel, 6, 8), 16, kShadow);
    p.Round(panel, 16, Rgb(250, 242, 226));
    // The header in the wood of the level's frame, with its corner button.
    p.Round({panel.x, panel.y, panel.w, 52}, 16, kPlayScreenTop.color);
    p.Box({panel.x, panel.y + 30, panel.w, 22}, kPlayScreenTop.color);
    const std::string title = "Level " + std::to_string(look.level);
    p.CentredText(panel.x + panel.w / 2, panel.y + 26, title, 3, kCream);
    p.Disc({kPlayScreenTop.at.x - 10, kPlayScreenTop.at.y - 10, 21, 21}, Mix(kPlayScreenTop.color, kInk, 40));
    // The board to come, small.
    const Rect preview{196, 178, 452, 236};
    p.Round(preview, 10, felt.top);
    // Half size, the boards' middle on the preview's middle.
    Board(p, look.level, 0, 0, felt.top, true, {213, 153}, 2);
    const int tiles = static_cast<int>(TilePoints(look.level).size());
    p.CentredText(424, 440, std::to_string(tiles) + " tiles: clear the board", 2, kInk);
    Button(p, kPlayButton, kPlayScreenButton.color, "Play", 2, kCream);
}

void Level(Painter& p, const Look& look) {
    using namespace layout;
    const Felt felt = FeltOf(look.level);
    p.Gradient({0, 0, kPageWidth, kPageHeight}, felt.top, felt.bottom);
    // The top bar: the level's name, the green gem, the tiles still on the board.
    p.Box({0, 0, kPageWidth, 56}, Rgb(58, 42, 36));
    p.Box({0, 56, kPageWidth, 3}, Rgb(34, 24, 20));
    p.Text(34, 16, "Level " + std::to_string(look.level), 3, kCream);
    p.Disc({kLevelTop.at.x - 10, kLevelTop.at.y - 10, 21, 21}, Rgb(20, 96, 30));
    p.Disc({kLevelTop.at.x - 8, kLevelTop.at.y - 8, 17, 17}, kLevelTop.color);
    const int left = TilesLeft(look.level, look.tilesGone);
    p.Text(560, 20, "Tiles left " + std::to_string(left), 2, kCream);

    Board(p, look.level, look.tilesGone, look.layer, felt.bottom, false, {0, 0}, 1);

    // The bottom bar: the menu button and Undo.
    p.Box({0, 520, kPageWidth, 80}, Rgb(70, 50, 44));
    p.Box({0, 520, kPageWidth, 3}, Rgb(40, 28, 24));
    p.Disc({kLevelBottom.at.x - 14, kLevelBottom.at.y - 14, 29, 29}, kLevelBottom.color);
    p.Text(166, 548, "Menu", 1, kCream);
    const Rect undo = kUndoButton;
    const bool badge = look.undo == UndoState::Badge || look.undo == UndoState::Both;
    p.Round(Shift(undo, 2, 3), 5, kShadow);
    if (badge) {
        p.Round(undo, 5, kUndoBadgeGreen.color);
        p.Sprite(undo.x + 8, undo.y + 6, kUndoArrow, 1, kUndoBadgeWhite.color);
        p.Text(undo.x + 2, undo.y + 22, "Undo", 1, kUndoBadgeWhite.color);
        p.Text(252, 548, "Stuck: press Undo", 1, kCream);
    } else {
        p.Round(undo, 5, Rgb(64, 86, 98));
        p.Sprite(undo.x + 8, undo.y + 6, kUndoArrow, 1, kCream);
        p.Text(undo.x + 2, undo.y + 22, "Undo", 1, kCream);
    }
    if (look.undo == UndoState::Warning || look.undo == UndoState::Both) {
        const Point at = kUndoWarning.at;
        p.Disc({at.x - 19, at.y - 19, 39, 39}, Rgb(120, 20, 16));
        p.Disc({at.x - 17, at.y - 17, 35, 35}, kUndoWarning.color);
        p.CentredText(at.x, at.y + 30, "No moves", 1, kCream);
    }
}

void WinScreen(Painter& p, const Look& look) {
    using namespace layout;
    p.Gradient({0, 0, kPageWidth, kPageHeight}, Rgb(82, 46, 124), Rgb(30, 18, 60));
    if (!look.resultButton) {
        // The fanfare: confetti until the Back button comes.
        p.Append(Confetti());
        p.CentredText(424, 548, "Well played!", 2, kCream);
    }
    p.ShadowedText(424, 140, "You Win!", 7, Rgb(255, 196, 60), Rgb(120, 52, 16), 4);
    p.Round({180, 258, 490, 36}, 8, Rgb(172, 112, 8));
    p.Round({180, 255, 490, 36}, 8, kWinBanner.color);
    p.CentredText(320, 273, "Board cleared", 2, Rgb(110, 60, 10));
    p.CentredSprite(kWinStar.at.x, kWinStar.at.y, kStar, 4, kWinStar.color);
    p.CentredText(424, 350, "Level " + std::to_string(look.level) + " won", 2, kCream);
    if (look.resultButton) Button(p, kBackButton, kWinBackButton.color, "Back", 2, kCream);
}

void LossScreen(Painter& p, const Look& look) {
    using namespace layout;
    p.Gradient({0, 0, kPageWidth, kPageHeight}, Rgb(66, 78, 102), Rgb(28, 34, 48));
    p.ShadowedText(424, 140, "Nice Try!", 7, Rgb(176, 214, 240), Rgb(20, 24, 36), 4);
    for (const Probe* balloon : {&kLossLeft, &kLossRight}) {
        const Point at = balloon->at;
        p.Box({at.x, at.y + 24, 1, 50}, Rgb(180, 184, 196));
        p.Disc({at.x - 20, at.y - 26, 41, 52}, balloon->color);
        p.Disc({at.x - 12, at.y - 18, 8, 10}, Rgb(170, 220, 252));
    }
    p.CentredText(424, 400, "No more moves on level " + std::to_string(look.level), 2, kCream);
    if (look.resultButton) {
        Button(p, kRetryButton, kLossRetryButton.color, "Retry", 1, kCream);
    } else {
        p.CentredText(482, 514, "...", 1, kCream);
    }
}

void BackArrow(Painter& p) {
    const auto& arrow = layout::LookOf(DialogKind::BackArrow);
    p.Round({4, 12, 36, 26}, 11, kShadow);
    p.Round({3, 10, 36, 26}, 11, arrow.first.color);
    p.Sprite(arrow.second.at.x - 3, arrow.second.at.y - 4, kChevron, 1, arrow.second.color);
    p.Box({arrow.second.at.x + 3, arrow.second.at.y, 9, 2}, arrow.second.color);
}

void BackArrowPage(Painter& p) {
    p.Gradient({0, 0, kPageWidth, kPageHeight}, Rgb(226, 232, 242), Rgb(190, 200, 218));
    p.Box({0, 0, kPageWidth, 48}, Rgb(64, 70, 92));
    p.Text(48, 18, "back", 2, kCream);
    p.Text(330, 16, "More games", 3, kCream);
    constexpr std::array<const char*, 3> games{"Solitaire", "Word find", "Bubbles"};
    for (std::size_t i = 0; i < games.size(); ++i) {
        const Rect card{80 + static_cast<int>(i) * 240, 120, 200, 260};
        p.Round(Shift(card, 4, 6), 14, Rgb(150, 160, 182));
        p.Round(card, 14, Rgb(244, 244, 236));
        p.Round({card.x + 16, card.y + 16, card.w - 32, 150}, 10, Mix(Rgb(120, 140, 200), Rgb(230, 120, 90), 40 * static_cast<int>(i)));
        p.CentredText(card.x + card.w / 2, card.y + 200, games[i], 2, kInk);
    }
    p.CentredText(424, 440, "The mahjong game is one click back", 2, Rgb(64, 70, 92));
    BackArrow(p);
}

// ---------------------------------------------------------------------------------------------
// Dialogs.

struct BlueDialog {
    DialogKind kind;
    const char* title;
    const char* message;
    const char* caption;
};
constexpr std::array<BlueDialog, 9> kBlueDialogs{{
    {DialogKind::ContinueGame, "Welcome back!", "Your last game is waiting.", "Continue Game"},
    {DialogKind::Okay458, "Daily bonus", "You found a hint!", "Okay!"},
    {DialogKind::Okay483, "New badge", "Tile taker: 100 tiles.", "Okay!"},
    {DialogKind::Okay496, "Good to know", "Matching tiles vanish.", "Okay!"},
    {DialogKind::Okay478, "Streak", "Three wins in a row!", "Okay!"},
    {DialogKind::Okay490, "Tip", "Free tiles have a side open.", "Okay!"},
    {DialogKind::Okay464, "Gift", "A friend sent a gem.", "Okay!"},
    {DialogKind::Continue, "Paused", "Take your time.", "Continue"},
    {DialogKind::Okay, "Saved", "Progress saved.", "Okay"},
}};

// A blue panel: its body holds the first probe point above the button, its lower band the
// second one below it. Both are drawn a shade off the probe colours; the patches mark the points.
void DrawBlueDialog(Painter& p, const layout::DialogLook& d, const BlueDialog& text, bool alternative) {
    const Color body = alternative ? Rgb(106, 174, 244) : Rgb(36, 126, 200);
    const Color band = alternative ? Rgb(78, 144, 234) : Rgb(76, 80, 194);
    const Color top = alternative ? Rgb(88, 156, 232) : Rgb(28, 104, 176);
    const Rect b = d.button;
    const int centre = b.x + b.w / 2;
    const int width = std::max(300, art::TextWidth(text.message, 1) + 60);
    const int left = std::min(centre - width / 2, d.first.at.x - 60);
    const int panelTop = d.first.at.y - 64;
    const int bandTop = b.y + b.h + 4;
    const int bottom = d.second.at.y + 12;
    const Rect panel{left, panelTop, width, bottom - panelTop};
    p.Round(Shift(panel, 7, 8), 14, kShadow);
    p.Round(panel, 14, band);
    p.Round({panel.x, panel.y, panel.w, bandTop - panel.y}, 14, body);
    p.Box({panel.x, bandTop - 14, panel.w, 14}, body);
    p.Round({panel.x, panel.y, panel.w, 30}, 14, top);
    p.Box({panel.x, panel.y + 16, panel.w, 14}, top);
    p.CentredText(panel.x + panel.w / 2, panel.y + 15, text.title, 2, kCream);
    p.CentredText(panel.x + panel.w / 2, panel.y + 42, text.message, 1, kCream);
    Button(p, b, kButtonOrange, text.caption, 1, kButtonInk);
}

void DrawPlayDialog(Painter& p, const layout::DialogLook& d) {
    const Rect panel{200, 178, 450, 306};
    p.Round(Shift(panel, 7, 8), 16, kShadow);
    p.Round(panel, 16, Rgb(250, 240, 226));
    p.Round({panel.x, panel.y, panel.w, 38}, 16, d.first.color);
    p.Box({panel.x, panel.y + 20, panel.w, 18}, d.first.color);
    p.CentredText(panel.x + panel.w / 2, panel.y + 19, "A new round", 2, kCream);
    // The level's medal, in the game's deep red.
    const Point m = d.second.at;
    p.Disc({m.x - 34, m.y - 34, 69, 69}, Rgb(236, 180, 70));
    p.Disc({m.x - 29, m.y - 29, 59, 59}, d.second.color);
    p.Text(430, 318, "Ready for the", 2, kInk);
    p.Text(430, 338, "next board?", 2, kInk);
    Button(p, d.button, kButtonGreen, "Play", 3, kCream);
}

void DrawKeepTryingDialog(Painter& p, const layout::DialogLook& d) {
    const Rect panel{300, 228, 300, 270};
    p.Round(Shift(panel, 7, 8), 16, kShadow);
    p.Round(panel, 16, Rgb(250, 240, 226));
    p.CentredText(panel.x + panel.w / 2, 246, "Out of moves", 2, kInk);
    // A lime ribbon through the first probe point, a heart on the second.
    p.Box({panel.x, d.first.at.y - 13, panel.w, 24}, d.first.color);
    p.Text(410, d.first.at.y - 4, "So close!", 1, Rgb(40, 80, 20));
    p.CentredSprite(d.second.at.x, d.second.at.y, kHeart, 3, d.second.color);
    p.CentredText(panel.x + panel.w / 2, 350, "Shuffle the tiles", 2, kInk);
    p.CentredText(panel.x + panel.w / 2, 372, "and keep going?", 2, kInk);
    Button(p, d.button, kButtonOrange, "Keep Trying", 1, kButtonInk);
}

void Dialog(Painter& p, DialogKind kind, bool alternative) {
    const layout::DialogLook& d = layout::LookOf(kind);
    if (kind == DialogKind::BackArrow) return BackArrow(p);
    if (kind == DialogKind::Play) return DrawPlayDialog(p, d);
    if (kind == DialogKind::KeepTrying) return DrawKeepTryingDialog(p, d);
    for (const BlueDialog& text : kBlueDialogs)
        if (text.kind == kind) return DrawBlueDialog(p, d, text, alternative);
}

}  // namespace

art::Scene DrawPage(const Look& look) {
    Painter p;
    switch (look.screen) {
        case Screen::LevelCollection: LevelCollection(p, look); break;
        case Screen::PlayScreen: PlayScreen(p, look); break;
        case Screen::Level: Level(p, look); break;
        case Screen::Win: WinScreen(p, look); break;
        case Screen::Loss: LossScreen(p, look); break;
        case Screen::BackArrowPage: BackArrowPage(p); break;
    }
    if (look.dialog) Dialog(p, *look.dialog, look.alternativeBlue);
    return p.Done();
}

}  // namespace practice
