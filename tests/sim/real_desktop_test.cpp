// The desktops a user's PC can show that a plain test desktop does not: several monitors, a
// screen that cannot be copied, a browser that stops answering, displays that change, a
// window over a click point, a settings file another program holds.
#include <gtest/gtest.h>

#include <functional>

#include "app/main_window.h"
#include "app/window_check.h"
#include "base/clock_text.h"
#include "settings/settings.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Table;

const practice::Scenario kWinTwice = practice::ParseScenario("scripts-to-win 2\n");

// Plays for a while and expects wins and nothing astray.
void ExpectPlaysCleanly(Table& t, std::int64_t ms, const std::string& what) {
    const int won = t.Summary().levelsWon;
    t.sim.RunFor(ms);
    EXPECT_GT(t.Summary().levelsWon, won) << what;
    EXPECT_EQ(t.Strays(), 0) << what;
    EXPECT_EQ(t.ClicksOffThePage(), 0) << what;
}

TEST(Monitors, TheGameIsPlayedOnWhicheverMonitorItLies) {
    struct Case {
        const char* what;
        std::vector<Rect> monitors;  // the primary first
        Point origin;                // of the page
    };
    const Case cases[] = {
        {"right of the primary", {{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}}, {1900, 200}},
        {"left of the primary", {{0, 0, 1280, 1024}, {-1920, 0, 0, 1080}}, {-1500, 100}},
        {"above the primary", {{0, 0, 1280, 1024}, {0, -1080, 1920, 0}}, {300, -900}},
        {"across two monitors", {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}}, {900, 200}},
        {"across a monitor left and above", {{0, 0, 1280, 1024}, {-1280, -300, 0, 724}}, {-500, 100}},
    };
    for (const Case& c : cases) {
        Table t(kWinTwice, false, 95, {900, 650}, c.origin);
        t.sim.SetMonitors(c.monitors);
        t.Start();
        ExpectPlaysCleanly(t, 3 * 60 * 1000, c.what);
        EXPECT_EQ(t.browser.page, t.m.track.PageArea == 0 ? t.browser.page : t.m.track.PageArea);
        EXPECT_EQ(t.m.track.GameOriginX, c.origin.x) << c.what;
        EXPECT_EQ(t.m.track.GameOriginY, c.origin.y) << c.what;
    }
}

TEST(Monitors, APagePartlyOffEveryMonitorIsNeverPlayedAndSaysSo) {
    struct Case {
        const char* what;
        std::vector<Rect> monitors;
        Point origin;
    };
    const Case cases[] = {
        {"past the right edge", {{0, 0, 1280, 1024}}, {600, 100}},
        {"past the bottom", {{0, 0, 1280, 1024}}, {100, 600}},
        {"left of the screen", {{0, 0, 1280, 1024}}, {-20, 100}},
        // Both monitors hold part of it, but the taller one's lower corner is over nothing.
        {"below a shorter neighbour", {{0, 0, 1280, 1024}, {1280, 0, 2560, 720}}, {1000, 300}},
    };
    for (const Case& c : cases) {
        Table t(kWinTwice, false, 95, {900, 650}, c.origin);
        t.sim.SetMonitors(c.monitors);
        t.Start();
        t.sim.RunFor(10 * 1000);
        EXPECT_EQ(t.Status(), "Page off screen") << c.what;
        EXPECT_TRUE(t.sim.clicks.empty()) << c.what;
        // Moved wholly onto the primary, it is played again without a word from the user.
        t.sim.MoveWindow(t.browser.window, Rect{50, 50, 50 + 864, 50 + 696});
        ExpectPlaysCleanly(t, 2 * 60 * 1000, c.what);
    }
}

TEST(Monitors, OnlyWhatTheAutoReadsOrClicksMustLieOnAMonitor) {
    const Rect primary{0, 0, 1280, 1024};
    // Three monitors, the middle one narrow and short: below it the page's middle columns hang
    // over nothing.
    auto notched = [&](std::int32_t middleBottom) {
        return std::vector<Rect>{primary, {1280, 0, 1480, middleBottom}, {1480, 0, 2760, 1024}};
    };
    struct Case {
        const char* what;
        std::vector<Rect> monitors;
        Point origin;
        bool levelFour;
        bool played;
    };
    const Case cases[] = {
        {"20 px past the right edge", {primary}, {1280 - 848 + 20, 150}, false, true},
        {"20 px past the right edge, level 4", {primary}, {1280 - 848 + 20, 150}, true, true},
        {"100 px past the right edge", {primary}, {1280 - 848 + 100, 150}, false, false},
        {"1 px past the bottom", {primary}, {100, 1024 - 600 + 1}, false, true},
        {"2 px past the bottom: the lower corner test points", {primary}, {100, 1024 - 600 + 2}, false, false},
        // Page columns 200 to 399 lie on the narrow monitor; the Back button's rows are 531 to 562.
        {"nothing used below a narrow monitor", notched(200 + 563), {1080, 200}, false, true},
        {"the Back button's last rows below it", notched(200 + 560), {1080, 200}, false, false},
    };
    for (const Case& c : cases) {
        Table t(kWinTwice, c.levelFour, 95, {848, 600}, c.origin);
        t.sim.SetMonitors(c.monitors);
        t.Start();
        if (c.played) {
            ExpectPlaysCleanly(t, 3 * 60 * 1000, c.what);
        } else {
            t.sim.RunFor(10 * 1000);
            EXPECT_EQ(t.Status(), "Page off screen") << c.what;
            EXPECT_TRUE(t.sim.clicks.empty()) << c.what;
        }
    }
}

