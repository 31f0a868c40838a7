// The game page as the auto sees it: the screens, the colours at their probe points, the
// rectangles that take a click and the tile points of the two levels. All coordinates are page
// pixels from the page's top-left corner, x to the right, y downwards, on an 848 x 600 page.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace practice {

constexpr int kPageWidth = 848;
constexpr int kPageHeight = 600;

// 0x00BBGGRR: red in the low byte, as a screen pixel read returns it.
using Color = std::uint32_t;

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color{r} | Color{g} << 8 | Color{b} << 16;
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFFu); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFFu); }

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Left, top, width, height; holds the columns x .. x + w - 1 and the rows y .. y + h - 1.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// How a browser draws the page: at its monitor's DPI / 96 times its zoom. The zooms 33 and 67
// are the browser's thirds. A screen pixel of the page area shows the page pixel under its
// centre.
struct PageScale {
    long long num = 1;
    long long den = 1;
    static constexpr PageScale Of(int dpi, int zoomPercent) {
        if (zoomPercent == 33) return PageScale{dpi, 96 * 3};
        if (zoomPercent == 67) return PageScale{2LL * dpi, 96 * 3};
        return PageScale{static_cast<long long>(dpi) * zoomPercent, 96 * 100};
    }
    // The page pixel at a screen offset from the page area's corner (negative offsets too).
    constexpr int ToPage(int screen) const {
        const long long a = (2LL * screen + 1) * den, b = 2 * num;
        return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
    }
    // A page length on the screen, rounded.
    constexpr int ToScreen(int length) const { return static_cast<int>((length * num + den / 2) / den); }
    constexpr bool Natural() const { return num == den; }
};

struct Probe {
    Point at;
    Color color = 0;
};

enum class Screen {
    LevelCollection,
    PlayScreen,     // a level's page with its Play button
    Level,          // a level being played
    Win,            // "You Win!"; its Back button shows after the fanfare
    Loss,           // "Nice Try!"; its Retry button shows after a while
    BackArrowPage,  // a side page whose only way out is the "< back <" arrow
};

// The dialogs that can pop up over any screen, in the order the auto looks for them.
enum class DialogKind {
    ContinueGame,
    Okay458,
    Okay483,
    Okay496,
    Okay478,
    Okay490,
    Okay464,
    BackArrow,
    Continue,
    Okay,
    Play,
    KeepTrying,
};
constexpr int kDialogKindCount = 12;

// What blocks a running level until Undo is pressed: the green Undo badge (two marks), the red
// warning mark, or both.
enum class UndoState { None, Badge, Warning, Both };

