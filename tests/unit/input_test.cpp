#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "app/run_control.h"
#include "input/input.h"
#include "input/take_over.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Rig;

// A running rig with a page area under (100, 150) .. (948, 750).
struct Running : test::ReadyTick {
    Running() : ReadyTick(std::make_shared<sim::SolidContent>(test::kNeutral)) {}
};

TEST(ClickAt, ClicksAtThePointPutsThePointerBackAndWaits) {
    Running rig;
    rig.sim.SetCursorPos({5, 6});
    TakePointerAsFound(rig.m);  // where the person left it at the Start
    EXPECT_TRUE(ClickAt(rig.m, 300, 400, 250));
    ASSERT_EQ(rig.sim.clicks.size(), 1u);
    EXPECT_EQ(rig.sim.clicks[0].point, (Point{300, 400}));
    EXPECT_EQ(rig.sim.clicks[0].window, rig.page.page);
    EXPECT_EQ(rig.sim.CursorPos(), (Point{5, 6}));
    EXPECT_EQ(rig.sim.Now(), 250);
}

TEST(ClickAt, StoppedNeitherMovesNorClicksNorWaits) {
    Rig rig;
    rig.sim.SetCursorPos({5, 6});
    rig.sim.cursorMoves.clear();
    EXPECT_FALSE(ClickAt(rig.m, 300, 400, 250));
    EXPECT_TRUE(rig.sim.clicks.empty());
    EXPECT_TRUE(rig.sim.cursorMoves.empty());
    EXPECT_EQ(rig.sim.Now(), 0);
    EXPECT_EQ(rig.sim.pumps, 0u);
}

TEST(ClickAt, NoClickWhereThePageAreaIsNotTheWindowUnderThePoint) {
    Running rig;
    sim::WindowDesc popup;
    popup.title = "popup";
    popup.rect = Rect{280, 380, 320, 420};
    popup.content = std::make_shared<sim::SolidContent>(Rgb(1, 1, 1));
    rig.sim.AddWindow(popup);
    rig.sim.cursorMoves.clear();
    EXPECT_FALSE(ClickAt(rig.m, 300, 400, 250));
    EXPECT_EQ(rig.Status(), "Page covered");
    EXPECT_TRUE(ClickAt(rig.m, 500, 400, 0));
    ASSERT_EQ(rig.sim.clicks.size(), 1u);
    EXPECT_EQ(rig.sim.clicks[0].point, (Point{500, 400}));
    // The browser moved since the tick measured it: the point no longer means the same spot.
    rig.sim.MoveWindow(rig.page.window, Rect{90, 62, 966, 758});
    EXPECT_FALSE(ClickAt(rig.m, 500, 400, 0));
    rig.sim.MoveWindow(rig.page.window, Rect{92, 62, 956, 758});
    EXPECT_TRUE(ClickAt(rig.m, 500, 400, 0));
    rig.m.track.PageArea = 0;  // outside a ready tick nothing is clicked
    EXPECT_FALSE(ClickAt(rig.m, 500, 400, 0));
    EXPECT_EQ(rig.sim.clicks.size(), 2u);
}

TEST(ClickAt, ABrowserClosedMidScriptIsNotCalledCovered) {
    Running rig;
    rig.m.form.lblInfo.SetText("Tile 7");
    rig.sim.CloseWindow(rig.page.window);
    EXPECT_FALSE(ClickAt(rig.m, 500, 400, 0));
    EXPECT_TRUE(rig.sim.clicks.empty());
    EXPECT_EQ(rig.Status(), "Tile 7");
}

TEST(ClickAt, ZeroWaitClicksAndPumpsOnce) {
    Running rig;
    const auto pumps = rig.sim.pumps;
    EXPECT_TRUE(ClickAt(rig.m, 300, 400, 0));
    EXPECT_EQ(rig.sim.pumps - pumps, 1u);
    EXPECT_EQ(rig.sim.Now(), 0);
}

TEST(WaitFor, APauseArrivingDuringTheWaitEndsItInThatIteration) {
    for (bool ctrl : {false, true}) {
        Running rig;
        if (ctrl) {
            rig.sim.At(330, [&] { rig.sim.SetCtrl(true); });  // the hotkey sees it on its next 50 ms tick
        } else {
            rig.sim.At(330, [&] { rig.m.OnMenu(MenuCommand::Start); });
        }
        WaitFor(rig.m, 5000);
        EXPECT_TRUE(IsStopped(rig.m));
        EXPECT_EQ(rig.sim.Now(), ctrl ? 350 : 330);
        EXPECT_EQ(rig.Status(), "Paused");
    }
}

