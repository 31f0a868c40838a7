#include <algorithm>

#include "platform/monitors.h"

namespace tdm {

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.Empty()) return Rect{};
    return r;
}

Rect VirtualScreen(const std::vector<Rect>& monitors) {
    if (monitors.empty()) return Rect{};
    Rect all = monitors.front();
    for (const Rect& r : monitors) {
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    }
    return all;
}

bool OnAnyMonitor(const std::vector<Rect>& monitors, Point p) {
    for (const Rect& r : monitors)
        if (r.Contains(p)) return true;
    return false;
}

bool OnMonitors(const std::vector<Rect>& monitors, const Rect& r) {
    if (r.Width() == 1 && r.Height() == 1) return OnAnyMonitor(monitors, Point{r.left, r.top});  // most of them
    // Cut `r` at every monitor edge that crosses it: each piece then lies wholly on a monitor
    // or wholly off every one, and its top-left pixel tells which.
    std::vector<std::int32_t> xs{r.left}, ys{r.top};
    for (const Rect& monitor : monitors) {
        for (std::int32_t x : {monitor.left, monitor.right})
            if (x > r.left && x < r.right) xs.push_back(x);
        for (std::int32_t y : {monitor.top, monitor.bottom})
            if (y > r.top && y < r.bottom) ys.push_back(y);
    }
    for (std::int32_t x : xs)
        for (std::int32_t y : ys)
            if (!OnAnyMonitor(monitors, Point{x, y})) return false;
    return true;
}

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

bool TitleBarReachable(const Rect& window, std::int32_t titleBarHeight, const std::vector<Rect>& monitors) {
    const Rect bar{window.left, window.top, window.right, window.top + titleBarHeight};
    std::int64_t onMonitors = 0;
    for (const Rect& monitor : monitors) {
        // A sliver of the bar (a pixel or two at a monitor's bottom edge) cannot be grabbed:
        // only a part at least half the bar's height counts.
        const Rect part = Intersect(bar, monitor);
        if (!part.Empty() && part.Height() * 2 >= bar.Height()) onMonitors += part.Width();
    }
    // At least a quarter of its width, half its height: room enough to grab it.
    return !bar.Empty() && onMonitors * 4 >= bar.Width();
}

}  // namespace tdm
