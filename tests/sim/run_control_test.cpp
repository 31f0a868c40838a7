#include <gtest/gtest.h>

#include <functional>

#include "app/main_window.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Rig;

TEST(StartUp, TheWindowSitsTopRightTopmostStoppedAndReady) {
    for (Size screen : {Size{1280, 1024}, Size{1920, 1080}, Size{800, 600}}) {
        Rig rig(screen);
        const Rect outer = rig.sim.WindowRect(rig.sim.MainWindowHandle());
        EXPECT_EQ(outer.right, screen.width);
        EXPECT_EQ(outer.top, 0);
        EXPECT_EQ(rig.sim.MainWindowClientSize(), (Size{128, 32}));
        EXPECT_TRUE(rig.sim.Window(rig.sim.MainWindowHandle())->desc.topmost);
        EXPECT_EQ(rig.sim.BackBufferArea(), (Rect{0, 0, screen.width, screen.height}));
    }
    // The look scales with the monitor's DPI; the corner stays the corner.
    for (auto [dpi, client] : {std::pair{120, Size{160, 40}}, std::pair{144, Size{192, 48}}}) {
        Rig scaled({1280, 1024}, false);
        scaled.sim.dpi = dpi;
        scaled.m.OnLoad();
        scaled.m.OnActivate();
        scaled.sim.RunFor(1);
        EXPECT_EQ(scaled.sim.MainWindowClientSize(), client) << dpi;
        EXPECT_EQ(scaled.sim.WindowRect(scaled.sim.MainWindowHandle()).right, 1280);
    }
    Rig rig;
    const Form& f = rig.m.form;
    EXPECT_EQ(f.mnuStart.caption, "&Start");
    EXPECT_TRUE(f.mnuStart.enabled);
    EXPECT_TRUE(f.mnuOptions.enabled);
    EXPECT_FALSE(f.mnuSave.visible);
    EXPECT_EQ(f.back, Rgb(250, 200, 150));
    EXPECT_EQ(f.lblInfo.fore, Rgb(0, 0, 0));
    EXPECT_FALSE(f.Timer1.enabled || f.Timer3.enabled || f.Timer4.enabled);
    EXPECT_EQ(rig.m.track.GameOriginX, -1);
    EXPECT_EQ(rig.m.script.TilesLevel1[1], (Point{287, 162}));
    EXPECT_EQ(rig.m.script.TilesLevel4[60], (Point{558, 407}));
    EXPECT_EQ(rig.Status(), "Ready");
}

TEST(Theme, BlackGivesWhiteTextEverythingElseBlack) {
    Rig rig;
    for (Color c : {Rgb(0, 0, 0), Rgb(250, 200, 150), Rgb(255, 255, 192), Rgb(120, 220, 230), Rgb(0, 0, 1)}) {
        SetTheme(rig.m, c);
        const Color text = c == 0 ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
        for (const Label* l : {&rig.m.form.lblInfo, &rig.m.form.lblOption, &rig.m.form.lblTalk}) {
            EXPECT_EQ(l->back, c);
            EXPECT_EQ(l->fore, text);
        }
        EXPECT_EQ(rig.m.form.back, c);
        EXPECT_EQ(rig.m.form.fore, text);
    }
}

