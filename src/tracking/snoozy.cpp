#include "tracking/snoozy.h"

#include <cmath>

#include "base/clock_text.h"
#include "base/ticks.h"
#include "base/window_state.h"

namespace tdm {

namespace {

// A span drawn uniformly from half to one and a half times S seconds, in milliseconds.
std::int32_t DrawSpanMs(WindowState& m, std::int32_t seconds) {
    const float s = static_cast<float>(seconds);
    const float length = static_cast<float>(m.random.Next()) * s + s / 2.0f;
    return static_cast<std::int32_t>(std::floor(length * 1000.0f));
}

// Remaining whole seconds, a half going to the even neighbour.
std::int32_t RoundSecondsHalfEven(std::int32_t ms) {
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(ms) / 1000.0));
}

}  // namespace

bool SnoozyTick(WindowState& m, SnoozySchedule& s, std::uint8_t frequency, std::uint8_t duration) {
    Platform& p = m.platform;
    if (s.NextBreakTick != 0) {
        const std::int32_t now = p.TickCount();
        // Signed difference, so the schedule survives the counter passing 2^31 and wrapping.
        if (TickDiff(now, s.NextBreakTick) <= 0) return false;
        SetStatus(m, "Snoozy");
        SetTheme(m, kThemeBlack);
        const std::int32_t length = DrawSpanMs(m, OptionSeconds(duration));
        s.BreakEndTick = TickAdd(p.TickCount(), length);
        LogCounted(m, NightEvent::Break, "Snoozy break of " + FormatClock(RoundSecondsHalfEven(length)));
        if (s.BreakEndTick == 0) s.BreakEndTick = 1;  // 0 means "no break"
        s.NextBreakTick = 0;
        return true;
    }
    if (s.BreakEndTick != 0) {
        const std::int32_t left = TickDiff(s.BreakEndTick, p.TickCount());
        if (left < 0) {
            SetStatus(m, "");
            SetTheme(m, kThemeBlue);
            s.BreakEndTick = 0;
        } else {
            SetStatus(m, FormatClock(RoundSecondsHalfEven(left)));
        }
        return true;
    }
    s.NextBreakTick = TickAdd(p.TickCount(), DrawSpanMs(m, OptionSeconds(frequency)));
    if (s.NextBreakTick == 0) s.NextBreakTick = 1;
    return false;
}

}  // namespace tdm
