#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/capture.h"
#include "engine/detectors.h"
#include "engine/navigation.h"
#include "engine/play_tick.h"
#include "input/input.h"
#include "page_layout.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Rig;

// The auto reads and clicks a page pixel at the screen pixel under its centre; a browser (the
// practice game's model of one) shows there that very page pixel, at every scale the auto plays.
TEST(PageScale, EveryPagePixelIsReadWhereTheBrowserDrawsIt) {
    for (const std::int32_t dpi : {96, 120, 144, 168, 192, 240}) {
        const practice::PageScale browser = practice::PageScale::Of(dpi, 100);
        EXPECT_EQ(PageSize(dpi).width, browser.ToScreen(848)) << dpi;
        EXPECT_EQ(PageSize(dpi).height, browser.ToScreen(600)) << dpi;
        for (std::int32_t x = -2; x < 850; ++x) {
            ASSERT_EQ(browser.ToPage(PageToScreen(x, dpi)), x) << dpi << " dpi, page " << x;
            ASSERT_EQ(ScreenToPage(PageToScreen(x, dpi), dpi), x) << dpi << " dpi, page " << x;
        }
        // A button's rectangle on the screen stays inside the button.
        const Rect box = PageRectToScreen(Rect{398, 200, 449, 216}, dpi);
        EXPECT_EQ(browser.ToPage(box.left), 398);
        EXPECT_EQ(browser.ToPage(box.right - 1), 448);
        EXPECT_EQ(browser.ToPage(box.bottom - 1), 215);
    }
    EXPECT_EQ(PageSize(144), (Size{1272, 900}));
    EXPECT_EQ(practice::PageScale::Of(144, 67).ToScreen(848), 848);  // the browser's two thirds
}

