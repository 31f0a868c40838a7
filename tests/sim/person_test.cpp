// Hours of play with the person at the machine and the desktop around it: a hand that moves the
// mouse (a few pixels, a hundred, slowly, or a jump onto a tile point) pauses the auto within a
// poll with no click after it, and nothing else does: the auto's own moves fed back late, a
// locked desktop, a program that confines the pointer, a display change, the browser moved,
// dialogs. Prints the figures of each kind of move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "input/input.h"
#include "input/take_over.h"
#include "testkit.h"

namespace tdm {
namespace {

enum Kind { kHand5, kHand10, kHand100, kHandSlow, kHandJump, kOwnMovesLate, kLocked, kConfined20, kConfined60,
            kDisplayChange, kBrowserMoved, kKinds };
const char* const kKindNames[kKinds] = {"hand 5 px",        "hand 10 px",        "hand 100 px",
                                        "hand 10 px slowly", "hand jumps onto a tile point",
                                        "own moves fed back late", "locked desktop", "pointer confined to 20 px",
                                        "pointer confined to 60 px", "display change", "browser moved"};
bool ByHand(int kind) { return kind <= kHandJump; }

struct Event {
    int kind;
    std::int64_t at;          // the hand's first move, or the start of the condition
    std::int64_t threshold;   // the hand's move that takes it past the jitter
    std::int64_t to;          // the condition's end
    std::size_t clicksAtThreshold = 0;
    std::int64_t pausedAt = -1;
    std::int64_t lastClick = -1;  // the last click after `at`, if any
    bool blockedSeen = false;
    std::size_t clicksAfter = 0;  // clicks in the 5 s after the condition ended
};

std::int64_t Median(std::vector<std::int64_t> v) {
    if (v.empty()) return -1;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

class PersonAtTheMachine : public testing::TestWithParam<std::uint32_t> {};

TEST_P(PersonAtTheMachine, OnlyAHandPausesAndItPausesAtOnce) {
    const std::uint32_t seed = GetParam();
    std::mt19937 rng(seed);
    auto pick = [&rng](std::uint32_t n) { return static_cast<std::int32_t>(rng() % n); };
    test::Table t(test::Table::Scenario("scripts-to-win 2\nlose after-script 7\ndialog okay at 100000\n"
                                        "dialog continue-game after-script 40\ndialog keep-trying after-script 90\n"),
                  true);
    constexpr std::int64_t kHours = 6 * 3600 * 1000;
    std::vector<Event> events;
    for (std::int64_t at = 30000; at < kHours - 60000; at += 20000 + pick(100000)) {
        Event e{pick(kKinds), at, at, at + 10000 + pick(10000)};
        if (e.kind == kHandSlow) e.threshold = at + 4 * 150;
        events.push_back(e);
        at = e.to;
    }
    auto event = [&events](std::size_t i) -> Event& { return events[i]; };
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        auto& s = t.sim;
        const std::int64_t at = e.at;
        switch (e.kind) {
            case kHand5:
            case kHand10:
            case kHand100:
                s.At(at, [&, i, by = e.kind == kHand5 ? 5 : e.kind == kHand10 ? 10 : 100] {
                    event(i).clicksAtThreshold = s.clicks.size();
                    s.MoveMouseByHand({s.CursorPos().x + by, s.CursorPos().y});
                });
                break;
            case kHandSlow:
                for (int px = 0; px < 10; ++px)
                    s.At(at + 150 * px, [&, i, px] {
                        if (px == 4) event(i).clicksAtThreshold = s.clicks.size();
                        s.MoveMouseByHand({s.CursorPos().x, s.CursorPos().y + 1});
                    });
                break;
            case kHandJump:
                s.At(at, [&, i] {
                    event(i).clicksAtThreshold = s.clicks.size();
                    s.MoveMouseByHand(s.cursorMoves[s.cursorMoves.size() - 2]);
                });
                break;
            case kOwnMovesLate:
                for (std::int64_t when = at; when < e.to; when += 37)
                    s.At(when, [&s, back = 1 + pick(8)] {
                        const auto& moves = s.cursorMoves;
                        if (moves.size() > 10) s.MovePointerBySystem(moves[moves.size() - static_cast<std::size_t>(back)]);
                    });
                break;
            case kLocked:
                s.At(at, [&s] { s.SetLocked(true); });
                s.At(e.to, [&s] { s.SetLocked(false); });
                break;
            case kConfined20:
            case kConfined60:
                s.At(at, [&s, px = e.kind == kConfined20 ? 20 : 60] {
                    const Point c = s.CursorPos();
                    s.cursorClip = Rect{c.x - px, c.y - px, c.x + px, c.y + px};
                });
                s.At(e.to, [&s] { s.cursorClip.reset(); });
                break;
            case kDisplayChange:
                s.At(at, [&s] { s.ChangeDisplays({Rect{0, 0, 1024, 768}}); });
                s.At(e.to, [&s] { s.ChangeDisplays({Rect{0, 0, 1280, 1024}}); });
                break;
            case kBrowserMoved:
                s.At(at, [&t, x = 20 + pick(100), y = 20 + pick(100)] {
                    t.sim.MoveWindow(t.browser.window, Rect{x, y, x + 864, y + 696});
                });
                break;
        }
        // The hand lets go; still a moment later, the person starts the auto again.
        if (ByHand(e.kind)) s.At(e.to, [&t] {
            if (IsStopped(t.m)) t.sim.PostMenu(MenuCommand::Start);
        });
    }
    std::size_t current = 0;
    int falsePauses = 0;
    bool wasStopped = false;
    std::int64_t before = 0;  // the clock's last reading: what is seen now happened then
    t.sim.onTimeAdvance = [&](std::int64_t next) {
        const std::int64_t now = std::exchange(before, next);
        while (current + 1 < events.size() && now >= events[current + 1].at) ++current;
        Event& e = events[current];
        const bool stopped = IsStopped(t.m);
        if (stopped && !wasStopped && now >= e.at) {
            if (ByHand(e.kind) && e.pausedAt < 0) {
                e.pausedAt = now;
            } else {
                ++falsePauses;
                ADD_FAILURE() << "paused at " << now << " during " << kKindNames[e.kind];
            }
        }
        wasStopped = stopped;
        if (!t.sim.clicks.empty() && t.sim.clicks.back().timeMs >= e.at && t.sim.clicks.back().timeMs < e.to) e.lastClick = t.sim.clicks.back().timeMs;
        if (now < e.to && t.Status() == kPointerBlockedText) e.blockedSeen = true;
    };
    t.Start();
    for (std::size_t i = 0; i < events.size(); ++i) {
        t.sim.RunUntil(events[i].to);
        const std::size_t clicks = t.sim.clicks.size();
        t.sim.RunUntil(events[i].to + 5000);
        events[i].clicksAfter = t.sim.clicks.size() - clicks;
    }
    t.sim.RunUntil(kHours);
    t.sim.onTimeAdvance = nullptr;

    std::vector<std::vector<std::int64_t>> latency(kKinds), lastClick(kKinds);
    std::vector<int> seen(kKinds), paused(kKinds);
    for (const Event& e : events) {
        SCOPED_TRACE(std::string(kKindNames[e.kind]) + " at " + std::to_string(e.at));
        ++seen[e.kind];
        if (ByHand(e.kind)) {
            EXPECT_GE(e.pausedAt, e.threshold);
            // Read as Ctrl is: every poll, or at the end of a tile wait that ends within its slack.
            EXPECT_LE(e.pausedAt - e.threshold, kHotkeyPollMs + kHotkeySlackMs) << "paused within a poll of the move";
            if (e.pausedAt >= 0) {
                ++paused[e.kind];
                latency[e.kind].push_back(e.pausedAt - e.threshold);
                lastClick[e.kind].push_back(e.lastClick < 0 ? 0 : e.lastClick - e.at);
                EXPECT_TRUE(e.lastClick < 0 || e.lastClick <= e.threshold) << "a click after the hand";
            }
        }
        EXPECT_TRUE(e.blockedSeen || (e.kind != kConfined20 && e.kind != kConfined60)) << "Pointer blocked";
        EXPECT_GT(e.clicksAfter, 0u) << "playing again after it";
    }
    EXPECT_EQ(t.sim.clicksWhileLocked, 0);
    EXPECT_EQ(falsePauses, 0);
    std::printf("seed %u, %lld virtual hours, %zu events: false pauses %d\n", seed,
                static_cast<long long>(kHours / 3600000), events.size(), falsePauses);
    std::printf("%-28s %6s %7s %22s %26s\n", "kind", "events", "paused", "pause after move (ms)",
                "first move to last click");
    for (int k = 0; k < kKinds; ++k)
        std::printf("%-28s %6d %7d %22lld %26lld\n", kKindNames[k], seen[k], paused[k],
                    static_cast<long long>(Median(latency[k])), static_cast<long long>(Median(lastClick[k])));
}

INSTANTIATE_TEST_SUITE_P(Seeds, PersonAtTheMachine, testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace tdm
