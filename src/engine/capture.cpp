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

bool CaptureGameArea(WindowState& m) {
    FitBackBufferToScreen(m);
    const Rect area = CaptureArea(Point{m.track.GameOriginX, m.track.GameOriginY}, m.track.PageDpi, m.platform.BackBufferArea());
    // A page wholly off every monitor has nothing to copy; its probes all read -1.
    return area.Empty() || m.platform.CaptureToBackBuffer(area);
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
