// The millisecond clock the deadlines read and the sleep that waits for it, apart from any
// system: the Win32 platform feeds them the performance counter and its message wait, the tests
// a clock and a sleep of their own.
#pragma once

#include <cstdint>

namespace tdm {

// Whole milliseconds of a counter that runs at `frequency` counts a second (frequency > 0,
// count >= 0), wrapping at 2^32 like the tick count. Exact for any count: count * 1000 itself
// would overflow after a few weeks of a fast counter.
inline std::int32_t CounterMilliseconds(std::int64_t count, std::int64_t frequency) {
    const auto f = static_cast<std::uint64_t>(frequency);
    const auto c = static_cast<std::uint64_t>(count);
    const std::uint64_t ms = (c / f) * 1000u + (c % f) * 1000u / f;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

// Sleeps with `sleep(ms)` (true when a message woke it) until a message comes or `ms` have passed
// on `now()` (wrapping milliseconds). A system wait may end before its time (on Windows one
// shorter than the system's tick can, and one between one and two ticks lasts either): the rest is
// slept again. One that ends late is not followed by another. Returns whether a message came.
template <class Now, class Sleep>
bool SleepOnClock(std::int32_t ms, Now&& now, Sleep&& sleep) {
    const std::uint32_t start = static_cast<std::uint32_t>(now());
    std::int64_t left = ms > 0 ? ms : 0;
    for (;;) {
        if (sleep(static_cast<std::int32_t>(left))) return true;
        const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now()) - start);
        left = static_cast<std::int64_t>(ms) - elapsed;
        if (left <= 0) return false;
    }
}

// A timer's due time, in 100 ns units, for the moment the clock of CounterMilliseconds reaches
// `ms` whole milliseconds past its reading at `count`: `ms` less the part of the current
// millisecond already gone. A timer armed for `ms` alone would end up to a millisecond late.
inline std::int64_t DueIn100ns(std::int32_t ms, std::int64_t count, std::int64_t frequency) {
    const std::int64_t gone = (count % frequency) * 1000 % frequency * 10'000 / frequency;
    return std::int64_t{ms} * 10'000 - gone;
}

// How one wait on a high-resolution timer ended.
enum class TimerWake { Message, Deadline, Failed };

// SleepOnClock on a high-resolution timer where there is one: each sleep is one message-aware
// wait on the timer armed for the time left (`timerWait(ms)`), which ends within about half a
// millisecond of it without raising the system's timer. Without a timer (`haveTimer` false: the
// system could not make one), for a wait of nothing, and for a sleep whose timer could not be
// armed, the system's plain timeout wait (`sleep(ms)`, true when a message woke it) serves.
template <class Now, class TimerWait, class Sleep>
bool SleepOnTimerOr(std::int32_t ms, bool haveTimer, Now&& now, TimerWait&& timerWait, Sleep&& sleep) {
    return SleepOnClock(ms, now, [&](std::int32_t left) {
        if (haveTimer && left > 0) {
            switch (timerWait(left)) {
                case TimerWake::Message: return true;
                case TimerWake::Deadline: return false;
                case TimerWake::Failed: break;
            }
        }
        return static_cast<bool>(sleep(left));
    });
}

}  // namespace tdm
