#include <gtest/gtest.h>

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
    EXPECT_EQ(rig.m.GameOriginX, -1);
    EXPECT_EQ(rig.m.TilesLevel1[1], (Point{287, 162}));
    EXPECT_EQ(rig.m.TilesLevel4[60], (Point{558, 407}));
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
    EXPECT_TRUE(rig.m.FreshStart);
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
    EXPECT_EQ(rig.m.RunSeconds, 67);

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
        const std::string log = rig.m.AppFolder + "Tandelmir.log";
        const auto& record = rig.sim.files.files[log];
        EXPECT_NE(std::string(record.begin(), record.end()).find(" Quit\r\n"), std::string::npos);
        files[log] = record;
        EXPECT_EQ(rig.sim.files.files, files);
        EXPECT_LE(rig.sim.Now(), 450);
    }
}

}  // namespace
}  // namespace tdm
