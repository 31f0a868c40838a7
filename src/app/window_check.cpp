#include "app/window_check.h"

#include "app/main_window.h"
#include "platform/monitors.h"

namespace tdm {

void PlaceInCorner(MainWindow& m, const Rect& primary, std::int32_t width, std::int32_t height) {
    m.platform.PlaceMainWindow(Rect{primary.right - width, primary.top, primary.right, primary.top + height});
    const Rect placed = m.platform.MainWindowRect();
    m.PlacedAt = Point{placed.left, placed.top};
}

void KeepWindowOnScreen(MainWindow& m) {
    // A window the user is dragging is where the user's hand puts it; its place is looked at
    // when it is let go.
    if (m.MovingWindow) return;
    // Once a second paused or running: two calls, the window's rectangle and the monitors (the
    // primary first, so the screen's size needs no call of its own).
    Platform& p = m.platform;
    const Rect window = p.MainWindowRect();
    const std::vector<Rect> monitors = p.MonitorRects();
    if (monitors.empty()) return;
    const bool ours = m.PlacedAt == Point{window.left, window.top};
    const bool reachable = TitleBarReachable(window, p.ScaleToDpi(kTitleBarHeight), monitors);
    if (reachable && !ours) return;  // where the user put it, and the user can still grab it
    const Rect& primary = monitors.front();
    if (window.right == primary.right && window.top == primary.top) return;  // in the corner already
    // A tool window has no taskbar button: off every screen it could never be found again.
    PlaceInCorner(m, primary, window.Width(), window.Height());
    if (!reachable) LogLine(m, "Window moved back on screen");
}

}  // namespace tdm
