#pragma once

#include <array>

#include "platform/platform.h"

namespace tdm {
class MainWindow;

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

// Finds the browser, sizes its page area to 848 x 600, checks the corners and sets the game
// origin. True when the tick may play.
bool TrackGameWindow(MainWindow& m);
}  // namespace tdm
