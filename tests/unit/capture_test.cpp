#include <gtest/gtest.h>

#include "engine/capture.h"
#include "engine/play_tick.h"
#include "input/input.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Rig;

TEST(ColorNear, StrictPerChannelToleranceAndNoPixelAsWhite) {
    struct Case {
        Color a, b;
        std::int16_t tolerance;
        bool near;
    };
    const Case cases[] = {
        {Rgb(46, 145, 216), Rgb(46, 145, 216), 7, true},
        {Rgb(52, 145, 216), Rgb(46, 145, 216), 7, true},    // 6 passes
        {Rgb(53, 145, 216), Rgb(46, 145, 216), 7, false},   // 7 fails
        {Rgb(46, 138, 216), Rgb(46, 145, 216), 7, false},   // green alone off by 7
        {Rgb(46, 145, 223), Rgb(46, 145, 216), 7, false},   // blue alone off by 7
        {Rgb(46, 145, 210), Rgb(46, 145, 216), 7, true},    // 6 below
        {Rgb(79, 62, 62), Rgb(75, 62, 62), 5, true},        // 4 passes
        {Rgb(80, 62, 62), Rgb(75, 62, 62), 5, false},       // 5 fails
        {Rgb(6, 6, 6), Rgb(0, 0, 0), 7, true},              // no sum of differences is formed
        {0xFFFFFFFFu, Rgb(255, 255, 255), 5, true},         // -1 splits to white
        {0xFFFFFFFFu, Rgb(250, 250, 250), 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorNear(static_cast<std::int32_t>(c.a), static_cast<std::int32_t>(c.b), c.tolerance), c.near)
            << std::hex << c.a << " vs " << c.b;
        EXPECT_EQ(ColorNear(static_cast<std::int32_t>(c.b), static_cast<std::int32_t>(c.a), c.tolerance), c.near);
    }
}

// A screen whose every pixel differs, so a probe that reads the wrong point shows it.
std::int32_t PatternAt(std::int32_t x, std::int32_t y) { return (x * 7919 + y * 104729) & 0xFFFFFF; }

class PatternContent final : public sim::Content {
    class Pic final : public sim::Picture {
    public:
        std::int32_t PixelAt(std::int32_t x, std::int32_t y) const override { return PatternAt(x, y); }
    };

public:
    std::shared_ptr<const sim::Picture> Snapshot(std::int64_t) override { return std::make_shared<Pic>(); }
};

TEST(Capture, TheGameAreaReadsWhatAWholeScreenCopyGivesAndMinusOneOffTheScreen) {
    // Game areas inside the screen, across each edge and past a corner.
    const Point origins[] = {{100, 150}, {-300, 10}, {900, 700}, {-100, -50}, {1000, -500}};
    for (Point origin : origins) {
        Rig rig({1280, 1024});
        auto pattern = std::make_shared<PatternContent>();
        sim::WindowDesc desc;
        desc.title = "pattern";
        desc.rect = Rect{-2000, -2000, 4000, 4000};
        desc.content = pattern;
        rig.sim.AddWindow(desc);
        rig.m.GameOriginX = origin.x;
        rig.m.GameOriginY = origin.y;
        CaptureGameArea(rig.m);
        for (std::int32_t dy = 0; dy < kGameHeight; dy += 7) {
            for (std::int32_t dx = 0; dx < kGameWidth; dx += 7) {
                const std::int32_t x = origin.x + dx, y = origin.y + dy;
                const bool onScreen = x >= 0 && y >= 0 && x < 1280 && y < 1024;
                ASSERT_EQ(ReadProbe(rig.m, dx, dy), onScreen ? rig.sim.ScreenPixel(x, y) : -1)
                    << "origin " << origin.x << "," << origin.y << " probe " << dx << "," << dy;
            }
        }
    }
}

TEST(Capture, TheBackBufferFollowsTheScreenSize) {
    Rig rig({1280, 1024});
    EXPECT_EQ(rig.sim.BackBufferArea(), (Rect{0, 0, 1280, 1024}));
    rig.sim.SetScreenSize({1920, 1080});
    rig.m.GameOriginX = 1800;
    rig.m.GameOriginY = 100;
    rig.sim.PaintDesktop(1850, 120, Rgb(1, 2, 3));
    CaptureGameArea(rig.m);
    EXPECT_EQ(rig.sim.BackBufferArea(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(ReadProbe(rig.m, 50, 20), static_cast<std::int32_t>(Rgb(1, 2, 3)));
    EXPECT_EQ(ReadProbe(rig.m, 120, 20), -1);
}

TEST(PlayTick, AStoppedPassCapturesNothingDrawsNothingWritesNothing) {
    Rig rig;
    rig.m.form.lblInfo.caption = "Paused";
    PlayTick(rig.m);
    EXPECT_EQ(rig.sim.captures, 0);
    EXPECT_EQ(rig.random.Draws(), 0u);
    EXPECT_EQ(rig.Status(), "Paused");
    EXPECT_EQ(rig.sim.Now(), 0);
}

TEST(Pacing, PaceSpansTenToThirtyTimesSlowDown) {
    struct Case {
        std::uint8_t speed;
        double r;
        std::int32_t pace;
        std::int16_t slowDown;
    };
    const Case cases[] = {{100, 0.0, 0, 0},      {100, 0.999, 0, 0},   {50, 0.0, 500, 50},
                          {50, 0.99999, 1499, 50}, {0, 0.0, 1000, 100}, {0, 0.99999, 2999, 100},
                          {95, 0.5, 100, 5},     {95, 0.99999, 149, 5}};
    for (const Case& c : cases) {
        ScriptedRandom random;
        random.Push(c.r);
        const Pacing p = DrawPacing(c.speed, random);
        EXPECT_EQ(p.pace, c.pace) << int(c.speed) << " r=" << c.r;
        EXPECT_EQ(p.slowDown, c.slowDown);
        EXPECT_EQ(random.Draws(), 1u);
    }
}

TEST(Pacing, SettleWaitRoundsHalvesToEven) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0},     {1, 0},     {2, 1},     {3, 2},
                                                           {5, 2},     {7, 4},     {1000, 500}, {1001, 500},
                                                           {1003, 502}, {2999, 1500}};
    for (auto [pace, settle] : cases) EXPECT_EQ(SettleWait(pace), settle) << pace;
}

}  // namespace
}  // namespace tdm
