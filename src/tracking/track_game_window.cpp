#include "tracking/track_game_window.h"

#include "app/main_window.h"
#include "engine/capture.h"
#include "input/input.h"

namespace tdm {

bool TrackGameWindow(MainWindow& m) {
    Platform& p = m.platform;
    m.PageArea = 0;

    WindowHandle browser = 0;
    for (const char* title : kGameWindowTitles) {
        browser = p.FindTopLevelWindow(title);
        if (browser != 0) break;
    }
    if (browser == 0) {
        ShowStatusOnce(m, "Game not found");
        return false;
    }
    if (p.IsMinimized(browser)) {
        ShowStatusOnce(m, "Game minimized");
        return false;
    }
    const WindowHandle page = p.FindChildWindow(browser, kPageAreaClass);
    if (page == 0) {
        ShowStatusOnce(m, "No child found");
        return false;
    }

    const Rect outer = p.WindowRect(browser);
    const Rect area = p.WindowRect(page);
    const std::int32_t dw = area.Width() - kGameWidth;
    const std::int32_t dh = area.Height() - kGameHeight;
    if (dw != 0 || dh != 0) {
        SetStatus(m, "Resizing browser");
        WaitFor(m, kResizeWait);
        // Issued even when a Pause came during the first wait.
        p.ResizeWindow(browser, outer.Width() - dw, outer.Height() - dh);
        WaitFor(m, kResizeWait);
        return false;
    }

    m.GameOriginX = area.left;
    m.GameOriginY = area.top;

    bool covered = false;
    for (const Point& corner : kCornerTestPoints) {
        const Point at{m.GameOriginX + corner.x, m.GameOriginY + corner.y};
        if (p.WindowAtPoint(at) != page) covered = true;  // all four are asked before judging
    }
    if (covered) {
        ShowStatusOnce(m, "Corner hidden");
        return false;
    }
    m.PageArea = page;
    return true;
}

}  // namespace tdm
