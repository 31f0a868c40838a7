#include "app/play_timer.h"

#include <algorithm>

#include "app/main_window.h"
#include "app/run_control.h"
#include "base/random.h"
#include "engine/play_tick.h"
#include "input/input.h"
#include "report/stuck_report.h"
#include "input/take_over.h"
#include "settings/settings.h"
#include "tracking/snoozy.h"
#include "tracking/track_game_window.h"

namespace tdm {

// Where the first ready tick after a Start leaves the pointer: on the page, clear of the tiles
// and the buttons, so that the user sees where the game is.
inline constexpr Point kCursorPark{227, 552};

namespace {

// True when the tick reached the pass.
bool PlayTimerBody(MainWindow& m) {
    const std::uint8_t frequency = Setting(m, kEntryFrequency);
    const std::uint8_t duration = Setting(m, kEntryDuration);
    if (frequency > 0 && duration > 0 && SnoozyTick(m, m.Snoozy, frequency, duration)) return false;

    if (!TrackGameWindow(m)) return false;
    if (m.run.FreshStart) {
        RestPointer(m, m.ScreenPoint(kCursorPark.x, kCursorPark.y));
        m.platform.Beep();
        m.run.FreshStart = false;
    }
    PlayTick(m);
    LeaveGameWindow(m);
    m.platform.ProcessMessages();
    return true;
}

}  // namespace

void PlayTimerTick(MainWindow& m) {
    static const std::int32_t interval = Form{}.TimerFor(kPlayTimer).intervalMs;
    m.form.TimerFor(kPlayTimer).intervalMs = interval;  // after a pass it ran once to the next step of its beat
    if (IsStopped(m)) return;
    if (m.run.InPlayTick) return;  // a tick never starts inside a running one
    if (MouseTakenOver(m)) return;
    m.run.InPlayTick = true;
    // For the length of the pass the play timer stops (no tick may start inside it) and the
    // hotkey timer lends its work to the pass's waits: under Wine every tick wakes a tile wait,
    // peeks and dispatches, for nothing. The next pass comes when it would have with the timer
    // left running: at the first step of its beat after this one ends.
    const std::int32_t began = m.platform.TickCount();
    m.form.TimerFor(kPlayTimer).enabled = false;
    m.form.TimerFor(kHotkeyTimer).enabled = false;
    LendHotkeyToWaits(m, [&m] { HotkeyTick(m); }, began);
    struct Reset {
        MainWindow& m;
        std::int32_t began;
        ~Reset() {
            m.run.InPlayTick = false;
            EndHotkeyLending(m);
            const std::int32_t ran = std::max(0, TickDiff(m.platform.TickCount(), began));
            m.form.TimerFor(kPlayTimer).intervalMs = interval - ran % interval;
            m.form.TimerFor(kPlayTimer).enabled = true;  // the run control never stops the play timer
            m.form.TimerFor(kHotkeyTimer).enabled = !IsStopped(m) || WaitingForTheStillHand(m);
        }
    } reset{m, began};

    const bool played = PlayTimerBody(m);
    // The hotkey timer takes up its beat afresh when the pass ends: Ctrl is read now, so that
    // no gap between two reads is longer than the beat because a pass ended between them.
    if (!IsStopped(m)) HotkeyTick(m);
    if (IsStopped(m)) return;
    LogTickOutcome(m, played);
    WatchForStuck(m, m.Snoozy.BreakEndTick != 0);
}

}  // namespace tdm