TEST(WaitFor, APauseDuringTheWaitAfterAClickEndsItTooAndTheClickStays) {
    Running rig;
    rig.sim.At(100, [&] { rig.m.OnMenu(MenuCommand::Start); });
    EXPECT_TRUE(ClickAt(rig.m, 300, 400, 5000));
    EXPECT_EQ(rig.sim.Now(), 100);
    EXPECT_EQ(rig.sim.clicks.size(), 1u);
}

TEST(WaitFor, ZeroOrNegativeOrStoppedStillPumpsOnce) {
    for (std::int32_t ms : {0, -5, INT_MIN}) {
        Running rig;
        const auto pumps = rig.sim.pumps;
        WaitFor(rig.m, ms);
        EXPECT_EQ(rig.sim.pumps - pumps, 1u) << ms;
        EXPECT_EQ(rig.sim.Now(), 0) << ms;
    }
    Rig stopped;
    WaitFor(stopped.m, 1000);
    EXPECT_EQ(stopped.sim.pumps, 1u);
    EXPECT_EQ(stopped.sim.Now(), 0);
}

TEST(WaitFor, PumpsOnlyWhenASleepWokeForAMessage) {
    Running rig;
    // No timer ticks: only the events below come during the waits.
    for (TimerId id : kFormTimers) rig.m.form.TimerFor(id).enabled = false;
    auto pumps = rig.sim.pumps;
    WaitFor(rig.m, 1000);
    EXPECT_EQ(rig.sim.pumps - pumps, 0u);  // the sleep ran out with nothing to pump
    EXPECT_EQ(rig.sim.Now(), 1000);
    std::vector<std::int64_t> handled;
    rig.sim.At(1300, [&] { handled.push_back(rig.sim.Now()); });
    rig.sim.At(1600, [&] { handled.push_back(rig.sim.Now()); });
    pumps = rig.sim.pumps;
    WaitFor(rig.m, 1000);
    EXPECT_EQ(handled, (std::vector<std::int64_t>{1300, 1600}));  // each at once, in the wait
    EXPECT_EQ(rig.sim.pumps - pumps, 2u);
    EXPECT_EQ(rig.sim.Now(), 2000);
    // A message queued before the wait wakes its first sleep at once.
    rig.sim.At(2000, [&] { handled.push_back(rig.sim.Now()); });
    WaitFor(rig.m, 50);
    EXPECT_EQ(handled.back(), 2000);
    EXPECT_EQ(rig.sim.Now(), 2050);
}

// The tile waits on a desktop whose waits end when its system timer says, early or late: with a
// 1 ms tick count the wait ends within a step of that clock, a wait that ended early is slept
// again and one that ended late is followed by none; with a clock that moves in 16 ms steps (as
// GetTickCount) it ends only within a step of 16 ms.
TEST(WaitFor, EndsWithinAStepOfTheTickCountWhateverTheSystemsWaitsDo) {
    using Ends = std::function<std::int64_t(std::int64_t, std::int32_t)>;
    // The default timer of 16 ms: a wait ends at the interrupt by which its whole ticks have
    // passed, so one shorter than a tick can end at once or a tick later.
    const Ends tick16 = [](std::int64_t now, std::int32_t ms) { return (now / 16 + (ms + 15) / 16) * 16; };
    const Ends cutShort = [](std::int64_t now, std::int32_t ms) { return now + ms / 2; };
    const Ends late = [](std::int64_t now, std::int32_t ms) { return now + ms + 1; };
    struct Row {
        const char* what;
        std::int32_t tickStep;
        Ends ends;
        std::int64_t early, lateBy;  // the end, against the asked time
    };
    const Row rows[] = {
        {"1 ms clock, exact waits", 1, nullptr, 0, 0},    {"1 ms clock, waits cut short", 1, cutShort, 0, 0},
        {"1 ms clock, waits 1 ms late", 1, late, 0, 1},   {"1 ms clock, 16 ms timer", 1, tick16, 0, 15},
        {"16 ms clock, 16 ms timer", 16, tick16, 15, 15},
    };
    for (const Row& row : rows) {
        for (const std::int32_t asked : {0, 1, 5, 20, 100}) {
            for (const std::int64_t phase : {0, 1, 7, 15, 16, 1009}) {
                Running rig;
                rig.m.form.Timer1.enabled = rig.m.form.Timer3.enabled = rig.m.form.Timer4.enabled = false;
                rig.sim.RunFor(phase);
                rig.sim.tickStepMs = row.tickStep;
                rig.sim.sleepEnds = row.ends;
                const std::int64_t start = rig.sim.Now();
                WaitFor(rig.m, asked);
                const std::int64_t took = rig.sim.Now() - start;
                EXPECT_GE(took, asked - row.early) << row.what << ", " << asked << " ms from " << phase;
                EXPECT_LE(took, asked + row.lateBy) << row.what << ", " << asked << " ms from " << phase;
            }
        }
    }
}