namespace layout {

// A grey that no probe colour is near, even with the widest tolerance.
inline constexpr Color kBackground = Rgb(128, 128, 128);
// The second look of every blue dialog: each of their probes also reads right in this colour.
inline constexpr Color kAlternativeBlue = Rgb(91, 160, 253);
// Each probe point is the centre of a 5 x 5 square of its exact colour.
inline constexpr int kPatchRadius = 2;
// A click this many pixels or fewer from a tile point, in x and in y, takes the tile.
inline constexpr int kTileReach = 3;

// Level collection.
inline constexpr Probe kCollectionSign{{699, 47}, Rgb(93, 69, 214)};
inline constexpr Probe kCollectionButtonSign{{622, 560}, Rgb(103, 75, 74)};
inline constexpr Probe kTaskListCloseSign{{739, 86}, Rgb(103, 75, 74)};
inline constexpr Probe kStarMark{{266, 62}, Rgb(255, 250, 196)};       // missing: "Purple star"
inline constexpr Probe kLevelOneMark{{185, 127}, Rgb(251, 196, 145)};  // missing: "Unlock Level 1"
inline constexpr Rect kCollectionButton{622, 543, 30, 30};
inline constexpr Rect kTaskListClose{731, 78, 17, 17};
inline constexpr Rect kLevelOneButton{186, 131, 24, 24};
inline constexpr Rect kLevelFourButton{520, 131, 24, 24};

// A level's Play screen.
inline constexpr Probe kPlayScreenTop{{644, 137}, Rgb(103, 75, 74)};
inline constexpr Probe kPlayScreenButton{{406, 483}, Rgb(75, 62, 62)};
inline constexpr Rect kPlayButton{369, 481, 62, 19};

// A running level.
inline constexpr Probe kLevelTop{{203, 29}, Rgb(0, 217, 13)};
inline constexpr Probe kLevelBottom{{144, 552}, Rgb(103, 75, 74)};
inline constexpr Probe kUndoBadgeGreen{{233, 543}, Rgb(0, 190, 122)};
inline constexpr Probe kUndoBadgeWhite{{227, 536}, Rgb(255, 255, 255)};
inline constexpr Probe kUndoWarning{{755, 302}, Rgb(255, 44, 34)};
inline constexpr Rect kUndoButton{219, 526, 27, 34};

// "You Win!" and its Back button.
inline constexpr Probe kWinBanner{{252, 274}, Rgb(255, 210, 0)};
inline constexpr Probe kWinStar{{440, 250}, Rgb(255, 222, 83)};
inline constexpr Probe kWinBackButton{{285, 537}, Rgb(75, 62, 62)};
inline constexpr Rect kBackButton{273, 531, 92, 32};

// "Nice Try!" and its Retry button.
inline constexpr Probe kLossLeft{{251, 266}, Rgb(93, 188, 255)};
inline constexpr Probe kLossRight{{553, 300}, Rgb(93, 188, 255)};
inline constexpr Probe kLossRetryButton{{470, 519}, Rgb(75, 62, 62)};
inline constexpr Rect kRetryButton{458, 509, 48, 12};

struct DialogLook {
    DialogKind kind;
    std::string_view key;   // its name in a scenario
    std::string_view name;  // its name in the click log
    Probe first;
    Probe second;
    bool blue;  // both probes may show the alternative blue instead
    Rect button;
};

inline constexpr Color kDialogBlue = Rgb(47, 146, 216);
inline constexpr Color kDialogRed = Rgb(90, 95, 211);

// Indexed by DialogKind.
// clang-format off
inline constexpr std::array<DialogLook, kDialogKindCount> kDialogs{{
    {DialogKind::ContinueGame, "continue-game", "Continue Game",
     {{400, 128}, Rgb(46, 145, 216)}, {{400, 175}, kDialogRed}, true, {356, 144, 127, 15}},
    {DialogKind::Okay458, "okay-458", "Okay! (458)",
     {{400, 458}, kDialogBlue}, {{400, 505}, kDialogRed}, true, {398, 474, 51, 16}},
    {DialogKind::Okay483, "okay-483", "Okay! (483)",
     {{400, 483}, kDialogBlue}, {{400, 530}, kDialogRed}, true, {398, 499, 51, 16}},
    {DialogKind::Okay496, "okay-496", "Okay! (496)",
     {{400, 496}, kDialogBlue}, {{400, 543}, kDialogRed}, true, {398, 512, 51, 16}},
    {DialogKind::Okay478, "okay-478", "Okay! (478)",
     {{400, 478}, kDialogBlue}, {{400, 525}, kDialogRed}, true, {398, 494, 51, 16}},
    {DialogKind::Okay490, "okay-490", "Okay! (490)",
     {{400, 490}, kDialogBlue}, {{400, 537}, kDialogRed}, true, {398, 506, 51, 16}},
    {DialogKind::Okay464, "okay-464", "Okay! (464)",
     {{400, 464}, kDialogBlue}, {{400, 511}, kDialogRed}, true, {398, 480, 51, 16}},
    {DialogKind::BackArrow, "back-arrow", "< back <",
     {{12, 25}, Rgb(39, 87, 165)}, {{20, 25}, Rgb(255, 255, 255)}, false, {21, 19, 14, 14}},
    {DialogKind::Continue, "continue", "Continue",
     {{400, 380}, kDialogBlue}, {{400, 414}, kDialogRed}, true, {390, 391, 69, 12}},
    {DialogKind::Okay, "okay", "Okay",
     {{400, 367}, Rgb(47, 145, 216)}, {{400, 401}, Rgb(89, 96, 211)}, true, {406, 378, 36, 12}},
    {DialogKind::Play, "play", "Play (dialog)",
     {{224, 193}, Rgb(217, 88, 38)}, {{354, 333}, Rgb(162, 27, 23)}, false, {350, 433, 103, 35}},
    {DialogKind::KeepTrying, "keep-trying", "Keep Trying",
     {{354, 283}, Rgb(185, 240, 68)}, {{383, 297}, Rgb(226, 73, 73)}, false, {424, 465, 115, 17}},
}};
// clang-format on

constexpr const DialogLook& LookOf(DialogKind kind) { return kDialogs[static_cast<std::size_t>(kind)]; }

// Level "1": 26 tiles, in the order the board lists them.
// clang-format off
inline constexpr std::array<Point, 26> kLevelOneTiles{{
    {287, 162}, {328, 162}, {367, 162}, {447, 162}, {487, 162}, {527, 162},
    {316, 214}, {359, 214}, {477, 214}, {519, 214},
    {300, 261}, {338, 261}, {496, 261}, {539, 261},
    {318, 312}, {358, 312}, {477, 312}, {516, 312},
    {339, 360}, {377, 360}, {417, 360}, {458, 360}, {498, 360},
    {378, 408}, {418, 408}, {459, 408},
}};
// clang-format on

// Level "4": 60 tiles; the first 32 are the four side columns, row by row.
// clang-format off
inline constexpr std::array<Point, 60> kLevelFourTiles{{
    {158, 114}, {198, 114}, {638, 114}, {678, 114},
    {158, 163}, {198, 163}, {638, 163}, {678, 163},
    {158, 214}, {198, 214}, {638, 214}, {678, 214},
    {158, 263}, {198, 263}, {638, 263}, {678, 263},
    {158, 310}, {198, 310}, {638, 310}, {678, 310},
    {158, 359}, {198, 359}, {638, 359}, {678, 359},
    {158, 407}, {198, 407}, {638, 407}, {678, 407},
    {158, 456}, {198, 456}, {638, 456}, {678, 456},
    {508, 114}, {548, 114}, {378, 163}, {438, 163},
    {498, 163}, {538, 163}, {398, 212}, {438, 212},
    {478, 212}, {338, 261}, {378, 261}, {418, 261},
    {458, 261}, {498, 261}, {298, 285}, {398, 310},
    {438, 310}, {478, 310}, {278, 333}, {276, 383},
    {298, 432}, {336, 456}, {378, 358}, {438, 358},
    {498, 358}, {538, 358}, {518, 407}, {558, 407},
}};
// clang-format on

// The tile points of level 1 or 4; empty for any other number.
constexpr std::span<const Point> TilePoints(int level) {
    if (level == 1) return kLevelOneTiles;
    if (level == 4) return kLevelFourTiles;
    return {};
}

}  // namespace layout
}  // namespace practice
