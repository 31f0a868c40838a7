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

}  // namespace
}  // namespace tdm
