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

std::string Text(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Adds the person's latest moves to those since the hand was last still; whether they add up
// to more than the jitter of a mouse on a desk.
bool HandMovedFar(WindowState& m, const Platform::HandMoves& hand) {
    WindowState::PointerTrail& t = m.pointer;
    if (!hand.any) return false;
    const std::int32_t now = m.platform.TickCount();
    if (!t.handMoving || TickDiff(now, t.handAt) > kHandStillMs) t.handDx = t.handDy = 0;
    t.handDx += hand.dx;
    t.handDy += hand.dy;
    t.handMoving = true;
    t.handAt = now;
    return std::abs(t.handDx) > kTakeOverPx || std::abs(t.handDy) > kTakeOverPx;
}

void PauseByHand(WindowState& m) {
    if (m.run.PauseRun) m.run.PauseRun();
    // The pause leaves the hotkey timer to watch the hand until it is still.
    m.form.mnuStart.caption = kMousePausedCaption;
    m.form.TimerFor(kHotkeyTimer).enabled = true;
    m.pointer.handMoving = true;
    m.pointer.handAt = m.platform.TickCount();
    m.pointer.lastSeen = m.platform.ReadCursorPos();
}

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
    m.platform.TakeHandMoves();
    // A pointer that cannot be read now is learnt where the auto first rests it.
    const std::optional<Point> found = m.platform.ReadCursorPos();
    if (!found) return;
    m.pointer.rest = *found;
    m.pointer.found = *found;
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

namespace {

// `readSeen` gives the pointer's place: asked only when it is needed, for where the hand's own
// input is readable the place is only the log line's (under Wine a read is a server trip).
template <typename ReadSeen>
bool TakenOver(WindowState& m, ReadSeen&& readSeen) {
    if (IsStopped(m)) return false;
    // Read even with the option off, so that moves made then do not count once it is on.
    const Platform::HandMoves hand = m.platform.TakeHandMoves();
    if (!PauseOnMouseMove(m)) return false;
    if (hand.readable) {
        if (!HandMovedFar(m, hand)) return false;
        const std::optional<Point> seen = readSeen();
        LogLine(m, std::string(kMouseMovedText) + " by " + Text({m.pointer.handDx, m.pointer.handDy}) +
                       (seen ? " to " + Text(*seen) : std::string()));
    } else {
        // A pointer that cannot be read (a locked desktop) is no reading: nobody moved it.
        const std::optional<Point> seen = readSeen();
        if (!seen || LeftThereByTheAuto(m, *seen)) return false;
        LogLine(m, std::string(kMouseMovedText) + " from " + Text(m.pointer.rest) + " to " + Text(*seen));
    }
    PauseByHand(m);
    return true;
}

}  // namespace

bool TakenOverAt(WindowState& m, std::optional<Point> seen) {
    return TakenOver(m, [seen] { return seen; });
}

bool MouseTakenOver(WindowState& m) {
    return TakenOver(m, [&m] { return m.platform.ReadCursorPos(); });
}

bool WaitingForTheStillHand(const WindowState& m) { return m.form.mnuStart.caption == kMousePausedCaption; }

void WatchTheHand(WindowState& m) {
    WindowState::PointerTrail& t = m.pointer;
    const std::int32_t now = m.platform.TickCount();
    const Platform::HandMoves hand = m.platform.TakeHandMoves();
    if (hand.readable) {
        if (hand.any) t.handAt = now;
    } else if (const std::optional<Point> seen = m.platform.ReadCursorPos()) {
        if (t.lastSeen && !Near(*t.lastSeen, *seen)) t.handAt = now;
        if (!t.lastSeen || !Near(*t.lastSeen, *seen)) t.lastSeen = seen;
    }
    if (TickDiff(now, t.handAt) < kHandStillMs) return;
    t.handMoving = false;
    m.form.mnuStart.caption = kStartCaption;
    m.form.TimerFor(kHotkeyTimer).enabled = false;
}

}  // namespace tdm