TEST(RunControl, StartShowsTheRunClockAndPauseStopsItWhereItStood) {
    Rig rig;
    rig.sim.PostMenu(MenuCommand::Start);
    rig.sim.RunFor(1);
    EXPECT_EQ(rig.m.form.mnuStart.caption, "0:00");
    EXPECT_FALSE(rig.m.form.mnuOptions.enabled);
    EXPECT_TRUE(rig.m.form.Timer1.enabled && rig.m.form.Timer3.enabled && rig.m.form.Timer4.enabled);
    EXPECT_TRUE(rig.m.run.FreshStart);
    rig.sim.RunUntil(1000);
    EXPECT_EQ(rig.m.form.mnuStart.caption, "0:01");
    rig.sim.RunUntil(67000);
    EXPECT_EQ(rig.m.form.mnuStart.caption, "1:07");

    rig.sim.PostMenu(MenuCommand::Start);
    rig.sim.RunFor(1);
    EXPECT_EQ(rig.m.form.mnuStart.caption, "&Start");
    EXPECT_EQ(rig.Status(), "Paused");
    EXPECT_EQ(rig.m.form.back, Rgb(250, 200, 150));
    EXPECT_TRUE(rig.m.form.mnuOptions.enabled);
    EXPECT_FALSE(rig.m.form.Timer3.enabled || rig.m.form.Timer4.enabled);
    EXPECT_TRUE(rig.m.form.Timer1.enabled) << "the play timer idles while stopped";
    rig.sim.RunFor(60000);
    EXPECT_EQ(rig.m.run.RunSeconds, 67);

    rig.sim.PostMenu(MenuCommand::Start);
    rig.sim.RunFor(1);
    EXPECT_EQ(rig.m.form.mnuStart.caption, "1:07");
    EXPECT_EQ(rig.Status(), "Paused") << "Start leaves the status until the play timer writes";
    rig.sim.RunFor(100);
    EXPECT_EQ(rig.Status(), "Game not found");
    rig.sim.RunFor(3600 * 1000);
    EXPECT_EQ(rig.m.form.mnuStart.caption, "1:01:07");
}

TEST(RunControl, CtrlPausesOnceAndNeverStarts) {
    Rig rig;
    rig.sim.SetCtrl(true);
    rig.sim.RunFor(1000);
    EXPECT_TRUE(IsStopped(rig.m)) << "Ctrl while stopped does nothing";
    EXPECT_EQ(rig.Status(), "Ready");

    // Held at the moment Start is clicked: paused again within 50 ms, and only once.
    const std::int64_t start = rig.sim.Now();
    rig.sim.PostMenu(MenuCommand::Start);
    rig.sim.RunFor(1);
    EXPECT_FALSE(IsStopped(rig.m));
    rig.sim.RunFor(50);
    EXPECT_TRUE(IsStopped(rig.m));
    EXPECT_LE(rig.sim.Now() - start, 51);
    rig.m.form.lblInfo.caption = "marker";
    rig.sim.RunFor(5000);
    EXPECT_TRUE(IsStopped(rig.m));
    EXPECT_EQ(rig.Status(), "marker") << "a long press pauses once";

    // Released, started, pressed: one Pause.
    rig.sim.SetCtrl(false);
    rig.sim.PostMenu(MenuCommand::Start);
    rig.sim.RunFor(500);
    EXPECT_FALSE(IsStopped(rig.m));
    rig.sim.SetCtrl(true);
    rig.sim.RunFor(50);
    EXPECT_TRUE(IsStopped(rig.m));
}

TEST(RunControl, AQueuedHotkeyTickNeverTurnsCtrlIntoAStart) {
    Rig rig;
    rig.sim.SetCtrl(true);
    rig.m.OnTimer(TimerId::Timer4);  // a tick that was already queued when a Pause stopped the timer
    EXPECT_TRUE(IsStopped(rig.m));
}

