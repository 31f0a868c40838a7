// Long runs and bad input: what a user who leaves the auto running for a day throws at it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "app/main_window.h"
#include "engine/tile_tables.h"
#include "platform/sim/practice_content.h"
#include "settings/settings.h"
#include "testkit.h"
#include "tracking/track_game_window.h"

namespace tdm {
namespace {

const char* const kChrome = kGameWindowTitles[0];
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

// ---------------------------------------------------------------- a virtual week

enum Fault {
    kBrowserReopened,
    kMoved,
    kResized,
    kMinimised,
    kCornerCovered,
    kClickPointCovered,
    kHung,
    kCaptureFails,
    kDisplayChange,
    kSecondMonitor,
    kPauseByMenu,
    kPauseByCtrl,
    kSettingsHeld,
    kFaultKinds
};
const char* const kFaultNames[kFaultKinds] = {"browser closed and reopened",
                                              "moved",
                                              "resized",
                                              "minimised",
                                              "corner covered",
                                              "click point covered",
                                              "not responding",
                                              "screen not readable",
                                              "display change",
                                              "second monitor",
                                              "Pause by menu",
                                              "Pause by Ctrl",
                                              "settings held open"};

// What one pass of the play engine did: it played unless it ended on a condition.
struct Pass {
    std::int64_t at = 0;
    bool played = false;
};

std::uint32_t SoakSeed() {
    const char* seed = std::getenv("TDM_SOAK_SEED");
    return seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 20261212u;
}

TEST(Reliability, AWeekOfEveryFaultAtRandom) {
    const std::uint32_t seed = SoakSeed();
    SCOPED_TRACE("TDM_SOAK_SEED=" + std::to_string(seed) + " replays this run");
    std::mt19937 rng(seed);
    auto pick = [&rng](std::uint32_t n) { return static_cast<std::int32_t>(rng() % n); };
    const char* kinds[] = {"continue-game", "okay-458",   "okay-483", "okay-496", "okay-478", "okay-490",
                           "okay-464",      "back-arrow", "continue", "okay",     "play",     "keep-trying"};
    std::string text = "scripts-to-win 2\nlose after-script 7\n";
    for (int script = 3; script < 400000; script += 5 + pick(60))
        text += std::string("dialog ") + kinds[pick(12)] + " after-script " + std::to_string(script) + "\n";
    Day d(text);
    const Rect primary{0, 0, 1280, 1024};
    const std::int64_t end = 168LL * 3600 * 1000;

    struct Span {
        Fault kind;
        std::int64_t from, to;
    };
    std::vector<Span> spans;
    std::array<int, kFaultKinds> count{};
    std::vector<WindowHandle> covers;
    WindowHandle ghost = 0;
    int userSpeed = 95;  // the user's last choice
    auto pause = [&d] {
        if (!IsStopped(d.m)) d.m.OnMenu(MenuCommand::Start);
    };
    auto start = [&d] {
        if (IsStopped(d.m)) d.m.OnMenu(MenuCommand::Start);
    };
    auto cover = [&](Rect r) {
        sim::WindowDesc desc;
        desc.title = "popup";
        desc.rect = r;
        desc.topmost = true;
        desc.content = std::make_shared<sim::SolidContent>(Rgb(250, 250, 250));
        covers.push_back(d.sim.AddWindow(desc));
    };
    auto uncover = [&] {
        for (WindowHandle h : covers) d.sim.CloseWindow(h);
        covers.clear();
    };
    auto page = [&d] { return d.sim.WindowRect(d.browser.page); };

    // A fault every one to twenty minutes, over by the next one.
    for (std::int64_t at = 60000; at < end - 120000; at += 60000 + pick(1140000)) {
        const auto kind = static_cast<Fault>(pick(kFaultKinds));
        std::int64_t to = at + 30000 + pick(30000);
        ++count[kind];
        switch (kind) {
            case kBrowserReopened:
                d.sim.At(at, [&d] { d.sim.CloseWindow(d.browser.window); });
                d.sim.At(to, [&d, x = pick(300), w = 800 + pick(200)] { d.Open(Point{x + 10, 180}, Size{w, 640}); });
                break;
            case kMoved:
                to = at;
                d.sim.At(at, [&d, x = pick(300), y = pick(150)] {
                    const Rect r = d.sim.WindowRect(d.browser.window);
                    d.sim.MoveWindow(d.browser.window, Rect{x, y + 90, x + r.Width(), y + 90 + r.Height()});
                });
                break;
            case kResized:
                to = at;
                d.sim.At(at, [&d, w = 700 + pick(400)] {
                    const Rect r = d.sim.WindowRect(d.browser.window);
                    d.sim.MoveWindow(d.browser.window, Rect{r.left, r.top, r.left + w, r.bottom});
                });
                break;
            case kMinimised:
                d.sim.At(at, [&d] { d.sim.SetMinimized(d.browser.window, true); });
                d.sim.At(to, [&d] { d.sim.SetMinimized(d.browser.window, false); });
                break;
            case kCornerCovered:
                d.sim.At(at, [&, corner = pick(4)] {
                    const Rect p = page();
                    const Point c{corner % 2 ? p.right - 60 : p.left - 40, corner / 2 ? p.bottom - 60 : p.top - 40};
                    cover(Rect{c.x, c.y, c.x + 100, c.y + 100});
                });
                d.sim.At(to, uncover);
                break;
            case kClickPointCovered:
                // A small window over one tile of either level, clear of the page's corners.
                d.sim.At(at, [&, tile = pick(26)] {
                    const Rect p = page();
                    const Point t = kLevel1Tiles[static_cast<std::size_t>(tile)];
                    cover(Rect{p.left + t.x - 8, p.top + t.y - 8, p.left + t.x + 8, p.top + t.y + 8});
                });
                d.sim.At(to, uncover);
                break;
            case kHung:
                // It stops answering; after five seconds the system puts a stand-in over it.
                d.sim.At(at, [&d, resize = pick(2)] {
                    d.sim.SetHung(d.browser.window, true);
                    if (resize) {
                        const Rect r = d.sim.WindowRect(d.browser.window);
                        d.sim.MoveWindow(d.browser.window, Rect{r.left, r.top, r.right + 40, r.bottom + 30});
                    }
                });
                d.sim.At(at + 5000, [&] {
                    sim::WindowDesc desc;
                    desc.title = "(Not Responding)";
                    desc.rect = d.sim.WindowRect(d.browser.window);
                    desc.content = std::make_shared<sim::SolidContent>(Rgb(220, 220, 220));
                    ghost = d.sim.AddWindow(desc);
                });
                d.sim.At(to, [&] {
                    d.sim.CloseWindow(ghost);
                    d.sim.SetHung(d.browser.window, false);
                });
                break;
            case kCaptureFails:
                d.sim.At(at, [&d] { d.sim.captureFails = true; });
                d.sim.At(to, [&d] { d.sim.captureFails = false; });
                break;
            case kDisplayChange:
                d.sim.At(at, [&d] { d.sim.ChangeDisplays({Rect{0, 0, 1024, 768}}); });
                d.sim.At(to, [&d, primary] { d.sim.ChangeDisplays({primary}); });
                break;
            case kSecondMonitor:
                d.sim.At(at, [&d, primary, y = pick(200)] {
                    d.sim.ChangeDisplays({primary, Rect{-1920, -200, 0, 880}});
                    const Rect r = d.sim.WindowRect(d.browser.window);
                    d.sim.MoveWindow(d.browser.window, Rect{-1700, y - 150, -1700 + r.Width(), y - 150 + r.Height()});
                });
                d.sim.At(to, [&d, primary] {
                    const Rect r = d.sim.WindowRect(d.browser.window);
                    d.sim.MoveWindow(d.browser.window, Rect{100, 100, 100 + r.Width(), 100 + r.Height()});
                    d.sim.ChangeDisplays({primary});
                });
                break;
            case kPauseByMenu:
                d.sim.At(at, pause);
                d.sim.At(to, start);
                break;
            case kPauseByCtrl:
                d.sim.At(at, [&d] { d.sim.SetCtrl(true); });
                d.sim.At(at + 1000, [&d] { d.sim.SetCtrl(false); });
                d.sim.At(to, start);
                break;
            case kSettingsHeld:
                // Paused to set the Speed while another program holds the file: the save is
                // refused; set again once the file is free, it is saved. (The level stays: a
                // new level takes effect with the next pass, even inside the other level.)
                d.sim.At(at, [&, speed = 90 + pick(11)] {
                    pause();
                    d.sim.files.lockedFiles.insert(d.m.AppFolder + kSettingsFileName);
                    d.m.OnMenu(MenuCommand::Speed);
                    d.m.OnScrollChange(speed);
                    d.m.OnMenu(MenuCommand::Save);
                    EXPECT_EQ(d.Status(), "Save failed");
                    userSpeed = speed;
                });
                d.sim.At(to, [&] {
                    d.sim.files.lockedFiles.clear();
                    d.m.OnMenu(MenuCommand::Speed);
                    d.m.OnScrollChange(userSpeed);
                    d.m.OnMenu(MenuCommand::Save);
                    start();
                });
                break;
            case kFaultKinds: break;
        }
        spans.push_back(Span{kind, at, to});
        at = std::max(at, to);
    }

    // What the week must never show.
    int inBreak = 0, offPage = 0, whileStopped = 0, onCover = 0, falseTileCount = 0, falseReady = 0;
    std::int64_t lastClick = 0;
    std::size_t seen = 0;
    std::vector<Pass> passes;
    std::size_t clicksAtPass = 0;
    const auto endPass = [&] {
        if (passes.empty()) return;
        const std::string& status = d.Status();
        const bool condition = status == "Page covered" || status == "Screen not readable";
        passes.back().played = d.sim.clicks.size() > clicksAtPass || !condition;
    };
    d.sim.onCapture = [&] {
        endPass();
        passes.push_back(Pass{d.sim.Now(), false});
        clicksAtPass = d.sim.clicks.size();
    };
    d.sim.onTimeAdvance = [&](std::int64_t now) {
        for (; seen < d.sim.clicks.size(); ++seen) {
            const auto& c = d.sim.clicks[seen];
            inBreak += d.m.Snoozy.BreakEndTick != 0;
            whileStopped += c.stopped;
            offPage += c.window != d.browser.page;
            for (WindowHandle h : covers) onCover += c.window == h;
            lastClick = c.timeMs;
        }
        const std::string& status = d.Status();
        if (!IsStopped(d.m) && status.rfind("Tile ", 0) == 0 && now - lastClick > 1000) ++falseTileCount;
        if (status == "Ready" && !IsStopped(d.m) && d.sim.Window(d.browser.window) == nullptr) ++falseReady;
    };
    d.sim.PostMenu(MenuCommand::Start);
    d.sim.RunUntil(end);
    endPass();
    d.sim.onTimeAdvance = nullptr;
    d.sim.onCapture = nullptr;

    // After each fault, play is back within two play ticks of the first tick that finds the
    // page ready again (the first that copies the screen).
    int late = 0, resumed = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::int64_t nextFault = i + 1 < spans.size() ? spans[i + 1].from : end;
        auto first = std::lower_bound(passes.begin(), passes.end(), spans[i].to,
                                      [](const Pass& p, std::int64_t t) { return p.at < t; });
        if (first == passes.end() || first + 1 == passes.end() || (first + 1)->at >= nextFault) continue;
        ++resumed;
        if (!first->played && !(first + 1)->played) {
            ++late;
            ADD_FAILURE() << kFaultNames[spans[i].kind] << " ended at " << spans[i].to << ": no play in the ticks at "
                          << first->at << " and " << (first + 1)->at;
        }
    }

