#include "platform/fine_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace tdm {
namespace {

TEST(CounterMilliseconds, WholeMillisecondsOfAnyCountWrappingLikeTheTickCount) {
    struct Case {
        std::int64_t count, frequency;
        std::int32_t ms;
    };
    // A 10 MHz counter (Wine, most PCs), a 3 GHz one (a raw TSC), and counts far beyond the
    // point where count * 1000 overflows: the whole milliseconds modulo 2^32, as signed.
    for (const Case c :
         {Case{0, 10'000'000, 0}, Case{9'999, 10'000'000, 0}, Case{10'000, 10'000'000, 1},
          Case{123'456'789'012, 10'000'000, 12'345'678}, Case{9'000'000'000'000'000'000, 10'000'000, -1'806'942'208},
          Case{2'999'999, 3'000'000'000, 0}, Case{3'000'000, 3'000'000'000, 1},
          Case{9'223'372'036'854'775'807, 3'000'000'000, -739'238'318}, Case{1'000'000, 1'000, 1'000'000}}) {
        EXPECT_EQ(CounterMilliseconds(c.count, c.frequency), c.ms) << c.count << " at " << c.frequency;
    }
    // Across the wrap a tick difference still reads the time between.
    const std::int64_t f = 10'000'000, wrap = (std::int64_t{1} << 32) * 10'000;
    EXPECT_EQ(CounterMilliseconds(wrap + 50'000, f) - CounterMilliseconds(wrap - 70'000, f), 12);
}

// A system whose waits follow its timer's interrupts, with a clock of its own; times in µs.
struct FakeSystem {
    std::int64_t clockStepUs = 1000;  // 1000: the performance counter in ms; 15625: GetTickCount
    std::int64_t tickUs = 1000;       // the timer's period: 1000 raised, 15625 by default
    std::int64_t lateUs = 0;          // a wait ends this long after its interrupt
    bool cutShort = false;            // a wait ends at half its time, woken for nothing
    std::int64_t messageAtUs = -1;
    std::uint32_t base = 0xFFFFFFF8u;  // the clock wraps during the waits
    std::int64_t us = 0;
    int waits = 0;

