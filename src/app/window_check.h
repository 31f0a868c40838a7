// The window check: the main window kept where the user can reach it, on the window check
// timer, after a display change and when a drag ends.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tdm {
class MainWindow;

// The height of the window's title bar at 96 DPI, where the user grabs it (a tool window's small
// caption and its frame).
inline constexpr std::int32_t kTitleBarHeight = 20;
// After a display change, once a second (a display change may come with no message), and when a
// drag ends, never during one: a window whose title bar the user can no longer grab goes back to
// the top-right corner of the primary screen; one the auto put in that corner and the user has
// not moved since follows the corner to where it is now; one the user placed stays, partly off
// a monitor or across two.
void KeepWindowOnScreen(MainWindow& m);
// Puts the main window, `width` x `height`, in the top-right corner of `primary`, remembered as
// the auto's own place for it.
void PlaceInCorner(MainWindow& m, const Rect& primary, std::int32_t width, std::int32_t height);
}  // namespace tdm