TEST(Capture, AScreenThatCannotBeCopiedIsNeverActedOn) {
    Table t(kWinTwice);
    t.Start();
    t.sim.RunFor(20 * 1000);
    // The session is locked in the middle of play: the last picture stays in the buffer.
    t.sim.captureFails = true;
    t.sim.RunFor(500);  // the click under way, if any, ends
    const auto clicks = t.sim.clicks.size();
    const std::int64_t from = t.sim.Now();
    t.sim.RunFor(30 * 1000);
    EXPECT_EQ(t.sim.clicks.size(), clicks);
    EXPECT_EQ(t.Status(), "Screen not readable");
    EXPECT_GT(t.sim.failedCaptures, 250) << "a pass every tick, each ending at once without a wait";
    EXPECT_LT(t.sim.Now() - from, 30 * 1000 + 200);
    t.sim.captureFails = false;
    ExpectPlaysCleanly(t, 2 * 60 * 1000, "after the screen came back");
}

TEST(HungBrowser, NeverWaitedOnPauseAndCloseWorkAndPlayResumesWhenItAnswers) {
    Table t(kWinTwice, false, 95, {900, 650});
    t.sim.SetHung(t.browser.window, true);
    t.Start();
    t.sim.RunFor(5000);
    EXPECT_EQ(t.Status(), "Browser not responding");
    EXPECT_EQ(t.sim.resizeRequests, 0) << "nothing is asked of a window that does not answer";
    EXPECT_TRUE(t.sim.clicks.empty());
    EXPECT_GT(t.m.run.RunSeconds, 3) << "the run clock goes on";
    t.Pause();
    EXPECT_EQ(t.m.form.mnuStart.caption, "&Start");
    t.Start();
    t.sim.SetHung(t.browser.window, false);
    ExpectPlaysCleanly(t, 3 * 60 * 1000, "after the browser answered");

    // It hangs at the right size: the system puts a stand-in window over it.
    t.sim.SetHung(t.browser.window, true);
    sim::WindowDesc ghost;
    ghost.title = t.sim.Window(t.browser.window)->desc.title + " (Not Responding)";
    ghost.rect = t.sim.WindowRect(t.browser.window);
    ghost.content = std::make_shared<sim::SolidContent>(Rgb(200, 200, 200));
    const WindowHandle ghostWindow = t.sim.AddWindow(ghost);
    t.sim.RunFor(2000);
    const auto clicks = t.sim.clicks.size();
    t.sim.RunFor(10 * 1000);
    EXPECT_EQ(t.Status(), "Browser not responding");
    EXPECT_EQ(t.sim.clicks.size(), clicks);
    t.sim.CloseWindow(ghostWindow);
    t.sim.SetHung(t.browser.window, false);
    ExpectPlaysCleanly(t, 3 * 60 * 1000, "after the stand-in went");

    t.sim.PostMenu(MenuCommand::Quit);
    t.sim.RunFor(1);
    EXPECT_TRUE(t.sim.Ended());
}

TEST(HungBrowser, AtMostFiveClicksReachABrowserThatStopsAnsweringAtTheRightSize) {
    // Level 4 at Speed 80: 20 ms a tile. The hang comes after a different tile each round (the
    // first, inside a script, at its end, in a later script); no stand-in window comes in its
    // first seconds, as on a real PC.
    for (int tile : {1, 7, 23, 41, 60, 88, 130}) {
        SCOPED_TRACE(tile);
        Table t(Table::Scenario("start level\nlevel 4\nscripts-to-win 3\n"), true, 80);
        std::int64_t from = -1;
        t.sim.onTimeAdvance = [&](std::int64_t now) {
            if (from < 0 && t.Summary().tilesClicked == tile) {
                from = now;
                t.sim.SetHung(t.browser.window, true);
            }
        };
        t.Start();
        t.sim.RunFor(5000);
        ASSERT_GE(from, 0);
        t.sim.onTimeAdvance = nullptr;
        t.sim.RunUntil(from + 3000);
        int late = 0;
        for (const auto& c : t.sim.clicks) late += c.timeMs >= from;
        EXPECT_LE(late, 5);
        EXPECT_EQ(t.Status(), "Browser not responding");
        t.sim.SetHung(t.browser.window, false);
        t.sim.RunFor(30 * 1000);
        EXPECT_GE(t.Summary().levelsWon, 1) << "the rest of the script, then whole ones";
        EXPECT_EQ(t.Summary().repeatedTiles, 0);
        EXPECT_EQ(t.Strays(), 0);
    }
}

