#include "input/take_over.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/night_log.h"
#include "base/ticks.h"
#include "base/window_state.h"
#include "settings/settings.h"

namespace tdm {

namespace {

bool Near(Point a, Point b) { return std::abs(a.x - b.x) <= kTakeOverPx && std::abs(a.y - b.y) <= kTakeOverPx; }

}  // namespace

void MovePointer(WindowState& m, Point to) {
    m.platform.SetCursorPos(to);
    WindowState::PointerTrail& t = m.pointer;
    t.warps[static_cast<std::size_t>(t.warpCount) % t.warps.size()] = to;
    ++t.warpCount;
}

void RestPointer(WindowState& m, Point at) {
    m.platform.SetCursorPos(at);
    // A hand that creeps a pixel at a time between two looks is still measured from where the
    // auto left the pointer, not from where it crept to.
    if (!m.pointer.known || !Near(m.pointer.rest, at)) m.pointer.rest = at;
    m.pointer.known = true;
}

void TakePointerAsFound(WindowState& m) {
    m.pointer = {};
    m.pointer.rest = m.platform.CursorPos();
    m.pointer.found = m.pointer.rest;
    m.pointer.known = true;
    m.pointer.monitors = m.platform.MonitorRects();
}

bool LeftThereByTheAuto(WindowState& m, Point seen) {
    WindowState::PointerTrail& t = m.pointer;
    if (!t.known || Near(t.rest, seen)) return true;
    // Where it was at the Start: a pointer the system would not let the auto move (under Wine,
    // while another X client holds the pointer) shows that place again a moment after each move.
    if (Near(t.found, seen)) return true;
    const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(t.warpCount), t.warps.size());
    for (std::size_t i = 0; i < kept; ++i) {
        if (!Near(t.warps[i], seen)) continue;
        // An earlier warp fed back: the pointer now rests there.
        t.rest = seen;
        return true;
    }
    // A display that went away took the pointer with it onto a monitor that is left, or the
    // monitors were arranged anew and the system put the pointer somewhere on them: the system
    // moved it, not a hand.
    std::vector<Rect> monitors = m.platform.MonitorRects();
    bool restOnAMonitor = false;
    for (const Rect& monitor : monitors) restOnAMonitor = restOnAMonitor || monitor.Contains(t.rest);
    if (restOnAMonitor && monitors == t.monitors) return false;
    t.rest = seen;
    t.monitors = std::move(monitors);
    return true;
}

bool TakenOverAt(WindowState& m, Point seen) {
    if (IsStopped(m) || !PauseOnMouseMove(m) || LeftThereByTheAuto(m, seen)) return false;
    const Point from = m.pointer.rest;
    LogLine(m, std::string(kMouseMovedText) + " from " + std::to_string(from.x) + "," + std::to_string(from.y) +
                   " to " + std::to_string(seen.x) + "," + std::to_string(seen.y));
    if (m.run.PauseRun) m.run.PauseRun();
    m.pointer.pausedAt = m.platform.TickCount();
    m.pointer.pausedByHand = true;
    return true;
}

bool StartIsTheHandsPause(WindowState& m) {
    const bool recent = m.pointer.pausedByHand && TickDiff(m.platform.TickCount(), m.pointer.pausedAt) < kReachForPauseMs;
    m.pointer.pausedByHand = false;
    return recent;
}

bool MouseTakenOver(WindowState& m) {
    if (IsStopped(m) || !PauseOnMouseMove(m)) return false;
    return TakenOverAt(m, m.platform.CursorPos());
}

}  // namespace tdm
