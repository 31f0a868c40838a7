#include "input/input.h"

#include <algorithm>

#include "base/random.h"
#include "base/ticks.h"
#include "base/window_state.h"
#include "input/take_over.h"
#include "platform/bench_marks.h"
#include "platform/monitors.h"

namespace tdm {

Pacing DrawPacing(std::uint8_t speed, RandomSource& random) {
    Pacing p;
    p.slowDown = static_cast<std::int16_t>(100 - speed);
    const std::int32_t base = 20 * p.slowDown;
    const double r = random.Next();
    p.pace = static_cast<std::int32_t>(r * base) + base / 2;
    return p;
}

std::int32_t SettleWait(std::int32_t pace) {
    std::int32_t half = pace / 2;
    if (pace % 2 != 0 && half % 2 != 0) half += 1;  // x.5 rounds to the even neighbour
    return half;
}

// Sleeps until a message or the deadline, pumps what woke it, re-reads the run state, never
// spinning. A sleep that ran out with no message leaves nothing to pump: under Wine every pump
// asks the window server, and a short wait's loop wakes a few times before the tick count moves.
// Inside a pass the hotkey timer is off (its ticks would wake every tile wait): the wait reads
// Ctrl itself when the timer would have, at the first turn of its loop from then on. Every turn
// reads it when due, the last before it returns too, so no click follows a missed read.
void LendHotkeyToWaits(WindowState& m, std::function<void()> hotkey, std::int32_t began) {
    m.input.HotkeyInWaits = std::move(hotkey);
    m.input.HotkeyReadAt = TickAdd(began, -kHotkeyPollMs);
}

void EndHotkeyLending(WindowState& m) { m.input.HotkeyInWaits = nullptr; }

void PumpUntil(WindowState& m, std::int32_t deadline, PumpEnd end) {
    // A wait that sleeps pumps only what wakes it: the sleep wakes at once for a message
    // already queued, and under Wine a pump with nothing to take is a trip to the server (it
    // was one a tile). A wait that ends without sleeping pumps once.
    bool slept = false;
    for (;;) {
        std::int32_t now = m.platform.TickCount();
        if (m.input.HotkeyInWaits && TickDiff(now, m.input.HotkeyReadAt) >= kHotkeyPollMs) {
            m.input.HotkeyReadAt = now;
            const auto hotkey = m.input.HotkeyInWaits;  // it may end the pass's lending of it
            hotkey();
            now = m.platform.TickCount();
        }
        std::int32_t left = TickDiff(deadline, now);
        if ((end == PumpEnd::OnPause && IsStopped(m)) || left <= 0) {
            if (!slept) m.platform.ProcessMessages();
            return;
        }
        // A long wait wakes for Ctrl; a short one (a tile's) is not cut, as its end reads Ctrl
        // before anything else happens.
        const std::int32_t untilHotkey = kHotkeyPollMs - TickDiff(now, m.input.HotkeyReadAt);
        if (m.input.HotkeyInWaits && left > untilHotkey + kHotkeySlackMs) left = untilHotkey;
        slept = true;
        if (m.platform.SleepUntilMessageOr(left)) m.platform.ProcessMessages();
    }
}

bool PointOnPage(WindowState& m, Point at) {
    const bench::Mark mark(bench::Site::Guard);
    Platform& p = m.platform;
    if (m.track.PageArea == 0) return false;
    if (p.WindowAtPoint(at) != m.track.PageArea) {
        // A browser closed meanwhile is not covered: the next tick says what became of it.
        if (!p.WindowRect(m.track.PageArea).Empty()) {
            ShowCondition(m, kPageCoveredText);
            m.report.NoteFault(kPageCoveredText, {m.PagePoint(at)});
        }
        return false;
    }
    // A page that moved since this tick measured it would take the click at the wrong spot.
    const Rect page = p.WindowRect(m.track.PageArea);
    return page.left == m.track.GameOriginX && page.top == m.track.GameOriginY;
}

bool BrowserAnswers(WindowState& m) {
    const bench::Mark mark(bench::Site::Answer);
    Platform& p = m.platform;
    const std::int32_t asked = p.TickCount();
    const bool answered = p.WindowResponds(m.track.GameBrowser);
    if (!answered || TickDiff(p.TickCount(), asked) > kSlowAnswerMs) {
        ShowCondition(m, kNotRespondingText);
        return false;
    }
    m.input.ClicksSinceAnswer = 0;
    return true;
}

bool ClickAt(WindowState& m, std::int32_t x, std::int32_t y, std::int32_t waitMs, const ClickSent& sent) {
    if (IsStopped(m)) return false;
    Platform& p = m.platform;
    // A browser that stopped answering keeps every click in its queue and plays them all when
    // it wakes, on whatever it shows then: it is asked, with a bound, before a pass's capture
    // and again after every fifth click.
    if (m.input.ClicksSinceAnswer >= kClicksPerAnswer && !BrowserAnswers(m)) return false;
    {
        const bench::Mark mark(bench::Site::Click);
        const Point at{x, y};
        // A pointer that cannot be read (a locked desktop) cannot be put back: no click.
        const std::optional<Point> found = p.ReadCursorPos();
        // The hand is looked for here anyway: a hand on the mouse has it, and no click follows.
        if (TakenOverAt(m, found) || !found) return false;
        const Point home = *found;
        MovePointer(m, at);
        // A point on no monitor (one turned off since the capture) leaves the cursor at a
        // monitor's edge, and a program that confines the pointer keeps it from the point: the
        // click would land on whatever lies there. A hand that moved the mouse since the move
        // took it over. The window under the point is asked last, with the pointer already
        // there, so that nothing but the press follows it: a window that came over the game,
        // or a page minimised or moved, since the capture does not get the click. The press
        // goes to the point checked, wherever a hand puts the pointer after the check.
        const std::optional<Point> reached = p.ReadCursorPos();
        if (reached != at) {
            if (reached && OnAnyMonitor(p.MonitorRects(), at) && TakenOverAt(m, reached)) return false;
            RestPointer(m, home);
            if (reached) ShowCondition(m, kPointerBlockedText);
            return false;
        }
        if (!PointOnPage(m, at)) {
            RestPointer(m, home);
            return false;
        }
        p.LeftClick(at);
        RestPointer(m, home);
    }
    m.report.NoteClickSent();
    ++m.input.ClicksSinceAnswer;
    if (sent) sent();
    PumpUntil(m, TickAdd(p.TickCount(), waitMs), PumpEnd::OnPause);
    return true;
}

void WaitFor(WindowState& m, std::int32_t ms) { PumpUntil(m, TickAdd(m.platform.TickCount(), ms), PumpEnd::OnPause); }

bool PressButton(WindowState& m, const Pacing& pacing, std::string_view statusText, const ClickRect& button,
                 std::int32_t extra, const ClickSent& sent) {
    // A window over the button is found before the button's name goes up: the status line
    // never names a click that cannot happen.
    const Rect box = m.ScreenRect(Rect{button.x0, button.y0, button.x0 + button.w, button.y0 + button.h});
    const std::int32_t left = box.left, top = box.top, w = box.Width(), h = box.Height();
    for (const Point at : {Point{left, top}, Point{left + w - 1, top}, Point{left, top + h - 1},
                           Point{left + w - 1, top + h - 1}, Point{left + w / 2, top + h / 2}}) {
        if (!PointOnPage(m, at)) return false;
    }
    SetStatus(m, statusText);
    WaitFor(m, SettleWait(pacing.pace));
    if (IsStopped(m)) return false;
    const double r1 = m.random.Next();
    const double r2 = m.random.Next();
    return ClickAt(m, left + static_cast<std::int32_t>(r1 * w), top + static_cast<std::int32_t>(r2 * h),
                   ButtonWait(pacing.pace, extra), sent);
}

void StandBy(WindowState& m, std::string_view statusText) {
    ShowStatusOnce(m, statusText);
    WaitFor(m, kStandByWait);
}

}  // namespace tdm
