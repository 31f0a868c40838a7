#include <gtest/gtest.h>

#include "app/main_window.h"
#include "base/clock_text.h"
#include "testkit.h"
#include "tracking/track_game_window.h"

namespace tdm {
namespace {

const char* const kChrome = kGameWindowTitles[0];

// A running level (its marks painted) that counts the clicks it takes during a break.
struct Playing : test::Rig {
    Playing(std::uint8_t frequency, std::uint8_t duration, bool withGame = true) {
        m.settings.Settings(911) = frequency;
        m.settings.Settings(912) = duration;
        if (withGame) {
            spy = std::make_shared<test::SpyPage>();
            spy->canvas.Paint(203, 29, Rgb(0, 217, 13));
            spy->canvas.Paint(144, 552, Rgb(103, 75, 74));
            spy->onClick = [this] {
                ++clicks;
                if (m.Snoozy.BreakEndTick != 0) ++clicksInBreak;
                // Every second script the level ends for one pass: a board that whole scripts
                // leave as it was is a level that does not end, and is not played.
                if (clicks % 52 == 0) spy->canvas.Paint(203, 29, test::kNeutral);
            };
            sim.onCapture = [this] {
                if (ended) spy->canvas.Paint(203, 29, Rgb(0, 217, 13));
                ended = clicks % 52 == 0 && clicks > 0;
            };
            test::AddBrowser(sim, kChrome, Point{100, 150}, Size{848, 600}, spy);
        }
    }
    void Start() {
        sim.PostMenu(MenuCommand::Start);
        sim.RunFor(1);
    }
    std::shared_ptr<test::SpyPage> spy;
    int clicks = 0;
    int clicksInBreak = 0;
    bool ended = false;
};

TEST(Snoozy, FrequencyOrDurationZeroMeansNoBreakEver) {
    for (auto [f, d] : {std::pair{0, 50}, std::pair{50, 0}, std::pair{0, 0}}) {
        Playing p(static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(d));
        p.sim.onTimeAdvance = [&](std::int64_t) { EXPECT_EQ(p.m.Snoozy.NextBreakTick, 0); };
        p.Start();
        p.sim.RunFor(10 * 60 * 1000);
        EXPECT_GT(p.clicks, 1000);
        p.sim.onTimeAdvance = nullptr;
    }
}

TEST(Snoozy, BreaksAndPlayAlternateAndNothingIsClickedDuringABreak) {
    Playing p(1, 1);
    int breaks = 0;
    std::int64_t breakStart = 0;
    std::vector<std::int64_t> lengths;
    std::int32_t lastEnd = 0;
    p.sim.onTimeAdvance = [&](std::int64_t now) {
        if (p.m.Snoozy.BreakEndTick != 0 && lastEnd == 0) {
            ++breaks;
            breakStart = now;
            EXPECT_EQ(p.m.form.back, Rgb(0, 0, 0));
            EXPECT_EQ(p.m.form.lblInfo.fore, Rgb(255, 255, 255));
        }
        if (p.m.Snoozy.BreakEndTick == 0 && lastEnd != 0) lengths.push_back(now - breakStart);
        lastEnd = p.m.Snoozy.BreakEndTick;
    };
    p.Start();
    p.sim.RunFor(10 * 60 * 1000);
    p.sim.onTimeAdvance = nullptr;
    EXPECT_GT(breaks, 150);  // gaps and breaks of 0.5 to 1.5 s, plus the play in between
    EXPECT_GT(p.clicks, 1000);
    EXPECT_EQ(p.clicksInBreak, 0);
    for (std::int64_t len : lengths) {
        EXPECT_GE(len, 500);
        EXPECT_LE(len, 1500 + 200);  // the break ends on the first tick after its end
    }
}

TEST(Snoozy, TheFirstTickSchedulesTheGapAndPlaysTheBreakComesEvenWithoutAGame) {
    Playing p(27, 50, /*withGame=*/false);  // 60 s and 246 s
    p.random.Push(0.5);                     // gap: 0.5 * 60 + 30 = 60 s
    p.random.Push(0.0);                     // break: 0 * 246 + 123 = 123 s
    p.Start();
    p.sim.RunFor(100);
    EXPECT_EQ(p.m.Snoozy.NextBreakTick, 100 + 60000);
    EXPECT_EQ(p.Status(), "Game not found") << "the same tick goes on to the window check";

    p.sim.RunUntil(60100);
    EXPECT_EQ(p.Status(), "Game not found");
    p.sim.RunUntil(60200);
    EXPECT_EQ(p.Status(), "Snoozy");
    EXPECT_EQ(p.m.Snoozy.BreakEndTick, 60200 + 123000);
    EXPECT_EQ(p.m.Snoozy.NextBreakTick, 0);
    p.sim.RunUntil(60300);
    EXPECT_EQ(p.Status(), FormatClock(123)) << "remaining 122.9 s";

    p.sim.RunUntil(60200 + 123000);
    EXPECT_EQ(p.Status(), "0:00");
    p.sim.RunUntil(60200 + 123100);
    EXPECT_EQ(p.Status(), "");
    EXPECT_EQ(p.m.form.back, Rgb(120, 220, 230));
    EXPECT_EQ(p.m.Snoozy.BreakEndTick, 0);
    EXPECT_EQ(p.m.Snoozy.NextBreakTick, 0) << "the break's last tick does not schedule";
    p.sim.RunFor(100);
    EXPECT_NE(p.m.Snoozy.NextBreakTick, 0);
    EXPECT_EQ(p.Status(), "Game not found");
}

TEST(Snoozy, TheCountdownRoundsHalvesToEven) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {65400, "1:05"}, {1500, "0:02"}, {2500, "0:02"}, {499, "0:00"}, {500, "0:00"}, {501, "0:01"}, {0, "0:00"}};
    for (auto [left, text] : cases) {
        Playing p(1, 1, false);
        p.Start();
        p.m.Snoozy.NextBreakTick = 0;
        p.m.Snoozy.BreakEndTick = 100 + left;  // seen by the play timer's first tick, at 100 ms
        p.sim.RunFor(100);
        EXPECT_EQ(p.Status(), text) << left;
    }
}

