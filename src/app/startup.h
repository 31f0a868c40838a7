#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace tdm {
class MainWindow;

// Before the window is first shown: client area 128 x 32, top-right corner of the screen.
void WindowLoad(MainWindow& m);
// The height of the window's title bar at 96 DPI, where the user grabs it (a tool window's small
// caption and its frame).
inline constexpr std::int32_t kTitleBarHeight = 20;
// Whether the user can still grab the window: at least a quarter of its title bar's width lies
// on the monitors, on one or across several.
bool TitleBarReachable(const Rect& window, std::int32_t titleBarHeight, const std::vector<Rect>& monitors);
// After a display change, once a second (a display change may come with no message), and when a
// drag ends, never during one: a window whose title bar the user can no longer grab goes back to
// the top-right corner of the primary screen; one the auto put in that corner and the user has
// not moved since follows the corner to where it is now; one the user placed stays, partly off
// a monitor or across two.
void KeepWindowOnScreen(MainWindow& m);
// When it is shown: seed, settings, tile tables, back buffer, topmost, menus enabled.
void FirstActivation(MainWindow& m);
// Quit, closing the window, teardown: the program ends at once, nothing is saved.
void Shutdown(MainWindow& m);
}  // namespace tdm
