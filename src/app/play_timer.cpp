#include "tracking/play_timer.h"

#include <cmath>

#include "app/main_window.h"
#include "engine/play_tick.h"
#include "engine/random.h"
#include "input/input.h"
#include "settings/settings.h"
#include "tracking/track_game_window.h"

namespace tdm {

namespace {

// A span drawn uniformly from half to one and a half times S seconds, in milliseconds.
std::int32_t DrawSpanMs(MainWindow& m, std::int32_t seconds) {
    const float s = static_cast<float>(seconds);
    const float length = static_cast<float>(m.random.Next()) * s + s / 2.0f;
    return static_cast<std::int32_t>(std::floor(length * 1000.0f));
}

// Remaining whole seconds, a half going to the even neighbour.
std::int32_t RoundSecondsHalfEven(std::int32_t ms) {
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(ms) / 1000.0));
}

// Keeps the break schedule; true when this tick is a break tick and must not play.
bool SnoozyTick(MainWindow& m, std::uint8_t frequency, std::uint8_t duration) {
    Platform& p = m.platform;
    if (m.NextBreakTick != 0) {
        const std::int32_t now = p.TickCount();
        // Signed difference, so the schedule survives the counter passing 2^31 and wrapping.
        if (TickDiff(now, m.NextBreakTick) <= 0) return false;
        SetStatus(m, "Snoozy");
        SetTheme(m, kThemeBlack);
        const std::int32_t length = DrawSpanMs(m, OptionSeconds(duration));
        m.BreakEndTick = TickAdd(p.TickCount(), length);
        ++m.Log.breaks;
        LogLine(m, "Snoozy break of " + FormatClock(RoundSecondsHalfEven(length)));
        if (m.BreakEndTick == 0) m.BreakEndTick = 1;  // 0 means "no break"
        m.NextBreakTick = 0;
        return true;
    }
    if (m.BreakEndTick != 0) {
        const std::int32_t left = TickDiff(m.BreakEndTick, p.TickCount());
        if (left < 0) {
            SetStatus(m, "");
            SetTheme(m, kThemeBlue);
            m.BreakEndTick = 0;
        } else {
            SetStatus(m, FormatClock(RoundSecondsHalfEven(left)));
        }
        return true;
    }
    m.NextBreakTick = TickAdd(p.TickCount(), DrawSpanMs(m, OptionSeconds(frequency)));
    if (m.NextBreakTick == 0) m.NextBreakTick = 1;
    return false;
}

// True when the tick reached the pass.
bool PlayTimerBody(MainWindow& m) {
    const std::uint8_t frequency = Setting(m, kEntryFrequency);
    const std::uint8_t duration = Setting(m, kEntryDuration);
    if (frequency > 0 && duration > 0 && SnoozyTick(m, frequency, duration)) return false;

    if (!TrackGameWindow(m)) return false;
    if (m.FreshStart) {
        m.platform.SetCursorPos(Point{m.GameOriginX + 227, m.GameOriginY + 552});
        m.platform.Beep();
        m.FreshStart = false;
    }
    PlayTick(m);
    m.PageArea = 0;
    m.platform.ProcessMessages();
    return true;
}

}  // namespace

void PlayTimerTick(MainWindow& m) {
    if (IsStopped(m)) return;
    if (m.InPlayTick) return;  // a tick never starts inside a running one
    m.InPlayTick = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m.InPlayTick};

    const bool played = PlayTimerBody(m);
    if (!IsStopped(m)) LogTickOutcome(m, played);
}

}  // namespace tdm
