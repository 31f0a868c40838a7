#include "engine/capture.h"

#include <cstdlib>

#include "app/main_window.h"

namespace tdm {

void FitBackBufferToScreen(MainWindow& m) {
    const Size screen = m.platform.ScreenSize();
    if (m.platform.BackBufferSize() != screen) m.platform.SetBackBufferSize(screen);
}

Rect CaptureArea(std::int32_t originX, std::int32_t originY, Size screen) {
    const Rect game{originX, originY, originX + kGameWidth, originY + kGameHeight};
    return Intersect(game, Rect{0, 0, screen.width, screen.height});
}

void CaptureGameArea(MainWindow& m) {
    FitBackBufferToScreen(m);
    const Rect area = CaptureArea(m.GameOriginX, m.GameOriginY, m.platform.BackBufferSize());
    if (!area.Empty()) m.platform.CaptureToBackBuffer(area);
}

bool ColorNear(std::int32_t a, std::int32_t b, std::int16_t tolerance) {
    // Floor division on the signed value: -1 gives 255 in every channel, like white.
    auto channel = [](std::int32_t v, int shift) { return (v >> shift) & 255; };
    for (int shift : {16, 8, 0}) {
        if (std::abs(channel(a, shift) - channel(b, shift)) >= tolerance) return false;
    }
    return true;
}

std::int32_t ReadProbe(MainWindow& m, std::int32_t dx, std::int32_t dy) {
    return m.platform.BackBufferPixel(m.GameOriginX + dx, m.GameOriginY + dy);
}

bool ProbeMatches(MainWindow& m, const Probe& probe, std::int16_t tolerance) {
    const std::int32_t read = ReadProbe(m, probe.dx, probe.dy);
    const bool first = ColorNear(read, static_cast<std::int32_t>(probe.color), tolerance);
    if (!probe.hasAlternative) return first;
    const bool second = ColorNear(read, static_cast<std::int32_t>(probe.alternative), tolerance);
    return first || second;
}

}  // namespace tdm