TEST(Displays, AMonitorTurnedOffMidScriptGetsNoClickAtTheScreensEdge) {
    // The page on a left monitor that goes away in the middle of a script with no message (as
    // a monitor that sleeps): the cursor cannot reach the tile points any more, and a click
    // there would land at the edge of the monitor left.
    const Rect primary{0, 0, 1280, 1024}, left{-1280, 0, 0, 1024};
    Table t(Table::Scenario("start level\nlevel 4\nscripts-to-win 3\n"), true, 80, {848, 600}, {-1100, 200});
    t.sim.SetMonitors({primary, left});
    std::size_t clicksAtChange = 0;
    t.sim.onTimeAdvance = [&](std::int64_t) {
        if (clicksAtChange == 0 && t.Summary().tilesClicked == 10) {
            clicksAtChange = t.sim.clicks.size();
            t.sim.SetMonitors({primary});
        }
    };
    t.Start();
    t.sim.RunFor(5000);
    t.sim.onTimeAdvance = nullptr;
    ASSERT_GT(clicksAtChange, 0u);
    EXPECT_EQ(t.sim.clicks.size(), clicksAtChange) << "no click once the tile points are on no monitor";
    EXPECT_EQ(t.Status(), "Page off screen");
    t.sim.SetMonitors({primary, left});
    t.sim.RunFor(30 * 1000);
    EXPECT_GE(t.Summary().levelsWon, 1);
    EXPECT_EQ(t.Summary().repeatedTiles, 0);
    EXPECT_EQ(t.ClicksOffThePage(), 0);
    EXPECT_EQ(t.Strays(), 0);
}

TEST(Displays, AScreenTooSmallForThePageSaysSoWhetherThePageWasSizedOrNot) {
    struct Case {
        const char* what;
        Size page;
        Rect small;
        bool playedBefore;  // on a large screen, which then shrinks
    };
    const Case cases[] = {
        {"a page to be sized", {900, 650}, {0, 0, 1024, 640}, false},
        {"a page already 848 x 600", {848, 600}, {0, 0, 1024, 640}, false},
        {"a page sized and played before", {900, 650}, {0, 0, 800, 600}, true},
        {"a page sized and played before, the screen still wide enough", {900, 650}, {0, 0, 1280, 640}, true},
    };
    for (const Case& c : cases) {
        Table t(kWinTwice, false, 95, c.page, {10, 90});
        if (c.playedBefore) {
            t.Start();
            ExpectPlaysCleanly(t, 60 * 1000, c.what);
            t.sim.ChangeDisplays({c.small});
            t.sim.RunFor(1000);
        } else {
            t.sim.SetMonitors({c.small});
            t.Start();
        }
        const int resizes = t.sim.resizeRequests;
        const auto clicks = t.sim.clicks.size();
        t.sim.RunFor(10 * 1000);
        EXPECT_EQ(t.Status(), "Screen too small") << c.what;
        EXPECT_EQ(t.sim.resizeRequests, resizes) << c.what;
        EXPECT_EQ(t.sim.clicks.size(), clicks) << c.what;
        t.sim.ChangeDisplays({Rect{0, 0, 1280, 1024}});
        ExpectPlaysCleanly(t, 3 * 60 * 1000, std::string(c.what) + ", on the larger screen");
    }
}

TEST(Displays, TheWindowComesBackToTheCornerOnlyWhenItLeftEveryMonitor) {
    Table t(kWinTwice);
    const Rect start = t.sim.WindowRect(t.sim.MainWindowHandle());
    t.sim.SetMonitors({Rect{0, 0, 1280, 1024}, Rect{1280, 0, 2560, 1024}});
    // The user moved it onto the second monitor, which then goes away.
    const Rect onSecond{2000, 300, 2000 + start.Width(), 300 + start.Height()};
    t.sim.PlaceMainWindow(onSecond);
    t.Start();
    t.sim.ChangeDisplays({Rect{0, 0, 1280, 1024}, Rect{1280, 0, 2560, 1024}, Rect{-800, 0, 0, 600}});
    t.sim.RunFor(1000);
    EXPECT_EQ(t.sim.WindowRect(t.sim.MainWindowHandle()), onSecond) << "still wholly on a monitor: stays";
    t.sim.ChangeDisplays({Rect{0, 0, 1024, 768}});
    t.sim.RunFor(1000);
    EXPECT_EQ(t.sim.WindowRect(t.sim.MainWindowHandle()), (Rect{1024 - start.Width(), 0, 1024, start.Height()}));
    // Half over the edge of a smaller screen is not reachable either.
    t.sim.PlaceMainWindow(Rect{1000, 100, 1000 + start.Width(), 100 + start.Height()});
    t.sim.ChangeDisplays({Rect{0, 0, 1024, 768}});
    t.sim.RunFor(1000);
    EXPECT_EQ(t.sim.WindowRect(t.sim.MainWindowHandle()).right, 1024);
    EXPECT_EQ(t.sim.WindowRect(t.sim.MainWindowHandle()).top, 0);
    EXPECT_NE(t.m.form.mnuStart.caption, "&Start") << "play goes on through a display change";
}

