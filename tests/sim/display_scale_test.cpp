// The game's page at the display scaling of its monitor and the browser's zoom: sized, read and
// clicked in its own pixels at every scale.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Table;

std::string LogOf(Table& t) {
    const auto bytes = t.sim.files.ReadAll(t.m.settings.AppFolder + "Tandelmir.log");
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string{};
}

// A monitor at `dpi` large enough for a page at 200 %, the browser drawing at `zoom` %.
void AtScaling(Table& t, int dpi, int zoom) {
    t.sim.ChangeDisplays({Rect{0, 0, 2560, 1600}});
    t.sim.monitorDpi = {dpi};
    t.game->scale = practice::PageScale::Of(dpi, zoom);
}

TEST(DisplayScale, LevelsOneAndFourAreWonAtEveryScaling) {
    struct Case {
        int dpi, zoom;
        Size page;           // the page area as the auto sizes it
        const char* logged;  // the scale it says it found; nullptr: nothing to say at 100 %
    };
    const Case cases[] = {
        {96, 100, {848, 600}, nullptr},           {120, 100, {1060, 750}, "Page scale 125 %"},
        {144, 100, {1272, 900}, "Page scale 150 %"}, {168, 100, {1484, 1050}, "Page scale 175 %"},
        {192, 100, {1696, 1200}, "Page scale 200 %"},
        // A user who set the zoom to 100 % / scaling: the page shows itself at 100 %.
        {144, 67, {848, 600}, "Page scale 100 %"},
    };
    for (const Case& c : cases) {
        for (bool four : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.dpi << " dpi, zoom " << c.zoom << ", level " << (four ? 4 : 1));
            Table t(Table::Scenario("scripts-to-win 2\ndialog okay-458 after-script 1\n"), four, 95, Size{1000, 700});
            AtScaling(t, c.dpi, c.zoom);
            t.Start();
            t.sim.RunFor(10 * 60 * 1000);
            t.Pause();
            EXPECT_EQ(t.sim.WindowRect(t.browser.page).Width(), c.page.width);
            EXPECT_EQ(t.sim.WindowRect(t.browser.page).Height(), c.page.height);
            EXPECT_GE(t.Summary().levelsWon, 3);
            EXPECT_EQ(t.Summary().dialogsAnswered, 1);
            EXPECT_EQ(t.Strays(), 0);
            EXPECT_EQ(t.ClicksOffThePage(), 0);
            EXPECT_EQ(t.Summary().offCentreTiles, 0);
            EXPECT_EQ(t.Summary().repeatedTiles, 0);
            const std::string log = LogOf(t);
            if (c.logged) {
                EXPECT_NE(log.find(c.logged), std::string::npos) << log;
            } else {
                EXPECT_EQ(log.find("Page scale"), std::string::npos) << log;
            }
        }
    }
}

// The browser moved to a monitor with another scaling: the page follows it.
TEST(DisplayScale, FollowsTheBrowserToAMonitorWithAnotherScaling) {
    Table t(Table::Scenario("scripts-to-win 2\n"), false, 95, Size{1000, 700});
    t.sim.ChangeDisplays({Rect{0, 0, 1920, 1200}, Rect{1920, 0, 1920 + 2560, 1600}});
    t.sim.monitorDpi = {96, 144};
    t.Start();
    t.sim.RunFor(3 * 60 * 1000);
    ASSERT_EQ(t.sim.WindowRect(t.browser.page).Width(), 848);
    const int wonAt100 = t.Summary().levelsWon;
    EXPECT_GE(wonAt100, 1);

    t.sim.MoveWindow(t.browser.window, Rect{2000, 50, 2000 + 864, 50 + 696});
    t.game->scale = practice::PageScale::Of(144, 100);
    t.sim.RunFor(5 * 60 * 1000);
    EXPECT_EQ(t.sim.WindowRect(t.browser.page).Width(), 1272);
    EXPECT_EQ(t.sim.WindowRect(t.browser.page).Height(), 900);
    EXPECT_GE(t.Summary().levelsWon, wonAt100 + 2);
    EXPECT_EQ(t.Strays(), 0);
    EXPECT_EQ(t.ClicksOffThePage(), 0);
}

}  // namespace
}  // namespace tdm
