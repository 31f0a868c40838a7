#include "input/input.h"

#include "app/main_window.h"
#include "engine/random.h"
#include "platform/bench_marks.h"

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

std::int32_t TickAdd(std::int32_t tick, std::int32_t ms) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tick) + static_cast<std::uint32_t>(ms));
}

std::int32_t TickDiff(std::int32_t later, std::int32_t earlier) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

namespace {

// Pumps, re-reads the run state and sleeps until a message or the deadline, never spinning.
// A sleep that ran out with no message leaves nothing to pump: under Wine every pump asks the
// window server, and a short wait's loop wakes a few times before the tick count moves.
void PumpUntil(MainWindow& m, std::int32_t deadline) {
    m.platform.ProcessMessages();
    for (;;) {
        if (IsStopped(m)) return;
        const std::int32_t left = TickDiff(deadline, m.platform.TickCount());
        if (left <= 0) return;
        if (m.platform.SleepUntilMessageOr(left)) m.platform.ProcessMessages();
    }
}

}  // namespace

bool PointOnPage(MainWindow& m, Point at) {
    const bench::Mark mark(bench::Site::Guard);
    Platform& p = m.platform;
    if (m.PageArea == 0) return false;
    if (p.WindowAtPoint(at) != m.PageArea) {
        ShowCondition(m, kPageCoveredText);
        return false;
    }
    // A page that moved since this tick measured it would take the click at the wrong spot.
    const Rect page = p.WindowRect(m.PageArea);
    return page.left == m.GameOriginX && page.top == m.GameOriginY;
}

bool ClickAt(MainWindow& m, std::int32_t x, std::int32_t y, std::int32_t waitMs) {
    if (IsStopped(m)) return false;
    Platform& p = m.platform;
    // A window that came over the game while the pass waited must not get the click.
    if (!PointOnPage(m, Point{x, y})) return false;
    {
        const bench::Mark mark(bench::Site::Click);
        const Point home = p.CursorPos();
        p.SetCursorPos(Point{x, y});
        p.LeftClick();
        p.SetCursorPos(home);
    }
    PumpUntil(m, TickAdd(p.TickCount(), waitMs));
    return true;
}

void WaitFor(MainWindow& m, std::int32_t ms) { PumpUntil(m, TickAdd(m.platform.TickCount(), ms)); }

bool PressButton(MainWindow& m, const Pacing& pacing, std::string_view statusText, std::int32_t x0,
                 std::int32_t y0, std::int32_t w, std::int32_t h, std::int32_t extra) {
    // A window over the button is found before the button's name goes up: the status line
    // never names a click that cannot happen.
    const std::int32_t left = m.GameOriginX + x0, top = m.GameOriginY + y0;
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
            ButtonWait(pacing.pace, extra));
}

void StandBy(MainWindow& m, std::string_view statusText) {
    ShowStatusOnce(m, statusText);
    WaitFor(m, kStandByWait);
}

}  // namespace tdm