    const practice::Summary s = d.game->game.GetSummary();
    std::printf(
        "a week of faults (seed %u): replays %d, lost %d, clicks %zu, dialogs %d, passes %zu, "
        "stray %d, off page %d, on a cover %d, while stopped %d, in breaks %d, false tile counts %d, "
        "late resumes %d of %d\n",
        seed, s.levelsWon, s.levelsLost, d.sim.clicks.size(), s.dialogsAnswered, passes.size(), s.strayClicks, offPage,
        onCover, whileStopped, inBreak, falseTileCount, late, resumed);
    for (int k = 0; k < kFaultKinds; ++k)
        std::printf("  %-28s %d\n", kFaultNames[k], count[static_cast<std::size_t>(k)]);
    for (const auto& e : d.game->game.Log())
        if (e.Stray())
            ADD_FAILURE() << "stray click at " << e.timeMs << ": " << e.x << "," << e.y << " on " << e.screen;
    for (int n : count) EXPECT_GT(n, 20);
    EXPECT_GT(s.levelsWon, 20000);
    EXPECT_EQ(s.strayClicks, 0);
    EXPECT_EQ(offPage, 0);
    EXPECT_EQ(onCover, 0);
    EXPECT_EQ(whileStopped, 0);
    EXPECT_EQ(inBreak, 0);
    EXPECT_EQ(falseTileCount, 0);
    EXPECT_EQ(falseReady, 0);
    EXPECT_EQ(late, 0);
    EXPECT_GT(resumed, 500);
    // The settings file is whole and holds the user's last choice.
    const auto& file = d.sim.files.files[d.m.AppFolder + kSettingsFileName];
    ASSERT_EQ(file.size(), 1024u);
    EXPECT_EQ(file[909], userSpeed);
    EXPECT_EQ(file[74], 0);
}

}  // namespace
}  // namespace tdm