TEST(Snoozy, APauseDuringABreakThenStartForgetsTheBreak) {
    Playing p(1, 1, false);
    p.random.Push(0.0);   // gap 0.5 s
    p.random.Push(0.99);  // break ~1.5 s
    p.Start();
    p.sim.RunUntil(800);
    ASSERT_NE(p.m.Snoozy.BreakEndTick, 0);
    p.sim.PostMenu(MenuCommand::Start);
    p.sim.RunFor(1);
    EXPECT_EQ(p.m.form.back, Rgb(250, 200, 150));
    EXPECT_EQ(p.Status(), "Paused");
    p.sim.RunFor(5000);
    EXPECT_EQ(p.Status(), "Paused");
    p.sim.PostMenu(MenuCommand::Start);
    p.sim.RunFor(1);
    EXPECT_EQ(p.m.Snoozy.BreakEndTick, 0);
    EXPECT_EQ(p.m.Snoozy.NextBreakTick, 0);
    p.sim.RunFor(100);
    EXPECT_NE(p.m.Snoozy.NextBreakTick, 0) << "a new gap on the first tick";
    EXPECT_EQ(p.m.Snoozy.BreakEndTick, 0);
}

TEST(Snoozy, APauseDuringAGapThenStartDrawsANewGapInsteadOfABreakAtOnce) {
    Playing p(10, 10, false);
    p.random.Push(0.0);  // the first gap: 6.5 s
    p.Start();
    p.sim.RunUntil(2000);
    ASSERT_NE(p.m.Snoozy.NextBreakTick, 0);
    p.sim.PostMenu(MenuCommand::Start);
    p.sim.RunFor(20000);  // paused past the old gap's end
    p.random.Push(0.5);   // the next gap: 13 s
    p.sim.PostMenu(MenuCommand::Start);
    p.sim.RunFor(150);
    EXPECT_EQ(p.m.Snoozy.BreakEndTick, 0) << "no break the moment play starts again";
    EXPECT_NE(p.Status(), "Snoozy");
    EXPECT_EQ(p.m.Snoozy.NextBreakTick, p.sim.TickCount() - 50 + 13000) << "a fresh gap from the first tick";
}

TEST(Snoozy, TheScheduleSurvivesTheTickCounterPassing2To31AndWrapping) {
    for (std::uint32_t base : {0x7FFFF000u, 0xFFFFF000u}) {
        Playing p(1, 1);
        p.sim.SetTickBase(base);
        int breaks = 0;
        std::int32_t lastEnd = 0;
        p.sim.onTimeAdvance = [&](std::int64_t) {
            if (p.m.Snoozy.BreakEndTick != 0 && lastEnd == 0) ++breaks;
            lastEnd = p.m.Snoozy.BreakEndTick;
        };
        p.Start();
        p.sim.RunFor(60 * 1000);
        p.sim.onTimeAdvance = nullptr;
        EXPECT_GT(breaks, 12) << base;
        EXPECT_GT(p.clicks, 100) << base;
        EXPECT_EQ(p.clicksInBreak, 0);
    }
}

TEST(PlayTimer, TheFirstReadyTickParksTheCursorAndBeepsOnce) {
    Playing p(0, 0, false);
    p.Start();
    p.sim.RunFor(1000);
    EXPECT_EQ(p.sim.beeps, 0);
    // Pause and Start before the game was ever ready: still one beep when it comes.
    p.sim.PostMenu(MenuCommand::Start);
    p.sim.RunFor(10);
    p.sim.PostMenu(MenuCommand::Start);
    p.sim.RunFor(10);
    auto spy = std::make_shared<test::SpyPage>();
    test::AddBrowser(p.sim, kChrome, Point{100, 150}, Size{848, 600}, spy);
    p.sim.cursorMoves.clear();
    p.sim.RunFor(1000);
    EXPECT_EQ(p.sim.beeps, 1);
    ASSERT_FALSE(p.sim.cursorMoves.empty());
    EXPECT_EQ(p.sim.cursorMoves.front(), (Point{327, 702}));
    EXPECT_FALSE(p.m.run.FreshStart);
}

}  // namespace
}  // namespace tdm