// How often the night's record holds a line that ends with `text`.
int LogCount(test::Rig& rig, const std::string& text) {
    const auto& bytes = rig.sim.files.files[rig.m.settings.AppFolder + "Tandelmir.log"];
    const std::string log(bytes.begin(), bytes.end());
    int n = 0;
    for (std::size_t at = log.find(text + "\r\n"); at != std::string::npos; at = log.find(text + "\r\n", at + 1)) ++n;
    return n;
}

TEST(Displays, AWindowLeftOnNoMonitorWithoutAWordIsBackWithinASecondPausedOrRunning) {
    enum class Run { NeverStarted, Running, Paused };
    const std::pair<const char*, Run> cases[] = {
        {"never started", Run::NeverStarted}, {"running", Run::Running}, {"paused", Run::Paused}};
    const Rect primary{0, 0, 1280, 1024};
    for (const auto& [what, run] : cases) {
        Table t(kWinTwice);
        const WindowHandle main = t.sim.MainWindowHandle();
        const Rect corner = t.sim.WindowRect(main);
        t.sim.SetMonitors({primary, Rect{-1280, 0, 0, 1024}});
        // The user drags it onto the left monitor.
        const Rect onLeft{-600, 300, -600 + corner.Width(), 300 + corner.Height()};
        t.sim.PlaceMainWindow(onLeft);
        if (run != Run::NeverStarted) t.Start();
        if (run == Run::Paused) t.Pause();
        t.sim.RunFor(5000);
        EXPECT_EQ(t.sim.WindowRect(main), onLeft) << what << ": the user's place, on a monitor, stays";

        // The monitor is turned off and no display change message comes.
        t.sim.SetMonitors({primary});
        t.sim.RunFor(1000);
        EXPECT_EQ(t.sim.WindowRect(main), corner) << what << ": back within a second";
        t.sim.RunFor(10 * 1000);
        EXPECT_EQ(LogCount(t, "Window moved back on screen"), 1) << what;
        EXPECT_EQ(t.m.form.mnuStart.caption == "&Start", run != Run::Running) << what << ": the run state is kept";
    }
}

TEST(Displays, TheWindowIsLookedAtOnceASecondAndNeverInTheClickPath) {
    Table t(kWinTwice, false, 100);
    t.Start();
    t.sim.RunFor(1000);
    const int reads = t.sim.mainWindowRectReads;
    const auto clicks = t.sim.clicks.size();
    t.sim.RunFor(60 * 1000);
    EXPECT_GT(t.sim.clicks.size() - clicks, 500u) << "Speed 100 clicks many times a second";
    EXPECT_LE(t.sim.mainWindowRectReads - reads, 60) << "one look a second, whatever the clicks";
    EXPECT_GE(t.sim.mainWindowRectReads - reads, 59);
}

TEST(Displays, AWindowTheAutoPutInTheCornerFollowsItAndOneTheUserPlacedStays) {
    Table t(kWinTwice);
    const WindowHandle main = t.sim.MainWindowHandle();
    const Rect start = t.sim.WindowRect(main);
    const std::int32_t w = start.Width(), h = start.Height();
    ASSERT_EQ(start, (Rect{1280 - w, 0, 1280, h}));
    t.Start();
    struct Step {
        const char* what;
        std::vector<Rect> monitors;
        bool message;  // a display change message, or the change only seen by looking
        Rect expected;
    };
    const Step steps[] = {
        {"smaller", {{0, 0, 1024, 768}}, true, {1024 - w, 0, 1024, h}},
        // Wholly on the larger screen, but in the middle of it over the browser's title bar.
        {"grown back", {{0, 0, 1280, 1024}}, true, {1280 - w, 0, 1280, h}},
        {"grown with no message", {{0, 0, 1600, 1200}}, false, {1600 - w, 0, 1600, h}},
        {"a second monitor beside", {{0, 0, 1600, 1200}, {-1280, 0, 0, 1024}}, true, {1600 - w, 0, 1600, h}},
    };
    for (const Step& s : steps) {
        if (s.message) {
            t.sim.ChangeDisplays(s.monitors);
        } else {
            t.sim.SetMonitors(s.monitors);
        }
        t.sim.RunFor(1000);
        EXPECT_EQ(t.sim.WindowRect(main), s.expected) << s.what;
    }
    EXPECT_EQ(LogCount(t, "Window moved back on screen"), 1) << "only the smaller screen left it off a monitor";

    // The user moves it; from then on it stays wherever it is wholly on a monitor.
    const Rect moved{300, 200, 300 + w, 200 + h};
    t.sim.PlaceMainWindow(moved);
    t.sim.ChangeDisplays({Rect{0, 0, 1280, 1024}});
    t.sim.RunFor(3000);
    EXPECT_EQ(t.sim.WindowRect(main), moved);
    // Until it has to be rescued: from then on the corner is the auto's again.
    t.sim.ChangeDisplays({Rect{0, 0, 250, 600}});
    t.sim.RunFor(1000);
    EXPECT_EQ(t.sim.WindowRect(main), (Rect{250 - w, 0, 250, h}));
    t.sim.ChangeDisplays({Rect{0, 0, 1280, 1024}});
    t.sim.RunFor(1000);
    EXPECT_EQ(t.sim.WindowRect(main), (Rect{1280 - w, 0, 1280, h}));
    EXPECT_NE(t.m.form.mnuStart.caption, "&Start");
}