TEST(ColorNear, StrictPerChannelToleranceAndNoPixelAsWhite) {
    struct Case {
        Color a, b;
        std::int16_t tolerance;
        bool near;
    };
    const Case cases[] = {
        {Rgb(46, 145, 216), Rgb(46, 145, 216), 7, true},
        {Rgb(52, 145, 216), Rgb(46, 145, 216), 7, true},   // 6 passes
        {Rgb(53, 145, 216), Rgb(46, 145, 216), 7, false},  // 7 fails
        {Rgb(46, 138, 216), Rgb(46, 145, 216), 7, false},  // green alone off by 7
        {Rgb(46, 145, 223), Rgb(46, 145, 216), 7, false},  // blue alone off by 7
        {Rgb(46, 145, 210), Rgb(46, 145, 216), 7, true},   // 6 below
        {Rgb(79, 62, 62), Rgb(75, 62, 62), 5, true},       // 4 passes
        {Rgb(80, 62, 62), Rgb(75, 62, 62), 5, false},      // 5 fails
        {Rgb(6, 6, 6), Rgb(0, 0, 0), 7, true},             // no sum of differences is formed
        {0xFFFFFFFFu, Rgb(255, 255, 255), 5, true},        // -1 splits to white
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

// Every point a pass can read: the probes of the dialog detectors and of the level navigation.
std::vector<Point> AllProbePoints() {
    std::vector<Point> points;
    for (const Detector& d : DialogDetectors())
        for (std::int32_t i = 0; i < d.probeCount; ++i) points.push_back({d.probes[i].dx, d.probes[i].dy});
    for (const Probe& p : kNavProbes) points.push_back({p.dx, p.dy});
    return points;
}

TEST(Capture, TheProbeAreaIsTheLeastRectangleHoldingEveryProbeInsideTheGameArea) {
    const Rect area = ProbeArea();
    const std::vector<Point> points = AllProbePoints();
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE((Rect{0, 0, kGameWidth, kGameHeight}).ContainsRect(area));
    for (Point p : points) EXPECT_TRUE(area.Contains(p)) << "probe " << p.x << "," << p.y << " is not copied";
    // The least such rectangle: a probe lies on each of its four edges.
    auto onEdge = [&](auto test) { return std::any_of(points.begin(), points.end(), test); };
    EXPECT_TRUE(onEdge([&](Point p) { return p.x == area.left; })) << "left edge " << area.left;
    EXPECT_TRUE(onEdge([&](Point p) { return p.x == area.right - 1; })) << "right edge " << area.right;
    EXPECT_TRUE(onEdge([&](Point p) { return p.y == area.top; })) << "top edge " << area.top;
    EXPECT_TRUE(onEdge([&](Point p) { return p.y == area.bottom - 1; })) << "bottom edge " << area.bottom;
}

TEST(Capture, FewestCopiesJoinsNearPixelsAndKeepsFarOnesApart) {
    auto pixel = [](std::int32_t x, std::int32_t y) { return Rect{x, y, x + 1, y + 1}; };
    struct Case {
        const char* what;
        std::vector<Rect> in;
        std::vector<Rect> out;
    };
    const Case cases[] = {
        {"neighbours", {pixel(10, 10), pixel(11, 10)}, {Rect{10, 10, 12, 11}}},
        {"a column", {pixel(400, 100), pixel(400, 300), pixel(400, 500)}, {Rect{400, 100, 401, 501}}},
        {"far apart", {pixel(0, 0), pixel(800, 500)}, {pixel(0, 0), pixel(800, 500)}},
        {"two groups", {pixel(0, 0), pixel(700, 500), pixel(3, 4), pixel(705, 490)},
         {Rect{0, 0, 4, 5}, Rect{700, 490, 706, 501}}},
        {"one", {pixel(5, 5)}, {pixel(5, 5)}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FewestCopies(c.in), c.out) << c.what;
}

TEST(Capture, ThePassCopiesEveryProbeAndHardlyAnotherPixel) {
    const std::vector<Point> points = AllProbePoints();
    std::int64_t copied = 0;
    for (const Rect& r : ProbeRects()) {
        EXPECT_TRUE((Rect{0, 0, kGameWidth, kGameHeight}).ContainsRect(r));
        copied += static_cast<std::int64_t>(r.Width()) * r.Height();
    }
    for (Point p : points)
        EXPECT_TRUE(std::any_of(ProbeRects().begin(), ProbeRects().end(), [p](const Rect& r) { return r.Contains(p); }))
            << "probe " << p.x << "," << p.y << " is not copied";
    EXPECT_LT(ProbeRects().size(), points.size()) << "near probes share a copy";
    const Rect area = ProbeArea();
    EXPECT_LT(copied * 10, static_cast<std::int64_t>(area.Width()) * area.Height()) << copied << " pixels";
}

TEST(Capture, EveryProbeReadsWhatAWholeScreenCopyGivesAndMinusOneOffTheScreen) {
    const std::vector<Point> probes = AllProbePoints();
    // Game areas inside the screen, across each edge and past a corner.
    const Point origins[] = {{100, 150}, {-300, 10}, {900, 700}, {-100, -50}, {1000, -500}, {-20, -30}};
    for (Point origin : origins) {
        Rig rig({1280, 1024});
        auto pattern = std::make_shared<PatternContent>();
        sim::WindowDesc desc;
        desc.title = "pattern";
        desc.rect = Rect{-2000, -2000, 4000, 4000};
        desc.content = pattern;
        rig.sim.AddWindow(desc);
        rig.m.track.GameOriginX = origin.x;
        rig.m.track.GameOriginY = origin.y;
        ASSERT_TRUE(CaptureGameArea(rig.m));
        // The probes' few pixels are copied, in one look at the screen, never a whole area.
        EXPECT_TRUE(rig.sim.CapturedArea().Empty());
        EXPECT_EQ(rig.sim.captures, 1) << "origin " << origin.x << "," << origin.y;
        for (Point d : probes) {
            const std::int32_t x = origin.x + d.x, y = origin.y + d.y;
            const bool onScreen = x >= 0 && y >= 0 && x < 1280 && y < 1024;
            ASSERT_EQ(ReadProbe(rig.m, d.x, d.y), onScreen ? rig.sim.ScreenPixel(x, y) : -1)
                << "origin " << origin.x << "," << origin.y << " probe " << d.x << "," << d.y;
        }
    }
}

TEST(Capture, TheBackBufferFollowsTheScreenSize) {
    Rig rig({1280, 1024});
    EXPECT_EQ(rig.sim.BackBufferArea(), (Rect{0, 0, 1280, 1024}));
    rig.sim.SetScreenSize({1920, 1080});
    rig.m.track.GameOriginX = 1800;
    rig.m.track.GameOriginY = 100;
    rig.sim.PaintDesktop(1812, 125, Rgb(1, 2, 3));  // the "< back <" dialog's first probe
    CaptureGameArea(rig.m);
    EXPECT_EQ(rig.sim.BackBufferArea(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(ReadProbe(rig.m, 12, 25), static_cast<std::int32_t>(Rgb(1, 2, 3)));
    EXPECT_EQ(ReadProbe(rig.m, 203, 29), -1);  // probe H, past the screen's right edge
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
    const Case cases[] = {{100, 0.0, 0, 0},    {100, 0.999, 0, 0},      {50, 0.0, 500, 50}, {50, 0.99999, 1499, 50},
                          {0, 0.0, 1000, 100}, {0, 0.99999, 2999, 100}, {95, 0.5, 100, 5},  {95, 0.99999, 149, 5}};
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
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 0},      {2, 1},      {3, 2},      {5, 2},
                                                           {7, 4}, {1000, 500}, {1001, 500}, {1003, 502}, {2999, 1500}};
    for (auto [pace, settle] : cases) EXPECT_EQ(SettleWait(pace), settle) << pace;
}

}  // namespace
}  // namespace tdm