// The system's fine timer is held from each Start to the Pause or the end that follows it, and
// only then: one period at most, none while paused, none once the program has ended, whichever
// way it was paused (menu, Ctrl, Ctrl held at the Start) and however it ended.
TEST(RunControl, TheFineTimerIsHeldExactlyWhileTheAutoRuns) {
    enum class End { QuitAfterPause, CloseMidScript, CloseWhilePaused, CloseInABreak };
    for (End end : {End::QuitAfterPause, End::CloseMidScript, End::CloseWhilePaused, End::CloseInABreak}) {
        SCOPED_TRACE(static_cast<int>(end));
        test::Table t(test::Table::Scenario("scripts-to-win 2\n"), true);
        t.m.settings.Settings(911) = 40;  // breaks of several seconds every minute or two
        t.m.settings.Settings(912) = 10;
        std::int64_t wrongAt = -1;
        // Once set, the window is closed at the first moment it holds.
        std::function<bool()> closeWhen;
        t.sim.onTimeAdvance = [&](std::int64_t now) {
            if (wrongAt < 0 && t.sim.timerPeriodsHeld != (IsStopped(t.m) ? 0 : 1)) wrongAt = now;
            if (closeWhen && closeWhen()) {
                closeWhen = nullptr;
                t.sim.At(now, [&] { t.m.OnUnload(); });
            }
        };
        auto menu = [&](std::int64_t at) { t.sim.At(at, [&] { t.m.OnMenu(MenuCommand::Start); }); };
        EXPECT_EQ(t.sim.timerPeriodsHeld, 0) << "ready, not yet started";
        t.Start();
        menu(20000);  // Pause from inside whatever wait the pass is in
        menu(25000);
        t.sim.At(40000, [&] { t.sim.SetCtrl(true); });
        t.sim.At(40300, [&] { t.sim.SetCtrl(false); });
        menu(45000);
        t.sim.At(50000, [&] { t.sim.SetCtrl(true); });
        menu(50500);  // Ctrl held at the Start pauses again within the hotkey's poll
        t.sim.At(51000, [&] { t.sim.SetCtrl(false); });
        menu(52000);
        t.sim.RunUntil(400000);
        ASSERT_FALSE(IsStopped(t.m));
        ASSERT_GT(t.Summary().levelsWon, 2);
        const auto& record = t.sim.files.files[t.m.settings.AppFolder + "Tandelmir.log"];
        std::string text(record.begin(), record.end());
        int startsSeen = 0;
        for (std::size_t at = 0; (at = text.find("Start at run clock", at)) != std::string::npos; ++at) ++startsSeen;
        ASSERT_EQ(startsSeen, 5) << "every Start of the script above took";
        const std::string& status = t.m.form.lblInfo.caption;
        switch (end) {
            case End::QuitAfterPause:
                t.Pause();
                t.sim.PostMenu(MenuCommand::Quit);
                break;
            case End::CloseMidScript: closeWhen = [&] { return status.starts_with("Tile "); }; break;
            case End::CloseWhilePaused:
                t.Pause();
                closeWhen = [] { return true; };
                break;
            case End::CloseInABreak: closeWhen = [&] { return status.starts_with("Snoozy"); }; break;
        }
        t.sim.RunFor(600000);
        EXPECT_TRUE(t.sim.Ended());
        EXPECT_EQ(wrongAt, -1) << "held " << t.sim.timerPeriodsHeld << " at " << wrongAt;
        EXPECT_EQ(t.sim.timerPeriodsHeld, 0);
        EXPECT_EQ(t.sim.timerPairingFaults, 0);
    }
}

TEST(Shutdown, QuitAndClosingEndTheProgramAtOnceWithoutSaving) {
    for (MenuCommand how : {MenuCommand::Quit, MenuCommand::Start}) {
        Rig rig;
        auto files = rig.sim.files.files;
        if (how == MenuCommand::Quit) {
            rig.sim.PostMenu(MenuCommand::Quit);
        } else {
            // Closing the window while running, during a wait of a pass.
            rig.sim.PostMenu(MenuCommand::Start);
            rig.sim.At(450, [&] { rig.m.OnUnload(); });
        }
        rig.sim.RunFor(10000);
        EXPECT_TRUE(rig.sim.Ended());
        // Nothing is saved; only the night's record gains its last lines.
        const std::string log = rig.m.settings.AppFolder + "Tandelmir.log";
        const auto& record = rig.sim.files.files[log];
        EXPECT_NE(std::string(record.begin(), record.end()).find(" Quit\r\n"), std::string::npos);
        files[log] = record;
        EXPECT_EQ(rig.sim.files.files, files);
        EXPECT_LE(rig.sim.Now(), 450);
    }
}

}  // namespace
}  // namespace tdm
