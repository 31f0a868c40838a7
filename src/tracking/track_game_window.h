#pragma once

#include <array>
#include <span>
#include <vector>

#include "input/input.h"
#include "platform/platform.h"

namespace tdm {
struct WindowState;

// The game's browser window titles, tried in this order.
inline constexpr std::array<const char*, 4> kGameWindowTitles{
    "Mahjong Tandelmir | Free Online Mahjong Game | Pogo - Google Chrome",
    "Mahjong Tandelmir | Free Online Mahjong Game | Pogo - Torch",
    "undefined - Google Chrome",
    "undefined - Torch",
};
inline constexpr const char* kPageAreaClass = "Chrome_RenderWidgetHostHWND";
// Offsets from the game origin that must show the page area itself.
inline constexpr std::array<Point, 4> kCornerTestPoints{{{1, 1}, {798, 1}, {798, 598}, {1, 598}}};
inline constexpr std::int32_t kResizeWait = 500;

inline constexpr const char* kGameNotFoundText = "Game not found";
inline constexpr const char* kGameMinimizedText = "Game minimized";
inline constexpr const char* kNoChildText = "No child found";
inline constexpr const char* kResizingText = "Resizing browser";
inline constexpr const char* kScreenTooSmallText = "Screen too small";
inline constexpr const char* kOffScreenText = "Page off screen";
inline constexpr const char* kCornerHiddenText = "Corner hidden";

// Everything of the page the auto reads or clicks, from the page's top-left corner: every probe
// point, the click rectangle of every button, every tile point of both levels and the corner
// test points. The page's unused edges are not in it.
std::span<const Rect> UsedPageRects();

// The scale of the monitor that holds the game's browser, as its DPI (96 before one is found).
std::int32_t MonitorPageDpi(WindowState& m);

// Start-up: no game origin is known yet.
void ForgetGameOrigin(WindowState& m);
// A tick's end: its page area and browser no longer stand; a click outside a ready tick goes
// nowhere.
void LeaveGameWindow(WindowState& m);

// Finds the browser, sizes its page area to 848 x 600, checks the corners and sets the game
// origin. True when the tick may play.
bool TrackGameWindow(WindowState& m);
}  // namespace tdm