    std::int32_t Now() const {
        return static_cast<std::int32_t>(base + static_cast<std::uint32_t>(us / clockStepUs * clockStepUs / 1000));
    }
    // A wait of ms ends at the interrupt by which its whole ticks have passed (which may come
    // before ms have), or earlier for a message.
    bool Sleep(std::int32_t ms) {
        if (++waits > 10'000) throw std::runtime_error("the wait never ends");
        std::int64_t end = us;
        if (ms > 0 && cutShort) {
            end = us + std::max<std::int64_t>(ms * 1000 / 2, 1);
        } else if (ms > 0) {
            const std::int64_t ticks = std::max<std::int64_t>((ms * 1000 + tickUs - 1) / tickUs, 1);
            end = (us / tickUs + ticks) * tickUs + lateUs;
        }
        if (messageAtUs >= us && messageAtUs <= end) {
            us = messageAtUs;
            return true;
        }
        us = end;
        return false;
    }
};

TEST(SleepOnClock, EndsWithinAStepOfItsClockWhateverTheSystemsWaitsDo) {
    struct Row {
        const char* what;
        FakeSystem system;
        std::int64_t earlyUs, lateUs;  // the end, against the asked time
    };
    const Row rows[] = {
        {"1 ms clock, 1 ms timer", {1000, 1000}, 1000, 1000},
        {"1 ms clock, 1 ms timer, waits late", {1000, 1000, 900}, 1000, 1000},
        {"1 ms clock, waits cut short", {1000, 1000, 0, true}, 1000, 1000},
        {"1 ms clock, default 15.6 ms timer", {1000, 15625}, 1000, 15625},
        {"GetTickCount, default 15.6 ms timer", {15625, 15625}, 15625, 15625},
    };
    for (const Row& row : rows) {
        for (const std::int32_t asked : {0, 1, 5, 20, 100}) {
            for (const std::int64_t phase : {0, 300, 999, 7777, 15000, 15625, 40001}) {
                FakeSystem s = row.system;
                s.us = phase;
                const bool message = SleepOnClock(
                    asked, [&] { return s.Now(); }, [&](std::int32_t ms) { return s.Sleep(ms); });
                const std::int64_t took = s.us - phase;
                EXPECT_FALSE(message);
                EXPECT_GE(took, asked * 1000 - row.earlyUs) << row.what << ", " << asked << " ms from " << phase;
                EXPECT_LE(took, asked * 1000 + row.lateUs) << row.what << ", " << asked << " ms from " << phase;
            }
        }
    }
}

TEST(SleepOnClock, AMessageEndsItAtOnceEvenInASecondWait) {
    FakeSystem s;
    s.cutShort = true;
    s.messageAtUs = 3'700;  // after the first wait (2.5 ms) ended early
    EXPECT_TRUE(SleepOnClock(
        5, [&] { return s.Now(); }, [&](std::int32_t ms) { return s.Sleep(ms); }));
    EXPECT_EQ(s.us, 3'700);
    EXPECT_EQ(s.waits, 2);
    // Zero or less only looks for a message.
    for (const std::int32_t ms : {0, -5}) {
        FakeSystem t;
        EXPECT_FALSE(SleepOnClock(
            ms, [&] { return t.Now(); }, [&](std::int32_t w) { return t.Sleep(w); }));
        EXPECT_EQ(t.waits, 1);
        EXPECT_EQ(t.us, 0);
    }
}

TEST(DueIn100ns, EndsWhereTheMillisecondClockReachesItsCount) {
    const std::int64_t f = 10'000'000;  // 100 ns a count
    // At a whole millisecond, the whole wait; 0.7 ms into one, 0.7 ms less; past where count *
    // 1000 overflows, the same; and a 3 GHz counter.
    EXPECT_EQ(DueIn100ns(5, 120'000, f), 50'000);
    EXPECT_EQ(DueIn100ns(5, 127'000, f), 43'000);
    EXPECT_EQ(DueIn100ns(1, 9'000'000'000'000'000'003, f), 10'000 - 3);
    EXPECT_EQ(DueIn100ns(2, 3'000'000'000LL * 7 + 1'500'000, 3'000'000'000LL), 20'000 - 5'000);
    // The timer's end read on the clock: exactly the asked count of milliseconds later.
    for (const std::int64_t count : {std::int64_t{0}, std::int64_t{4'321}, std::int64_t{123'456'789}}) {
        const std::int64_t end = count + DueIn100ns(5, count, f);
        EXPECT_EQ(CounterMilliseconds(end, f) - CounterMilliseconds(count, f), 5) << count;
        EXPECT_EQ(CounterMilliseconds(end - 1, f) - CounterMilliseconds(count, f), 4) << count;
    }
}

// A high-resolution timer beside FakeSystem's plain waits: its first wait ends `offsetUs` from
// the time it was armed for (negative: early), every later one on time, whatever the system's
// tick; any of them at a message.
struct FakeTimer {
    FakeSystem& system;
    std::int64_t offsetUs = 0;
    bool armFails = false;
    int waits = 0;

    TimerWake Wait(std::int32_t ms) {
        if (++waits > 10'000) throw std::runtime_error("the wait never ends");
        if (armFails) return TimerWake::Failed;
        const std::int64_t end = system.us + std::max<std::int64_t>(ms * 1000 + (waits == 1 ? offsetUs : 0), 1);
        if (system.messageAtUs >= system.us && system.messageAtUs <= end) {
            system.us = system.messageAtUs;
            return TimerWake::Message;
        }
        system.us = end;
        return TimerWake::Deadline;
    }
};

TEST(SleepOnTimerOr, TheTimersWaitHoldsItsTimeAndEveryOtherPathFallsBackOrEndsAtTheMessage) {
    struct Row {
        const char* what;
        bool haveTimer;
        std::int64_t timerOffsetUs;
        bool armFails;
        std::int64_t messageAtUs;  // -1: none
        // Expected: the message seen, the end (µs from the start, inclusive bounds), the waits.
        bool message;
        std::int64_t earliestUs, latestUs;
        int timerWaits, plainWaits;
    };
    // 5 ms asked on a system whose plain waits last whole 15.6 ms ticks (the timer resolution
    // not raised, or ignored for a minimised window); the clock is the 1 ms performance counter.
    const Row rows[] = {
        {"the deadline met by one wait on the timer", true, 0, false, -1, false, 5'000, 5'000, 1, 0},
        {"the timer late by half a millisecond", true, 500, false, -1, false, 5'500, 5'500, 1, 0},
        {"an early wake sleeps the rest on the timer", true, -2'400, false, -1, false, 5'000, 6'000, 2, 0},
        {"a message ends it at once", true, 0, false, 1'700, true, 1'700, 1'700, 1, 0},
        {"no timer could be made: the plain wait, a whole tick", false, 0, false, -1, false, 15'625, 15'625, 0, 1},
        {"a timer that cannot be armed: the plain wait", true, 0, true, -1, false, 15'625, 15'625, 1, 1},
        {"a message in the plain wait", false, 0, false, 900, true, 900, 900, 0, 1},
    };
    for (const Row& row : rows) {
        FakeSystem s;
        s.tickUs = 15'625;
        s.messageAtUs = row.messageAtUs;
        FakeTimer timer{s, row.timerOffsetUs, row.armFails};
        const bool message = SleepOnTimerOr(
            5, row.haveTimer, [&] { return s.Now(); }, [&](std::int32_t ms) { return timer.Wait(ms); },
            [&](std::int32_t ms) { return s.Sleep(ms); });
        EXPECT_EQ(message, row.message) << row.what;
        EXPECT_GE(s.us, row.earliestUs) << row.what;
        EXPECT_LE(s.us, row.latestUs) << row.what;
        EXPECT_EQ(timer.waits, row.timerWaits) << row.what;
        EXPECT_EQ(s.waits, row.plainWaits) << row.what;
    }
    // A wait of nothing only looks for a message, without arming the timer.
    FakeSystem s;
    FakeTimer timer{s};
    EXPECT_FALSE(SleepOnTimerOr(
        0, true, [&] { return s.Now(); }, [&](std::int32_t ms) { return timer.Wait(ms); },
        [&](std::int32_t ms) { return s.Sleep(ms); }));
    EXPECT_EQ(timer.waits, 0);
    EXPECT_EQ(s.waits, 1);
}

}  // namespace
}  // namespace tdm