// The user parks the window where they like: it stays while at least a quarter of its title
// bar's width, and half its height, lies on a monitor, one or two, and only otherwise goes back
// to the corner.
TEST(Displays, TheWindowStaysWhereverTheUserCanStillGrabIt) {
    const Rect primary{0, 0, 1280, 1024};
    const Rect left{-1280, 0, 0, 1024};
    struct Case {
        const char* what;
        std::vector<Rect> monitors;
        Point at;  // top-left corner the user put it at
        bool stays;
    };
    Table probe(kWinTwice);
    const Rect corner = probe.sim.WindowRect(probe.sim.MainWindowHandle());
    const std::int32_t w = corner.Width(), h = corner.Height();
    const std::int32_t bar = probe.sim.ScaleToDpi(kTitleBarHeight);
    const Case cases[] = {
        {"40 px past the left edge", {primary}, {-40, 300}, true},
        {"all but a quarter past the left edge", {primary}, {-(w - w / 4 - 1), 300}, true},
        {"less than a quarter on the screen", {primary}, {-(w - w / 4 + 2), 300}, false},
        {"across two monitors", {primary, left}, {-w / 2, 300}, true},
        {"half past the bottom", {primary}, {600, 1024 - h / 2}, true},
        {"title bar above the screen", {primary}, {600, -25}, false},
        {"1 px of the title bar at the bottom", {primary}, {600, 1023}, false},
        {"2 px of the title bar at the bottom", {primary}, {600, 1022}, false},
        {"half the title bar at the bottom", {primary}, {600, 1024 - bar / 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t(kWinTwice);
        const WindowHandle main = t.sim.MainWindowHandle();
        t.sim.SetMonitors(c.monitors);
        const Rect placed{c.at.x, c.at.y, c.at.x + w, c.at.y + h};
        t.sim.DragMainWindow(true);
        t.sim.RunFor(10);
        t.sim.PlaceMainWindow(placed);
        t.sim.DragMainWindow(false);
        t.Start();
        t.sim.RunFor(5000);
        const Rect cornerNow{c.monitors[0].right - w, 0, c.monitors[0].right, h};
        EXPECT_EQ(t.sim.WindowRect(main), c.stays ? placed : cornerNow);
        EXPECT_EQ(LogCount(t, "Window moved back on screen"), c.stays ? 0 : 1);
    }
}

// In the middle of a drag the window is where the user's hand has it, even off every monitor;
// let go there, it goes back at once.
TEST(Displays, TheWindowIsNeverMovedDuringADrag) {
    Table t(kWinTwice);
    const WindowHandle main = t.sim.MainWindowHandle();
    const Rect corner = t.sim.WindowRect(main);
    const std::int32_t w = corner.Width(), h = corner.Height();
    t.Start();
    t.sim.DragMainWindow(true);
    t.sim.RunFor(10);
    const Rect away{-w + 5, 300, 5, 300 + h};
    t.sim.PlaceMainWindow(away);
    t.sim.RunFor(3000);
    EXPECT_EQ(t.sim.WindowRect(main), away) << "not taken from the user's hand";
    t.sim.DragMainWindow(false);
    t.sim.RunFor(1);
    EXPECT_EQ(t.sim.WindowRect(main), corner) << "let go where it cannot be grabbed: back at once";
    EXPECT_FALSE(IsStopped(t.m));
}

TEST(PageCovered, AWindowOverOneTilePointGetsNoClickAndThePlayResumesWhenItGoes) {
    Table t(practice::ParseScenario("start level\nscripts-to-win 1\n"));
    // A small window over the first tile of level 1, clear of the page's four test points.
    sim::WindowDesc note;
    note.title = "note";
    const Point tile{100 + 287, 150 + 162};
    note.rect = Rect{tile.x - 6, tile.y - 6, tile.x + 6, tile.y + 6};
    note.topmost = true;
    note.content = std::make_shared<sim::SolidContent>(Rgb(255, 255, 0));
    const WindowHandle noteWindow = t.sim.AddWindow(note);
    t.Start();
    t.sim.RunFor(30 * 1000);
    EXPECT_EQ(t.Status(), "Page covered");
    for (const auto& c : t.sim.clicks) EXPECT_NE(c.window, noteWindow);
    EXPECT_EQ(t.Summary().levelsWon, 0);
    t.sim.CloseWindow(noteWindow);
    t.sim.RunFor(30 * 1000);
    EXPECT_GE(t.Summary().levelsWon, 1);
    EXPECT_EQ(t.Strays(), 0);
    EXPECT_EQ(t.ClicksOffThePage(), 0);
}

TEST(PageCovered, AWindowOverAButtonStopsItsNameFromGoingUp) {
    Table t(practice::ParseScenario("start play-screen\n"));
    sim::WindowDesc note;
    note.title = "note";
    // The middle of the Play button (369, 481, 62, 19).
    note.rect = Rect{100 + 395, 150 + 485, 100 + 405, 150 + 495};
    note.topmost = true;
    note.content = std::make_shared<sim::SolidContent>(Rgb(255, 255, 0));
    const WindowHandle noteWindow = t.sim.AddWindow(note);
    t.Start();
    std::vector<std::string> shown;
    t.sim.onTimeAdvance = [&](std::int64_t) {
        if (shown.empty() || shown.back() != t.Status()) shown.push_back(t.Status());
    };
    t.sim.RunFor(20 * 1000);
    EXPECT_EQ(t.Status(), "Page covered");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Play"), 0) << "no Play button text while it cannot be clicked";
    EXPECT_TRUE(t.sim.clicks.empty());
    t.sim.CloseWindow(noteWindow);
    t.sim.RunFor(5000);
    EXPECT_GE(t.Summary().buttonsPressed, 1) << "the Play button is pressed once it is clear";
}

// ---------------------------------------------------------------- files another program holds

struct HeldSettings {
    HeldSettings() {
        std::vector<std::uint8_t> bytes(1024, 255);
        bytes[909] = 42;  // Speed
        bytes[910] = 30;  // Frequency
        bytes[74] = 0;    // level "1"
        bytes[500] = 7;   // a cell no setting uses
        rig.sim.files.files[path] = bytes;
        rig.sim.files.lockedFiles.insert(path);
        rig.m.OnLoad();
        rig.m.OnActivate();
    }
    std::vector<std::uint8_t>& File() { return rig.sim.files.files[path]; }
    test::Rig rig{{1280, 1024}, false};
    const std::string path = "C:\\Games\\Tandelmir\\Quillfenster.sav";
};

TEST(Settings, AFileHeldOpenAtStartUpIsNeverOverwrittenWithDefaults) {
    HeldSettings h;
    EXPECT_EQ(h.rig.Status(), "Settings not read");
    EXPECT_EQ(h.rig.m.form.mnuSpeed.caption, "Speed  95") << "the defaults run until the file can be read";
    const std::vector<std::uint8_t> before = h.File();

    // Still held: the save is refused, the file keeps the user's values.
    h.rig.m.OnMenu(MenuCommand::Level1);
    EXPECT_EQ(h.rig.Status(), "Save failed");
    EXPECT_EQ(h.File(), before);
    EXPECT_TRUE(h.rig.m.form.mnuLevel[1].checked) << "the choice still applies for this run";

    // Released: the next save reads the file again and changes only what the user chose.
    h.rig.sim.files.lockedFiles.clear();
    h.rig.m.OnMenu(MenuCommand::Speed);
    h.rig.m.OnScrollChange(80);
    h.rig.m.OnMenu(MenuCommand::Save);
    std::vector<std::uint8_t> expected = before;
    expected[909] = 80;
    expected[74] = 1;
    expected[911] = 0;  // Duration 255 normalised as at every load
    EXPECT_EQ(h.File(), expected);
    EXPECT_EQ(h.rig.m.form.mnuFrequency.caption, "Frequency  " + FormatOptionTime(30)) << "the file's value shows";
    EXPECT_TRUE(h.rig.m.form.mnuLevel[1].checked);
    EXPECT_EQ(Setting(h.rig.m, kEntryFrequency), 30);
}

TEST(Settings, AnEditorLeftWithoutAMoveKeepsTheStoredValueAndAMovedOneWins) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> moves;  // the slider's positions before Save
        std::uint8_t saved;
    };
    const Case cases[] = {
        {"opened on the default while the file was held, saved as it was", {}, 42},
        {"moved away and back to the default: the default was chosen", {94, 95}, 95},
        {"moved to a value", {60}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeldSettings h;
        h.rig.m.OnMenu(MenuCommand::Speed);  // still held: it shows the default
        EXPECT_EQ(h.rig.m.form.scrBar.value, 95);
        h.rig.sim.files.lockedFiles.clear();
        for (std::int32_t v : c.moves) {
            h.rig.m.form.scrBar.value = v;  // the Win32 view shows the new value before it tells
            h.rig.m.OnScrollChange(v);
        }
        h.rig.m.OnMenu(MenuCommand::Save);
        EXPECT_EQ(h.rig.Status(), "Speed saved");
        EXPECT_EQ(h.File()[909], c.saved);
        EXPECT_EQ(h.rig.m.form.mnuSpeed.caption, "Speed  " + std::to_string(c.saved));
        EXPECT_EQ(h.File()[910], 30);
        EXPECT_EQ(h.File()[500], 7);
    }
}

TEST(Settings, AnUnreadFileIsReadAgainAtStartEditorLevelMenuAndEverySecondWhileRunning) {
    struct Case {
        const char* what;
        std::function<void(test::Rig&)> act;
    };
    const Case cases[] = {
        {"Start", [](test::Rig& r) { r.m.OnMenu(MenuCommand::Start); }},
        {"an editor opens", [](test::Rig& r) { r.m.OnMenu(MenuCommand::Frequency); }},
        {"the Level menu opens", [](test::Rig& r) { r.m.OnMenuOpen(); }},
        {"a second of running",
         [](test::Rig& r) {
             r.sim.files.lockedFiles.insert(r.SettingsPath());
             r.m.OnMenu(MenuCommand::Start);
             r.sim.RunFor(1500);
             EXPECT_EQ(r.m.form.mnuSpeed.caption, "Speed  95") << "not read while held";
             r.sim.files.lockedFiles.clear();
             r.sim.RunFor(1000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeldSettings h;
        h.rig.m.OnMenu(MenuCommand::Level1);  // a choice made while it was held keeps its value
        h.rig.sim.files.lockedFiles.clear();
        c.act(h.rig);
        EXPECT_FALSE(h.rig.m.settings.SettingsUnread);
        EXPECT_EQ(h.rig.m.form.mnuSpeed.caption, "Speed  42");
        EXPECT_EQ(h.rig.m.form.mnuFrequency.caption, "Frequency  " + FormatOptionTime(30));
        EXPECT_TRUE(h.rig.m.form.mnuLevel[1].checked);
        EXPECT_EQ(Setting(h.rig.m, kEntrySpeed), 42);
        const auto& log = h.rig.sim.files.files[h.rig.m.settings.AppFolder + "Tandelmir.log"];
        EXPECT_NE(std::string(log.begin(), log.end()).find(" Settings read\r\n"), std::string::npos);
    }
    // Read once, it is not read again: a later change to the file waits for the next start.
    HeldSettings h;
    h.rig.sim.files.lockedFiles.clear();
    h.rig.m.OnMenuOpen();
    EXPECT_EQ(h.rig.Status(), "Settings read");
    h.File()[909] = 10;
    h.rig.m.OnMenuOpen();
    EXPECT_EQ(Setting(h.rig.m, kEntrySpeed), 42);
}

// A level chosen while another program held the file is in the file once it is free, by the
// next moment the file is read again, and the next start plays it.
TEST(Settings, AChoiceThatCouldNotBeSavedIsSavedOnceTheFileIsFree) {
    for (const bool heldAtStartUp : {true, false}) {
        SCOPED_TRACE(heldAtStartUp ? "held since start-up" : "held only at the save");
        HeldSettings h;
        if (!heldAtStartUp) {
            h.rig.sim.files.lockedFiles.clear();
            h.rig.m.OnMenuOpen();
            h.rig.sim.files.lockedFiles.insert(h.path);
        }
        h.rig.m.OnMenu(MenuCommand::Level1);
        EXPECT_EQ(h.rig.Status(), "Save failed");
        EXPECT_EQ(h.File()[74], 0);
        h.rig.sim.files.lockedFiles.clear();
        h.rig.m.OnMenu(MenuCommand::Start);
        EXPECT_EQ(h.File()[74], 1);
        EXPECT_EQ(h.File()[909], 42) << "the file's own values stay";
        EXPECT_EQ(h.File()[500], 7);
        const auto& log = h.rig.sim.files.files[h.rig.m.settings.AppFolder + "Tandelmir.log"];
        EXPECT_NE(std::string(log.begin(), log.end()).find(" Settings saved\r\n"), std::string::npos);

        test::Rig next({1280, 1024}, false);
        next.sim.files = h.rig.sim.files;
        next.m.OnLoad();
        next.m.OnActivate();
        EXPECT_TRUE(next.m.form.mnuLevel[1].checked) << "the next start plays level 4";
    }
}

// "Settings read" means a whole file was read: one deleted or cut short while it was held is
// not, and the choice made meanwhile goes into a new whole file.
TEST(Settings, SettingsReadOnlyWhenAWholeFileWasRead) {
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "cut short");
        HeldSettings h;
        h.rig.m.OnMenu(MenuCommand::Level1);
        if (deleted) {
            h.rig.sim.files.files.erase(h.path);
        } else {
            h.File().resize(512);
        }
        h.rig.sim.files.lockedFiles.clear();
        h.rig.m.OnMenuOpen();
        const auto& log = h.rig.sim.files.files[h.rig.m.settings.AppFolder + "Tandelmir.log"];
        const std::string text(log.begin(), log.end());
        EXPECT_EQ(text.find(" Settings read\r\n"), std::string::npos);
        EXPECT_NE(h.rig.Status(), "Settings read");
        EXPECT_EQ(h.rig.Status(), "Settings saved");
        ASSERT_EQ(h.File().size(), 1024u);
        EXPECT_EQ(h.File()[74], 1);
        EXPECT_EQ(h.File()[909], 95) << "no file to take values from: the defaults";
    }
}

TEST(Settings, EveryPauseSaysTheFileIsUnreadUntilItIsRead) {
    HeldSettings h;
    for (int round = 0; round < 2; ++round) {
        h.rig.m.OnMenu(MenuCommand::Start);
        h.rig.sim.RunFor(3000);
        h.rig.m.OnMenu(MenuCommand::Start);
        EXPECT_EQ(h.rig.Status(), "Settings not read");
    }
    h.rig.sim.files.lockedFiles.clear();
    h.rig.m.OnMenu(MenuCommand::Start);
    h.rig.sim.RunFor(1000);
    h.rig.m.OnMenu(MenuCommand::Start);
    EXPECT_EQ(h.rig.Status(), "Paused");
}

// ---------------------------------------------------------------- the snapshot

TEST(Picture, SavedWithoutTheWindowAndEachFailureToldForWhatItIs) {
    struct Case {
        const char* what;
        bool captureFails;
        bool folderReadOnly;
        const char* boxStart;
        bool saved;
    };
    const Case cases[] = {
        {"saved", false, false, "A picture file named \"Tandelmir\" was just created", true},
        {"screen not copied", true, false, "The screen could not be copied", false},
        {"folder not writable", false, true, "The picture could not be saved in C:\\Games\\Tandelmir\\", false},
    };
    for (const Case& c : cases) {
        test::Rig rig;
        rig.sim.captureFails = c.captureFails;
        if (c.folderReadOnly) rig.sim.files.readOnlyFolders.insert("C:\\Games\\Tandelmir\\");
        rig.sim.files.files[rig.m.settings.AppFolder + "Tandelmir.bmp"] = {1, 2, 3};  // an older picture
        bool visibleWhileWritten = true;
        std::int64_t writtenAt = -1;
        rig.sim.onTimeAdvance = [&](std::int64_t now) {
            if (writtenAt < 0 && rig.sim.files.files[rig.m.settings.AppFolder + "Tandelmir.bmp"].size() > 3) {
                writtenAt = now;
                visibleWhileWritten = rig.sim.Window(rig.sim.MainWindowHandle())->visible;
            }
        };
        rig.sim.PostMenu(MenuCommand::Picture);
        rig.sim.RunFor(3000);
        ASSERT_EQ(rig.sim.messageBoxes.size(), 1u) << c.what;
        EXPECT_EQ(rig.sim.messageBoxes[0].text.rfind(c.boxStart, 0), 0u)
            << c.what << ": " << rig.sim.messageBoxes[0].text;
        EXPECT_TRUE(rig.sim.Window(rig.sim.MainWindowHandle())->visible) << c.what;
        const auto& file = rig.sim.files.files[rig.m.settings.AppFolder + "Tandelmir.bmp"];
        if (c.saved) {
            ASSERT_EQ(file.size(), 54u + 1280u * 3u * 1024u);
            // Where our window stands the picture shows the desktop behind it.
            const Rect own = rig.sim.WindowRect(rig.sim.MainWindowHandle());
            const std::size_t row = static_cast<std::size_t>(1023 - (own.top + 10));
            const std::size_t at = 54 + row * 1280 * 3 + static_cast<std::size_t>(own.left + 10) * 3;
            EXPECT_EQ(Rgb(file[at + 2], file[at + 1], file[at]),
                      static_cast<Color>(rig.sim.ScreenPixel(own.left - 20, own.top + 10)));
            // Time next moves at 2000: the file was written after the half second that
            // follows the copy at 1000, not with it.
            EXPECT_EQ(writtenAt, 2000);
            EXPECT_FALSE(visibleWhileWritten);
            EXPECT_EQ(rig.Status(), "Picture saved");
        } else {
            EXPECT_EQ(file, (std::vector<std::uint8_t>{1, 2, 3})) << c.what << ": the last picture stays";
            EXPECT_NE(rig.Status(), "Picture saved") << c.what;
        }
    }
}

TEST(About, OneInformationBoxTitledWithTheCaptionChangingNothing) {
    test::Rig rig;
    const auto files = rig.sim.files.files;
    const std::string status = rig.Status();
    rig.sim.PostMenu(MenuCommand::About);
    rig.sim.RunFor(100);
    ASSERT_EQ(rig.sim.messageBoxes.size(), 1u);
    EXPECT_EQ(rig.sim.messageBoxes[0].title, "Tandelmir");
    EXPECT_EQ(rig.sim.messageBoxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(rig.sim.messageBoxes[0].text,
              "Tandelmir version 9\r\n\r\nReleased:  6.5.22\r\nBirth date:  8.5.19\r\n\r\n"
              "https://tandelmir.example.org\r\nsupport@tandelmir.example.org\r\n");
    EXPECT_EQ(rig.sim.files.files, files);
    EXPECT_EQ(rig.Status(), status);
}

}  // namespace
}  // namespace tdm
