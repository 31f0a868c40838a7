// Long runs and bad input: what a user who leaves the auto running for a day throws at it.
#include <gtest/gtest.h>

#include <random>

#include "app/main_window.h"
#include "platform/sim/practice_content.h"
#include "testkit.h"

namespace tdm {
namespace {

const char* kChrome = "Mahjong Tandelmir | Free Online Mahjong Game | Pogo - Google Chrome";
const std::string kSettingsPath = "C:\\Games\\Tandelmir\\Quillfenster.sav";

TEST(SettingsFiles, AnyFileLoadsIntoRangeAndIsLeftUntouched) {
    std::mt19937 rng(2026);
    int loaded = 0;
    for (int n = 0; n < 100000; ++n) {
        // Every length from 0 to 2048 in turn, with random bytes, all 255 or all 0.
        const std::size_t length = static_cast<std::size_t>(n % 2049);
        std::vector<std::uint8_t> bytes(length);
        const int fill = n % 3;
        for (auto& b : bytes) b = fill == 0 ? static_cast<std::uint8_t>(rng()) : fill == 1 ? 255 : 0;

        test::Rig rig({1280, 1024}, false);
        rig.sim.files.files[kSettingsPath] = bytes;
        rig.m.OnLoad();
        rig.m.OnActivate();
        ASSERT_LE(rig.m.Settings(910), 100);
        ASSERT_LE(rig.m.Settings(911), 100);
        ASSERT_LE(rig.m.Settings(912), 100);
        ASSERT_LE(rig.m.Settings(75), 1);
        ASSERT_EQ(rig.m.form.mnuLevel[0].checked + rig.m.form.mnuLevel[1].checked, 1);
        ASSERT_EQ(rig.sim.files.files[kSettingsPath], bytes);
        if (length == 1024) {
            ++loaded;
            // Cells without a setting come through as they were.
            ASSERT_EQ(rig.m.Settings(1), bytes[0]);
            ASSERT_EQ(rig.m.Settings(1024), bytes[1023]);
        } else {
            ASSERT_EQ(rig.m.Settings(1), 255);
        }
    }
    EXPECT_GT(loaded, 40);
}

struct Day : test::Rig {
    explicit Day(std::string scenario) {
        m.Settings(910) = 95;
        m.Settings(911) = 50;  // a break every 2 to 6 minutes
        m.Settings(912) = 27;  // of 30 to 90 seconds
        game = std::make_shared<sim::PracticeContent>(practice::ParseScenario(scenario));
        Open(Point{100, 150}, Size{848, 600});
    }
    void Open(Point origin, Size page) { browser = test::AddBrowser(sim, kChrome, origin, page, game); }
    std::shared_ptr<sim::PracticeContent> game;
    test::Browser browser;
};

TEST(Reliability, TheScreenSizeChangesWhileTheAutoRuns) {
    Day d("scripts-to-win 2\n");
    d.sim.PostMenu(MenuCommand::Start);
    d.sim.RunFor(60 * 1000);
    const int won = d.game->game.GetSummary().levelsWon;
    d.sim.SetScreenSize({1920, 1080});
    d.sim.MoveWindow(d.browser.window, Rect{1000, 300, 1000 + 864, 300 + 696});  // now only on the wider screen
    d.sim.RunFor(2 * 60 * 1000);
    EXPECT_EQ(d.sim.BackBufferArea(), (Rect{0, 0, 1920, 1080}));
    EXPECT_GT(d.game->game.GetSummary().levelsWon, won + 3);
    d.sim.SetScreenSize({1024, 768});
    d.sim.MoveWindow(d.browser.window, Rect{50, 40, 50 + 864, 40 + 696});
    d.sim.RunFor(2 * 60 * 1000);
    EXPECT_EQ(d.sim.BackBufferArea(), (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(d.game->game.GetSummary().strayClicks, 0);
}

TEST(Reliability, ADayOfFaultsAtRandom) {
    std::mt19937 rng(11);
    const char* kinds[] = {"continue-game", "okay-458", "okay-483",  "okay-496", "okay-478", "okay-490",
                           "okay-464",      "back-arrow", "continue", "okay",     "play",     "keep-trying"};
    std::string text = "scripts-to-win 2\n";
    for (int script = 3; script < 40000; script += 5 + static_cast<int>(rng() % 60))
        text += std::string("dialog ") + kinds[rng() % 12] + " after-script " + std::to_string(script) + "\n";
    Day d(text);
    const std::int64_t end = 24LL * 3600 * 1000;
    int faults = 0;
    std::vector<WindowHandle> covers;
    // A fault every one to twenty minutes.
    for (std::int64_t at = 60000; at < end; at += 60000 + static_cast<std::int64_t>(rng() % 1140000)) {
        ++faults;
        switch (rng() % 7) {
            case 0:  // the browser closed, and opened again a minute later somewhere else at another size
                d.sim.At(at, [&d] { d.sim.CloseWindow(d.browser.window); });
                d.sim.At(at + 60000, [&d, x = static_cast<std::int32_t>(rng() % 300), w = static_cast<std::int32_t>(
                                                                                            800 + rng() % 200)] {
                    d.Open(Point{x + 10, 120}, Size{w, 640});
                });
                break;
            case 1:  // moved
                d.sim.At(at, [&d, x = static_cast<std::int32_t>(rng() % 300), y = static_cast<std::int32_t>(rng() % 200)] {
                    const Rect r = d.sim.WindowRect(d.browser.window);
                    d.sim.MoveWindow(d.browser.window, Rect{x, y + 88, x + r.Width(), y + 88 + r.Height()});
                });
                break;
            case 2:  // resized by the user
                d.sim.At(at, [&d, w = static_cast<std::int32_t>(700 + rng() % 400)] {
                    const Rect r = d.sim.WindowRect(d.browser.window);
                    d.sim.MoveWindow(d.browser.window, Rect{r.left, r.top, r.left + w, r.bottom});
                });
                break;
            case 3:  // minimised for a while
                d.sim.At(at, [&d] { d.sim.SetMinimized(d.browser.window, true); });
                d.sim.At(at + 45000, [&d] { d.sim.SetMinimized(d.browser.window, false); });
                break;
            case 4:  // a window over part of the page for a while
                d.sim.At(at, [&d, &covers, x = static_cast<std::int32_t>(rng() % 800), y = static_cast<std::int32_t>(rng() % 600)] {
                    sim::WindowDesc desc;
                    desc.title = "popup";
                    desc.rect = Rect{x, y, x + 300, y + 200};
                    desc.content = std::make_shared<sim::SolidContent>(Rgb(250, 250, 250));
                    covers.push_back(d.sim.AddWindow(desc));
                });
                d.sim.At(at + 30000, [&d, &covers] {
                    for (WindowHandle h : covers) d.sim.CloseWindow(h);
                });
                break;
            case 5:  // Pause, Start again
                d.sim.At(at, [&d] { d.m.OnMenu(MenuCommand::Start); });
                d.sim.At(at + 20000, [&d] { d.m.OnMenu(MenuCommand::Start); });
                break;
            default:  // Ctrl held for a second, Start again later
                d.sim.At(at, [&d] { d.sim.SetCtrl(true); });
                d.sim.At(at + 1000, [&d] { d.sim.SetCtrl(false); });
                d.sim.At(at + 10000, [&d] {
                    if (IsStopped(d.m)) d.m.OnMenu(MenuCommand::Start);
                });
                break;
        }
    }
    int inBreak = 0, offPage = 0, whileStopped = 0;
    std::size_t seen = 0;
    d.sim.onTimeAdvance = [&](std::int64_t) {
        for (; seen < d.sim.clicks.size(); ++seen) {
            const auto& c = d.sim.clicks[seen];
            inBreak += d.m.BreakEndTick != 0;
            whileStopped += c.stopped;
            offPage += c.window != d.browser.page;
        }
    };
    d.sim.PostMenu(MenuCommand::Start);
    d.sim.RunUntil(end);
    d.sim.onTimeAdvance = nullptr;
    const practice::Summary s = d.game->game.GetSummary();
    std::printf("day of faults: %d faults, replays %d, clicks %zu, dialogs %d, stray %d, off page %d, "
                "while stopped %d, in breaks %d\n",
                faults, s.levelsWon, d.sim.clicks.size(), s.dialogsAnswered, s.strayClicks, offPage, whileStopped,
                inBreak);
    for (const auto& e : d.game->game.Log())
        if (e.Stray()) ADD_FAILURE() << "stray click at " << e.timeMs << ": " << e.x << "," << e.y << " on " << e.screen;
    EXPECT_GT(faults, 100);
    EXPECT_GT(s.levelsWon, 5000);
    EXPECT_EQ(s.strayClicks, 0);
    EXPECT_EQ(offPage, 0);
    EXPECT_EQ(whileStopped, 0);
    EXPECT_EQ(inBreak, 0);
}

}  // namespace
}  // namespace tdm
