#include <gtest/gtest.h>

#include "app/run_control.h"
#include "testkit.h"
#include "tracking/track_game_window.h"

namespace tdm {
namespace {

const char* const kChrome = kGameWindowTitles[0];
const char* const kTorch = kGameWindowTitles[1];

struct Desk : test::Rig {
    Desk() {
        ClickStart(m);
        m.run.InPlayTick = true;
    }
    test::Browser Add(const std::string& title, Point origin = {100, 150}, Size page = {848, 600}) {
        return test::AddBrowser(sim, title, origin, page, std::make_shared<sim::SolidContent>(test::kNeutral));
    }
};

TEST(TrackGameWindow, TitlesAreTriedInOrderAndTheFirstFoundDecides) {
    struct Case {
        std::vector<std::string> present;  // added in this order; the last is in front
        std::string chosen;
    };
    const Case cases[] = {
        {{kTorch, kChrome}, kChrome},
        {{kChrome, kTorch}, kChrome},
        {{"undefined - Torch", kTorch}, kTorch},
        {{"undefined - Torch", "undefined - Google Chrome"}, "undefined - Google Chrome"},
        {{"undefined - Torch"}, "undefined - Torch"},
    };
    for (const Case& c : cases) {
        Desk d;
        std::map<std::string, test::Browser> browsers;
        for (const std::string& t : c.present) browsers[t] = d.Add(t);
        // Keep the chosen one's page uncovered by moving the others out of its way.
        for (auto& [t, b] : browsers)
            if (t != c.chosen) d.sim.MoveWindow(b.window, Rect{0, 900, 50, 950});
        EXPECT_TRUE(TrackGameWindow(d.m)) << c.chosen;
        EXPECT_EQ(d.m.track.PageArea, browsers[c.chosen].page) << c.chosen;
    }
}

TEST(TrackGameWindow, LastingConditionsWriteTheirTextOnce) {
    Desk d;
    EXPECT_FALSE(TrackGameWindow(d.m));
    EXPECT_EQ(d.Status(), "Game not found");
    const int writes = d.m.form.lblInfo.writes;
    EXPECT_FALSE(TrackGameWindow(d.m));
    EXPECT_EQ(d.m.form.lblInfo.writes, writes) << "written once while it lasts";

    // Browser without a page area.
    sim::WindowDesc bare;
    bare.title = kChrome;
    bare.rect = Rect{0, 100, 900, 800};
    const WindowHandle b = d.sim.AddWindow(bare);
    EXPECT_FALSE(TrackGameWindow(d.m));
    EXPECT_EQ(d.Status(), "No child found");

    d.sim.SetMinimized(b, true);
    EXPECT_FALSE(TrackGameWindow(d.m));
    EXPECT_EQ(d.Status(), "Game minimized");
    EXPECT_EQ(d.sim.Now(), 0) << "no waits for these";
}

TEST(TrackGameWindow, ResizesByThePageAreasSurplusKeepingThePosition) {
    for (Size page : {Size{849, 600}, Size{800, 500}, Size{1200, 900}, Size{848, 601}}) {
        Desk d;
        const test::Browser b = d.Add(kChrome, Point{100, 150}, page);
        const Rect before = d.sim.WindowRect(b.window);
        EXPECT_FALSE(TrackGameWindow(d.m));
        EXPECT_EQ(d.Status(), "Resizing browser");
        EXPECT_EQ(d.sim.Now(), 1000) << "500 ms before and after";
        const Rect after = d.sim.WindowRect(b.window);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(d.sim.WindowRect(b.page).Width(), 848);
        EXPECT_EQ(d.sim.WindowRect(b.page).Height(), 600);
        EXPECT_TRUE(TrackGameWindow(d.m));
        EXPECT_EQ(d.m.track.GameOriginX, 100);
        EXPECT_EQ(d.m.track.GameOriginY, 150);
    }
}

TEST(TrackGameWindow, AResizeIsIssuedEvenWhenPausedDuringTheFirstWait) {
    Desk d;
    const test::Browser b = d.Add(kChrome, Point{100, 150}, Size{900, 650});
    d.sim.At(200, [&] { d.m.OnMenu(MenuCommand::Start); });
    EXPECT_FALSE(TrackGameWindow(d.m));
    EXPECT_EQ(d.sim.WindowRect(b.page).Width(), 848);
    EXPECT_EQ(d.sim.Now(), 200) << "both waits end at once when paused";
}

TEST(TrackGameWindow, ABrowserThatCannotShrinkIsResizedAgainEveryTick) {
    Desk d;
    const test::Browser b = d.Add(kChrome, Point{100, 150}, Size{900, 650});
    d.sim.Window(b.window)->desc.minimumSize = Size{1000, 800};
    for (int i = 0; i < 3; ++i) {
        d.m.form.lblInfo.caption = "x";
        EXPECT_FALSE(TrackGameWindow(d.m));
        EXPECT_EQ(d.Status(), "Resizing browser");
    }
}

TEST(TrackGameWindow, ACoveredCornerUpdatesTheOriginAndIsNotReady) {
    const Point corners[] = {{1, 1}, {798, 1}, {798, 598}, {1, 598}};
    for (Point corner : corners) {
        Desk d;
        d.Add(kChrome, Point{130, 170});
        sim::WindowDesc small;
        small.title = "note";
        small.rect = Rect{130 + corner.x - 2, 170 + corner.y - 2, 130 + corner.x + 3, 170 + corner.y + 3};
        small.content = std::make_shared<sim::SolidContent>(Rgb(255, 255, 0));
        d.sim.AddWindow(small);
        d.m.track.GameOriginX = -1;
        EXPECT_FALSE(TrackGameWindow(d.m));
        EXPECT_EQ(d.Status(), "Corner hidden");
        EXPECT_EQ(d.m.track.GameOriginX, 130);
        EXPECT_EQ(d.m.track.GameOriginY, 170);
        EXPECT_EQ(d.m.track.PageArea, 0u);
    }
    // 50 pixels inside the right edge and 2 above the bottom are not tested.
    Desk d;
    d.Add(kChrome, Point{130, 170});
    sim::WindowDesc small;
    small.title = "note";
    small.rect = Rect{130 + 800, 170 + 580, 130 + 848, 170 + 600};
    small.content = std::make_shared<sim::SolidContent>(Rgb(255, 255, 0));
    d.sim.AddWindow(small);
    EXPECT_TRUE(TrackGameWindow(d.m));
}

TEST(TrackGameWindow, OwnMainWindowOverACornerCountsAsCovering) {
    Desk d;
    const Rect main = d.sim.WindowRect(d.sim.MainWindowHandle());
    d.Add(kChrome, Point{main.left - 790, 40});  // the page's top-right test point under the main window
    EXPECT_FALSE(TrackGameWindow(d.m));
    EXPECT_EQ(d.Status(), "Corner hidden");
}

}  // namespace
}  // namespace tdm
