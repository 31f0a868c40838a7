#include "engine/capture.h"

#include <algorithm>
#include <cstdlib>

#include "base/window_state.h"
#include "engine/detectors.h"
#include "engine/navigation.h"
#include "platform/monitors.h"

namespace tdm {

void FitBackBufferToScreen(WindowState& m) {
    m.capture.Monitors = m.platform.MonitorRects();
    const Rect all = VirtualScreen(m.capture.Monitors);
    if (m.platform.BackBufferArea() != all) m.platform.SetBackBufferArea(all);
}

Rect ProbeArea() {
    // Worked out once from the tables themselves, so a probe added to either is always copied.
    static const Rect area = [] {
        Rect r{kGameWidth, kGameHeight, 0, 0};
        auto add = [&r](const Probe& p) {
            r.left = std::min(r.left, p.dx);
            r.top = std::min(r.top, p.dy);
            r.right = std::max(r.right, p.dx + 1);
            r.bottom = std::max(r.bottom, p.dy + 1);
        };
        for (const Detector& d : DialogDetectors())
            for (std::int32_t i = 0; i < d.probeCount; ++i) add(d.probes[static_cast<std::size_t>(i)]);
        for (const Probe& p : kNavProbes) add(p);
        return r;
    }();
    return area;
}

Rect CaptureArea(Point origin, std::int32_t pageDpi, const Rect& bounds) {
    const Rect probes = PageRectToScreen(ProbeArea(), pageDpi);
    const Rect screen{origin.x + probes.left, origin.y + probes.top, origin.x + probes.right, origin.y + probes.bottom};
    return Intersect(screen, bounds);
}

std::vector<Rect> FewestCopies(std::vector<Rect> rects) {
    auto area = [](const Rect& r) { return static_cast<std::int64_t>(r.Width()) * r.Height(); };
    auto both = [](const Rect& a, const Rect& b) {
        return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
    };
    // Greedy: the pair whose one copy saves most, until no pair saves anything. A few dozen
    // probes, worked out once.
    for (;;) {
        std::int64_t best = 0;
        std::size_t bi = 0, bj = 0;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const std::int64_t saved = area(rects[i]) + area(rects[j]) + kPixelsPerCopy - area(both(rects[i], rects[j]));
                if (saved > best) best = saved, bi = i, bj = j;
            }
        if (best <= 0) return rects;
        rects[bi] = both(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

std::span<const Rect> ProbeRects() {
    static const std::vector<Rect> rects = [] {
        std::vector<Rect> r;
        auto add = [&r](const Probe& p) { r.push_back(Rect{p.dx, p.dy, p.dx + 1, p.dy + 1}); };
        for (const Detector& d : DialogDetectors())
            for (std::int32_t i = 0; i < d.probeCount; ++i) add(d.probes[static_cast<std::size_t>(i)]);
        for (const Probe& p : kNavProbes) add(p);
        return FewestCopies(std::move(r));
    }();
    return rects;
}

bool CaptureGameArea(WindowState& m) {
    FitBackBufferToScreen(m);
    const Rect bounds = m.platform.BackBufferArea();
    std::vector<Rect> areas;
    areas.reserve(ProbeRects().size());
    for (const Rect& r : ProbeRects()) {
        const Rect at = Intersect(m.ScreenRect(r), bounds);
        if (!at.Empty()) areas.push_back(at);
    }
    // A page wholly off every monitor has nothing to copy; its probes all read -1.
    return areas.empty() || m.platform.CapturePassAreas(areas);
}

void NoteScreenJudged(WindowState& m, bool known) {
    auto& seen = m.capture.Seen;
    ++seen.passes;
    seen.known = known;
    seen.page = m.track.PageArea;
    seen.pageDpi = m.track.PageDpi;
}

bool ColorNear(std::int32_t a, std::int32_t b, std::int16_t tolerance) {
    // Floor division on the signed value: -1 gives 255 in every channel, like white.
    auto channel = [](std::int32_t v, int shift) { return (v >> shift) & 255; };
    for (int shift : {16, 8, 0}) {
        if (std::abs(channel(a, shift) - channel(b, shift)) >= tolerance) return false;
    }
    return true;
}

std::int32_t ReadProbe(WindowState& m, std::int32_t dx, std::int32_t dy) {
    const Point p = m.ScreenPoint(dx, dy);
    // Between monitors of different sizes a copy gives black; no monitor there means -1.
    if (!OnAnyMonitor(m.capture.Monitors, p)) return -1;
    return m.platform.BackBufferPixel(p.x, p.y);
}

bool ProbeMatches(WindowState& m, const Probe& probe, std::int16_t tolerance) {
    const std::int32_t read = ReadProbe(m, probe.dx, probe.dy);
    const bool first = ColorNear(read, static_cast<std::int32_t>(probe.color), tolerance);
    if (!probe.hasAlternative) return first;
    const bool second = ColorNear(read, static_cast<std::int32_t>(probe.alternative), tolerance);
    return first || second;
}

}  // namespace tdm
