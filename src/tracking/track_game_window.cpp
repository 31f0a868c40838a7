#include "tracking/track_game_window.h"

#include "base/window_state.h"
#include "engine/capture.h"
#include "input/input.h"

namespace tdm {

Rect MonitorOf(const std::vector<Rect>& monitors, const Rect& r) {
    Rect best = monitors.empty() ? Rect{} : monitors.front();
    std::int64_t bestArea = 0;
    for (const Rect& monitor : monitors) {
        const Rect common = Intersect(monitor, r);
        const std::int64_t area = static_cast<std::int64_t>(common.Width()) * common.Height();
        if (area > bestArea) {
            best = monitor;
            bestArea = area;
        }
    }
    return best;
}

bool TrackGameWindow(WindowState& m) {
    Platform& p = m.platform;
    m.PageArea = 0;
    m.GameBrowser = 0;

    WindowHandle browser = 0;
    for (const char* title : kGameWindowTitles) {
        browser = p.FindTopLevelWindow(title);
        if (browser != 0) break;
    }
    if (browser == 0) {
        ShowCondition(m, kGameNotFoundText);
        return false;
    }
    if (p.IsMinimized(browser)) {
        ShowCondition(m, kGameMinimizedText);
        return false;
    }
    const WindowHandle page = p.FindChildWindow(browser, kPageAreaClass);
    if (page == 0) {
        ShowCondition(m, kNoChildText);
        return false;
    }

    const Rect outer = p.WindowRect(browser);
    const Rect area = p.WindowRect(page);
    const std::int32_t dw = area.Width() - kGameWidth;
    const std::int32_t dh = area.Height() - kGameHeight;
    if (dw != 0 || dh != 0) {
        // A resize is a request to the browser's thread: ask first, with a bound, whether it
        // answers at all, so that a hung browser never holds up Pause, Ctrl or closing.
        if (!p.WindowResponds(browser)) {
            ShowCondition(m, kNotRespondingText);
            return false;
        }
        const Rect monitor = MonitorOf(p.MonitorRects(), outer);
        if (outer.Width() - dw > monitor.Width() || outer.Height() - dh > monitor.Height()) {
            // The window manager would cut the browser down to the monitor: the page would
            // never reach its size.
            ShowCondition(m, kScreenTooSmallText);
            return false;
        }
        SetStatus(m, kResizingText);
        WaitFor(m, kResizeWait);
        // Issued even when a Pause came during the first wait.
        p.ResizeWindow(browser, outer.Width() - dw, outer.Height() - dh);
        WaitFor(m, kResizeWait);
        return false;
    }

    m.GameOriginX = area.left;
    m.GameOriginY = area.top;

    const std::vector<Rect> monitors = p.MonitorRects();
    for (const Point corner :
         {Point{0, 0}, Point{kGameWidth - 1, 0}, Point{kGameWidth - 1, kGameHeight - 1}, Point{0, kGameHeight - 1}}) {
        if (!OnAnyMonitor(monitors, Point{area.left + corner.x, area.top + corner.y})) {
            ShowCondition(m, kOffScreenText);
            return false;
        }
    }

    bool covered = false;
    for (const Point& corner : kCornerTestPoints) {
        const Point at = m.ScreenPoint(corner.x, corner.y);
        if (p.WindowAtPoint(at) != page) covered = true;  // all four are asked before judging
    }
    if (covered) {
        // A browser that stopped answering is shown by the system as a stand-in window over
        // it: say what is really wrong.
        ShowCondition(m, p.WindowResponds(browser) ? kCornerHiddenText : kNotRespondingText);
        return false;
    }
    m.PageArea = page;
    m.GameBrowser = browser;
    return true;
}

}  // namespace tdm
