#include "tracking/track_game_window.h"

#include <algorithm>

#include "base/window_state.h"
#include "platform/bench_marks.h"
#include "engine/capture.h"
#include "engine/detectors.h"
#include "engine/navigation.h"
#include "engine/tile_tables.h"
#include "input/input.h"
#include "platform/monitors.h"

namespace tdm {

namespace {

Rect Pixel(std::int32_t dx, std::int32_t dy) { return Rect{dx, dy, dx + 1, dy + 1}; }
Rect Box(const ClickRect& c) { return Rect{c.x0, c.y0, c.x0 + c.w, c.y0 + c.h}; }

// The least rectangle that holds all of `rects`.
Rect Bounds(std::span<const Rect> rects) {
    Rect all = rects.front();
    for (const Rect& r : rects)
        all = Rect{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                   std::max(all.bottom, r.bottom)};
    return all;
}

// Whether everything the auto reads or clicks on the page at `origin` lies on a monitor.
bool UsedPartOnScreen(const WindowState& m, const std::vector<Rect>& monitors) {
    static const Rect bounds = Bounds(UsedPageRects());
    const Rect all = m.ScreenRect(bounds);
    for (const Rect& monitor : monitors)
        if (monitor.ContainsRect(all)) return true;  // the usual case: one look
    for (const Rect& r : UsedPageRects())
        if (!OnMonitors(monitors, m.ScreenRect(r))) return false;
    return true;
}

// Whether the monitor that holds most of the page can hold the browser with its page at `size`.
bool BrowserFits(const std::vector<Rect>& monitors, const Rect& outer, const Rect& page, Size size) {
    const Rect monitor = MonitorOf(monitors, page);
    return outer.Width() - page.Width() + size.width <= monitor.Width() &&
           outer.Height() - page.Height() + size.height <= monitor.Height();
}

// Unknown screens before the scale not yet seen is tried, and round trips between the two
// scales before the monitor's is kept: a page still loading must not make the browser jump.
constexpr std::uint32_t kUnknownBeforeOther = 3;
constexpr int kScaleTrials = 4;

// The scale to draw the page of `browser` at: the monitor's, unless the page showed itself at
// 100 % (a user who set the browser's zoom to undo the scaling), and the other way round.
std::int32_t ChoosePageDpi(WindowState& m, WindowHandle browser, WindowHandle page, std::int32_t monitorDpi) {
    auto& c = m.track.Scale;
    if (c.browser != browser || c.monitorDpi != monitorDpi) {
        // Another window, or the browser moved to a monitor with another scaling.
        c = WindowState::TrackState::ScaleChoice{browser, monitorDpi, monitorDpi};
        c.seenPasses = m.capture.Seen.passes;
    }
    const auto& seen = m.capture.Seen;
    if (seen.passes != c.seenPasses && seen.page == page && seen.pageDpi == c.pageDpi) {
        const std::uint32_t judged = seen.passes - c.seenPasses;
        c.seenPasses = seen.passes;
        if (seen.known) {
            c.unknown = 0;
            if (!c.confirmed && (monitorDpi != kNaturalDpi || c.pageDpi != kNaturalDpi))
                LogLine(m, "Page scale " + std::to_string(ScalePercent(c.pageDpi)) + " %");
            c.confirmed = true;
        } else if (!c.confirmed && monitorDpi != kNaturalDpi) {
            c.unknown += judged;
            if (c.unknown >= kUnknownBeforeOther && c.trials < kScaleTrials) {
                c.unknown = 0;
                ++c.trials;
                // The last trial ends on the monitor's scale, which then stays.
                c.pageDpi = c.pageDpi == monitorDpi ? kNaturalDpi : monitorDpi;
            }
        }
    }
    return c.pageDpi;
}

}  // namespace

std::int32_t MonitorPageDpi(WindowState& m) { return m.track.Scale.monitorDpi ? m.track.Scale.monitorDpi : kNaturalDpi; }

std::span<const Rect> UsedPageRects() {
    // Worked out once from the tables themselves, so a probe, button or tile added to any of
    // them is always judged.
    static const std::vector<Rect> rects = [] {
        std::vector<Rect> r;
        for (const Detector& d : DialogDetectors()) {
            for (std::int32_t i = 0; i < d.probeCount; ++i) {
                const Probe& probe = d.probes[static_cast<std::size_t>(i)];
                r.push_back(Pixel(probe.dx, probe.dy));
            }
            r.push_back(Box(d.click));
        }
        for (const Probe& probe : kNavProbes) r.push_back(Pixel(probe.dx, probe.dy));
        for (const NavButton& button : kNavButtons) r.push_back(Box(button.click));
        for (const Point& tile : kLevel1Tiles) r.push_back(Pixel(tile.x, tile.y));
        for (const Point& tile : kLevel4Tiles) r.push_back(Pixel(tile.x, tile.y));
        for (const Point& corner : kCornerTestPoints) r.push_back(Pixel(corner.x, corner.y));
        return r;
    }();
    return rects;
}

void ForgetGameOrigin(WindowState& m) { m.track.GameOriginX = -1; }

void LeaveGameWindow(WindowState& m) {
    m.track.PageArea = 0;
    m.track.GameBrowser = 0;
}

bool TrackGameWindow(WindowState& m) {
    Platform& p = m.platform;
    LeaveGameWindow(m);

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
    {
        const bench::Mark mark(bench::Site::Scale);
        m.track.PageDpi = ChoosePageDpi(m, browser, page, p.WindowDpi(page));
    }
    const Size size = PageSize(m.track.PageDpi);
    const std::int32_t dw = area.Width() - size.width;
    const std::int32_t dh = area.Height() - size.height;
    if (dw != 0 || dh != 0) {
        // A resize is a request to the browser's thread: ask first, with a bound, whether it
        // answers at all, so that a hung browser never holds up Pause, Ctrl or closing.
        if (!p.WindowResponds(browser)) {
            ShowCondition(m, kNotRespondingText);
            return false;
        }
        if (!BrowserFits(p.MonitorRects(), outer, area, size)) {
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

    m.track.GameOriginX = area.left;
    m.track.GameOriginY = area.top;

    const std::vector<Rect> monitors = p.MonitorRects();
    // Only what the auto reads or clicks must be on a monitor: an unused edge may hang over.
    if (!UsedPartOnScreen(m, monitors)) {
        // Moving the browser would not help where it cannot fit at all.
        ShowCondition(m, BrowserFits(monitors, outer, area, size) ? kOffScreenText : kScreenTooSmallText);
        return false;
    }

    std::vector<Point> hidden;
    for (const Point& corner : kCornerTestPoints) {
        const Point at = m.ScreenPoint(corner.x, corner.y);
        if (p.WindowAtPoint(at) != page) hidden.push_back(corner);  // all four are asked before judging
    }
    if (!hidden.empty()) {
        // A browser that stopped answering is shown by the system as a stand-in window over
        // it: say what is really wrong.
        const bool responds = p.WindowResponds(browser);
        ShowCondition(m, responds ? kCornerHiddenText : kNotRespondingText);
        if (responds) m.report.NoteFault(kCornerHiddenText, std::move(hidden));
        return false;
    }
    m.track.PageArea = page;
    m.track.GameBrowser = browser;
    return true;
}

}  // namespace tdm
