#include "app/play_timer.h"

#include "app/main_window.h"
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
    if (IsStopped(m)) return;
    if (m.run.InPlayTick) return;  // a tick never starts inside a running one
    if (MouseTakenOver(m)) return;
    m.run.InPlayTick = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m.run.InPlayTick};

    const bool played = PlayTimerBody(m);
    if (IsStopped(m)) return;
    LogTickOutcome(m, played);
    WatchForStuck(m, m.Snoozy.BreakEndTick != 0);
}

}  // namespace tdm