TEST(WaitFor, WaitsTheWholeSpanAcrossTheTickCounterWrap) {
    // Just below 2^31 (signed overflow of the deadline sum) and just below 2^32 (the wrap).
    for (std::uint32_t base : {0x7FFFFF00u, 0xFFFFFF00u, 0u}) {
        Running rig;
        rig.sim.SetTickBase(base);
        WaitFor(rig.m, 1000);
        EXPECT_EQ(rig.sim.Now(), 1000) << base;
        EXPECT_TRUE(ClickAt(rig.m, 300, 400, 700));
        EXPECT_EQ(rig.sim.Now(), 1700) << base;
    }
}

TEST(PressButton, ClicksOnlyInsideTheRectangleR1GoesToX) {
    struct Case {
        double r1, r2;
        Point expected;
    };
    // The rectangle 622, 543, 30 x 30 at origin (100, 150): columns 722..751, rows 693..722.
    const Case cases[] = {{0.0, 0.0, {722, 693}}, {0.99999, 0.99999, {751, 722}}, {0.5, 0.0, {737, 693}}};
    for (const Case& c : cases) {
        Running rig;
        rig.m.settings.Settings(910) = 100;
        rig.random.Push(c.r1);
        rig.random.Push(c.r2);
        PressButton(rig.m, Pacing{0, 0}, "Level Collection", ClickRect{622, 543, 30, 30}, 500);
        ASSERT_EQ(rig.sim.clicks.size(), 1u);
        EXPECT_EQ(rig.sim.clicks[0].point, c.expected);
        EXPECT_EQ(rig.Status(), "Level Collection");
        EXPECT_EQ(rig.sim.Now(), 500);  // settle 0, then pace + extra
    }
}

TEST(PressButton, SettleWaitThenClickThenPacePlusExtraAndNoClickAfterAPause) {
    Running rig;
    PressButton(rig.m, Pacing{1003, 5}, "Play", ClickRect{369, 481, 62, 19}, 1000);
    ASSERT_EQ(rig.sim.clicks.size(), 1u);
    EXPECT_EQ(rig.sim.clicks[0].timeMs, 502);
    EXPECT_EQ(rig.sim.Now(), 502 + 2003);

    Running paused;
    paused.sim.At(200, [&] { paused.m.OnMenu(MenuCommand::Start); });
    const auto draws = paused.random.Draws();
    PressButton(paused.m, Pacing{1003, 5}, "Play", ClickRect{369, 481, 62, 19}, 1000);
    EXPECT_TRUE(paused.sim.clicks.empty());
    EXPECT_EQ(paused.random.Draws(), draws) << "no click position drawn after a Pause";
    EXPECT_EQ(paused.sim.Now(), 200);
}

TEST(StandBy, WritesOnlyANewTextAndWaits200) {
    Running rig;
    rig.m.form.lblInfo.SetText("You Win!");
    const int writes = rig.m.form.lblInfo.writes;
    StandBy(rig.m, "You Win!");
    EXPECT_EQ(rig.Status(), "You Win!");
    EXPECT_EQ(rig.m.form.lblInfo.writes, writes) << "a text that shows already is not written again";
    EXPECT_EQ(rig.sim.Now(), 200);
    StandBy(rig.m, "Not in level");
    EXPECT_EQ(rig.Status(), "Not in level");
    EXPECT_EQ(rig.sim.Now(), 400);
    EXPECT_TRUE(rig.sim.clicks.empty());
}

}  // namespace
}  // namespace tdm
