// Long runs and bad input: what a user who leaves the auto running for a day throws at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <utility>

#include "app/main_window.h"
#include "engine/click_evidence.h"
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
        ASSERT_LE(rig.m.settings.Settings(910), 100);
        ASSERT_LE(rig.m.settings.Settings(911), 100);
        ASSERT_LE(rig.m.settings.Settings(912), 100);
        ASSERT_LE(rig.m.settings.Settings(75), 1);
        ASSERT_EQ(rig.m.form.mnuLevel[0].checked + rig.m.form.mnuLevel[1].checked, 1);
        ASSERT_EQ(rig.sim.files.files[kSettingsPath], bytes);
        if (length == 1024) {
            ++loaded;
            // Cells without a setting come through as they were.
            ASSERT_EQ(rig.m.settings.Settings(1), bytes[0]);
            ASSERT_EQ(rig.m.settings.Settings(1024), bytes[1023]);
        } else {
            ASSERT_EQ(rig.m.settings.Settings(1), 255);
        }
    }
    EXPECT_GT(loaded, 40);
}

struct Day : test::Rig {
    explicit Day(std::string scenario) {
        m.settings.Settings(910) = 95;
        m.settings.Settings(911) = 50;  // a break every 2 to 6 minutes
        m.settings.Settings(912) = 27;  // of 30 to 90 seconds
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
    kLevelChanged,
    kPauseAtTile,
    kStallAfterScript,
    kDialogInScript,
    kNewWindowOtherLevel,
    kFoundRunningSwitch,
    kFlapping,
    kBusyAfterWin,
    kBusyMidScript,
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
                                              "settings held open",
                                              "level changed inside a level",
                                              "Pause at a tile",
                                              "stall after a script",
                                              "dialog in a script",
                                              "new window, other level",
                                              "found running, switched",
                                              "minimise-restore burst",
                                              "page busy after the win",
                                              "page busy mid-script"};
// The faults that change the screen under a running script: a few clicks may land on what came
// before the next look, never more than a look's worth.
bool ScreenChangesUnderAScript(Fault kind) {
    return kind == kStallAfterScript || kind == kDialogInScript || kind == kNewWindowOtherLevel ||
           kind == kFoundRunningSwitch || kind == kFlapping || kind == kBusyAfterWin;
}
constexpr int kMostClicksOnAGoneScreen = 5;

// One pass of the play engine: when it began, whether it made a click (a tile or a button: a
// stand-by is no play), and whether the game itself had nothing to click (a result screen
// before its button shows).
struct Pass {
    std::int64_t at = 0;
    bool played = false;
    bool gameWaits = false;
};

struct Span {
    Fault kind;
    std::int64_t from, to;
};

// The week runs in CI on seeds that were not chosen for being clean; scripts/soak runs more,
// one at a time, through TDM_SOAK_SEED.
std::vector<std::uint32_t> WeekSeeds() {
    if (const char* seed = std::getenv("TDM_SOAK_SEED"))
        return {static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10))};
    return {1, 2, 3, 20261212};
}

class Week : public testing::TestWithParam<std::uint32_t> {};

TEST_P(Week, EveryFaultAtRandomAndEveryPromiseKept) {
    const std::uint32_t seed = GetParam();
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
    constexpr std::int64_t kHour = 3600 * 1000;
    const std::int64_t end = 168 * kHour;
    const std::int64_t half = end / 2;

    std::vector<Span> spans;
    std::array<int, kFaultKinds> count{};
    std::vector<WindowHandle> covers;
    WindowHandle ghost = 0;
    int userSpeed = 95;      // the user's last choice
    int userLevel = 0;       // ... of a level: "1" for the first half of the week, "4" for the second
    int pauseAtTile = 0;     // a Pause armed for when the status line shows this tile
    int changeLevelTo = -1;  // a level choice armed for the next moment inside a level
    int stallMs = 0;         // a stall armed for the next click that completes a script
    int dialogAtTile = 0;    // a dialog armed for when the script under way has taken this many tiles
    bool minimiseAtClick = false;  // the browser minimised between the next tile click's check and its press
    int clicksLost = 0;            // ... and so clicks that went off the page
    auto dialogKind = practice::DialogKind::Okay;
    // A browser opened anew inside a level, armed for the next moment inside a level: the level
    // choice that goes with it (0 for "1", 1 for "4"), and whether a switch to the other level
    // follows 30 tiles into it.
    int reopenWithChoice = -1;
    bool switchAfter30 = false;
    int switchAtTiles = -1;  // ... armed: the tile count at which it comes
    // A level found running is taken for the chosen one at its first script: a user who opens a
    // browser inside a level chooses it first, and a later choice waits for that script (the
    // auto cannot tell the boards apart; the README asks to start inside the chosen level).
    int levelFixedAtTiles = -1;
    const practice::DialogKind dialogKinds[] = {practice::DialogKind::Okay458, practice::DialogKind::Okay483,
                                                practice::DialogKind::Okay, practice::DialogKind::Continue,
                                                practice::DialogKind::KeepTrying};
    auto pause = [&d] {
        if (!IsStopped(d.m)) d.m.OnMenu(MenuCommand::Start);
    };
    auto start = [&d] {
        if (IsStopped(d.m)) d.m.OnMenu(MenuCommand::Start);
    };
    auto choose = [&d](int level) { d.m.OnMenu(level == 1 ? MenuCommand::Level1 : MenuCommand::Level0); };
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

    // A fault every one to twenty minutes, over by the next one. The first after half the week
    // changes the level for good.
    bool switched = false;
    for (std::int64_t at = 60000; at < end - 120000; at += 60000 + pick(1140000)) {
        auto kind = static_cast<Fault>(pick(kFaultKinds));
        if (!switched && at >= half) kind = kLevelChanged;
        std::int64_t to = at + 30000 + pick(30000);
        ++count[kind];
        switch (kind) {
            case kBrowserReopened:
                d.sim.At(at, [&d] { d.sim.CloseWindow(d.browser.window); });
                // A browser opened anew loads the game page afresh: the level collection.
                d.sim.At(to, [&d, x = pick(300), w = 800 + pick(200)] {
                    d.game->game.Reload();
                    d.Open(Point{x + 10, 180}, Size{w, 640});
                });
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
                // A small window over one tile of the level the game shows, clear of the corners.
                d.sim.At(at, [&, tile = pick(60)] {
                    const Rect p = page();
                    const bool four = d.game->game.CurrentLevel() == 4;
                    const Point t = four ? kLevel4Tiles[static_cast<std::size_t>(tile)]
                                         : kLevel1Tiles[static_cast<std::size_t>(tile % 26)];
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
                // refused; set again once the file is free, it is saved.
                d.sim.At(at, [&, speed = 90 + pick(11)] {
                    pause();
                    d.sim.files.lockedFiles.insert(d.m.settings.AppFolder + kSettingsFileName);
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
            case kLevelChanged: {
                // Paused at the next moment inside a level, the other level chosen, started; at
                // the end the week's level chosen back the same way (for good the first time
                // after half the week).
                const int after = switched || at < half ? userLevel : 1;
                switched = switched || at >= half;
                d.sim.At(at, [&changeLevelTo, before = userLevel] { changeLevelTo = 1 - before; });
                d.sim.At(to, [&changeLevelTo, &userLevel, after] {
                    changeLevelTo = after;
                    userLevel = after;
                });
                userLevel = after;  // the schedule's own view; the action above keeps the run's
                break;
            }
            case kPauseAtTile:
                // Half the time a dialog comes up while it is paused: answered after the Start,
                // it leaves the board as it was, and the rest of the script is still to click.
                d.sim.At(at, [&pauseAtTile, tile = 1 + pick(26)] { pauseAtTile = tile; });
                d.sim.At(to, [&, dialog = pick(2) == 1, kind = dialogKinds[pick(5)]] {
                    pauseAtTile = 0;
                    if (dialog && IsStopped(d.m) && !d.game->game.DialogShowing()) d.game->game.ShowDialog(kind);
                    start();
                });
                break;
            case kStallAfterScript:
                d.sim.At(at, [&stallMs, ms = 200 + pick(1801)] { stallMs = ms; });
                d.sim.At(to, [&stallMs] { stallMs = 0; });
                break;
            case kDialogInScript:
                d.sim.At(at, [&, tile = 1 + pick(25), kind = dialogKinds[pick(5)]] {
                    dialogAtTile = tile;
                    dialogKind = kind;
                });
                d.sim.At(to, [&dialogAtTile] { dialogAtTile = 0; });
                break;
            case kNewWindowOtherLevel:
            case kFoundRunningSwitch: {
                // Paused inside a level; the browser closed and opened anew inside a level: the
                // other level, chosen meanwhile, or the week's own, found running and switched
                // away from 30 tiles in. At the end the week's level is chosen back.
                const int weekLevel = userLevel;
                const bool other = kind == kNewWindowOtherLevel;
                d.sim.At(at, [&, weekLevel, other] {
                    reopenWithChoice = other ? 1 - weekLevel : weekLevel;
                    switchAfter30 = !other;
                });
                d.sim.At(to, [&, weekLevel] {
                    reopenWithChoice = -1;
                    switchAtTiles = -1;
                    changeLevelTo = weekLevel;
                    userLevel = weekLevel;
                });
                break;
            }
            case kFlapping:
                // Minimised and restored four times a second, the first time at a tile click's
                // press, which goes to whatever lies under the page.
                d.sim.At(at, [&minimiseAtClick] { minimiseAtClick = true; });
                for (std::int64_t t = at + 125; t < to; t += 125)
                    d.sim.At(t, [&d, minimise = (t - at) / 125 % 2 == 0] {
                        if (d.sim.Window(d.browser.window) != nullptr) d.sim.SetMinimized(d.browser.window, minimise);
                    });
                d.sim.At(to, [&d, &minimiseAtClick] {
                    minimiseAtClick = false;
                    if (d.sim.Window(d.browser.window) != nullptr) d.sim.SetMinimized(d.browser.window, false);
                });
                break;
            case kBusyAfterWin:
                // The page answers, but paints nothing and handles no click for a while after
                // the next winning click (a fanfare), once.
                d.sim.At(at, [&d, ms = 200 + pick(2801)] { d.game->game.ArmLag(ms, 0); });
                d.sim.At(to, [&d] { d.game->game.ArmLag(0, 0); });
                break;
            case kBusyMidScript:
                d.sim.At(at, [&d, ms = 200 + pick(1801), tile = 1 + pick(25)] { d.game->game.ArmLag(ms, tile); });
                d.sim.At(to, [&d] { d.game->game.ArmLag(0, 0); });
                break;
            case kFaultKinds: break;
        }
        spans.push_back(Span{kind, at, to});
        at = std::max(at, to);
    }
    userLevel = 0;  // the run starts on level "1"; the scheduled actions set it from here on

    // What the week must never show.
    int inBreak = 0, offPage = 0, whileStopped = 0, onCover = 0, falseTileCount = 0, falseStatus = 0;
    std::int64_t lastClick = 0, closedSince = -1, breakTime = 0, lastAdvance = 0;
    std::size_t seen = 0;
    int repeatsSeen = 0;
    std::vector<std::int64_t> repeatTimes;  // when each repeated tile was seen
    std::vector<Pass> passes;
    std::vector<int> winsByHour;
    std::size_t clicksAtPass = 0;
    const auto endPass = [&] {
        if (!passes.empty()) passes.back().played = d.sim.clicks.size() > clicksAtPass;
    };
    d.sim.onCapture = [&] {
        endPass();
        const practice::Game& g = d.game->game;
        const bool result = g.CurrentScreen() == practice::Screen::Win || g.CurrentScreen() == practice::Screen::Loss;
        passes.push_back(Pass{d.sim.Now(), false, result && !g.ResultButtonShowing() && !g.DialogShowing()});
        clicksAtPass = d.sim.clicks.size();
    };
    std::vector<std::pair<std::int64_t, std::int64_t>> breaks;  // each Snoozy break, from and to
    bool wasInBreak = false;
    d.sim.onTimeAdvance = [&](std::int64_t now) {
        const bool breakNow = d.m.Snoozy.BreakEndTick != 0;
        if (wasInBreak) breakTime += now - lastAdvance;
        if (!wasInBreak && breakNow) breaks.emplace_back(now, end);
        if (wasInBreak && !breakNow) breaks.back().second = now;
        wasInBreak = breakNow;
        lastAdvance = now;
        for (int r = d.game->game.GetSummary().repeatedTiles; repeatsSeen < r; ++repeatsSeen) repeatTimes.push_back(now);
        for (; seen < d.sim.clicks.size(); ++seen) {
            const auto& c = d.sim.clicks[seen];
            inBreak += breakNow;
            whileStopped += c.stopped;
            offPage += c.window != d.browser.page;
            for (WindowHandle h : covers) onCover += c.window == h;
            lastClick = c.timeMs;
        }
        while (static_cast<std::int64_t>(winsByHour.size() + 1) * kHour <= now)
            winsByHour.push_back(d.game->game.GetSummary().levelsWon);
        const bool stopped = IsStopped(d.m);
        const std::string& status = d.Status();
        if (!stopped && status.rfind("Tile ", 0) == 0 && now - lastClick > 1000) ++falseTileCount;
        // A closed browser is named for what it is once the pass under way is over (its longest
        // wait is a button's, under 2 s), unless a break is on or has just ended.
        if (d.sim.Window(d.browser.window) == nullptr) {
            if (closedSince < 0) closedSince = now;
            const std::int64_t since = std::max(closedSince, breaks.empty() ? 0 : breaks.back().second);
            if (!stopped && !breakNow && now - since > 2000 && status != "Game not found") ++falseStatus;
        } else {
            closedSince = -1;
        }
        if (stopped) return;
        if (pauseAtTile != 0 && status == "Tile " + std::to_string(pauseAtTile)) {
            pauseAtTile = 0;
            d.sim.PostMenu(MenuCommand::Start);
        }
        const practice::Game& g = d.game->game;
        if (reopenWithChoice >= 0 && g.CurrentScreen() == practice::Screen::Level && !g.DialogShowing()) {
            const int choice = reopenWithChoice;
            reopenWithChoice = -1;
            levelFixedAtTiles = std::numeric_limits<int>::max();  // until the new window's first tile
            d.sim.At(now, pause);
            d.sim.At(now + 1000, [&, choice] {
                choose(choice);
                userLevel = choice;
                d.sim.CloseWindow(d.browser.window);
            });
            d.sim.At(now + 3000, [&, choice] {
                d.game->game.ReloadInto(choice == 1 ? 4 : 1);
                d.Open(Point{100, 150}, Size{848, 600});
                levelFixedAtTiles = d.game->game.GetSummary().tilesClicked + 1;
                if (switchAfter30) switchAtTiles = d.game->game.GetSummary().tilesClicked + 30;
                start();
            });
        }
        if (switchAtTiles >= 0 && g.GetSummary().tilesClicked >= switchAtTiles) {
            switchAtTiles = -1;
            d.sim.At(now, pause);
            d.sim.At(now + 2000, [&, choice = 1 - userLevel] {
                choose(choice);
                userLevel = choice;
                start();
            });
        }
        if (changeLevelTo >= 0 && d.game->game.CurrentScreen() == practice::Screen::Level &&
            g.GetSummary().tilesClicked >= levelFixedAtTiles) {
            const int level = changeLevelTo;
            changeLevelTo = -1;
            d.sim.At(now, pause);
            d.sim.At(now + 2000, [&, level] {
                choose(level);
                start();
            });
        }
    };
    // A stall armed comes with the click that completes a script, before the browser shows
    // what that click did; a dialog armed comes up in the middle of a script.
    d.sim.beforeClick = [&] {
        const practice::Game& g = d.game->game;
        if (g.CurrentScreen() != practice::Screen::Level || g.DialogShowing()) return;
        const int tiles = g.CurrentLevel() == 4 ? 60 : 26;
        if (stallMs > 0 && g.TakenInScript() == tiles - 1) {
            d.sim.Stall(d.browser.window, stallMs);
            stallMs = 0;
        }
        if (minimiseAtClick && g.TakenInScript() > 0) {
            minimiseAtClick = false;
            ++clicksLost;
            d.sim.SetMinimized(d.browser.window, true);
        }
        if (dialogAtTile > 0 && g.TakenInScript() == dialogAtTile) {
            d.game->game.ShowDialog(dialogKind);
            dialogAtTile = 0;
        }
    };
    d.sim.PostMenu(MenuCommand::Start);
    d.sim.RunUntil(end);
    d.sim.beforeClick = nullptr;
    endPass();
    d.sim.onTimeAdvance = nullptr;
    d.sim.onCapture = nullptr;

    // After each fault, play comes back within two passes of the first that finds the page ready
    // (the first that copies the screen) while the game has something to click. A fault after
    // which no such pass comes before the next fault is a stall too, unless the time between
    // them, less the breaks in it, was under 2 s. A burst that took a click from the page at its
    // press leaves the level without that tile, which is waited for as a busy page's is before
    // it is clicked again: its passes count from the end of that wait.
    auto breakTimeIn = [&](std::int64_t from, std::int64_t to) {
        std::int64_t sum = 0;
        for (auto b = std::lower_bound(breaks.begin(), breaks.end(), std::make_pair(from - kHour, from));
             b != breaks.end() && b->first < to; ++b)
            sum += std::max<std::int64_t>(0, std::min(to, b->second) - std::max(from, b->first));
        return sum;
    };
    int late = 0, resumed = 0, excused = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::int64_t to = spans[i].to + (spans[i].kind == kFlapping ? kPageShowsWithinMs : 0);
        const std::int64_t nextFault = i + 1 < spans.size() ? spans[i + 1].from : end;
        std::vector<const Pass*> ready;
        for (auto p = std::lower_bound(passes.begin(), passes.end(), to,
                                       [](const Pass&pass, std::int64_t t) { return pass.at < t; });
             p != passes.end() && p->at < nextFault && ready.size() < 2; ++p)
            if (!p->gameWaits) ready.push_back(&*p);
        const bool shortGap = nextFault - to - breakTimeIn(to, nextFault) < 2000;
        if (ready.empty()) {
            if (shortGap) {
                ++excused;
                continue;
            }
            ++late;
            ADD_FAILURE() << kFaultNames[spans[i].kind] << " ended at " << to << ": no pass before the next fault at "
                          << nextFault;
            continue;
        }
        if (ready[0]->played || (ready.size() == 2 && ready[1]->played)) {
            ++resumed;
        } else if (ready.size() == 1 && nextFault - ready[0]->at < 2000) {
            ++excused;
        } else {
            ++late;
            ADD_FAILURE() << kFaultNames[spans[i].kind] << " ended at " << to << ": no play in the passes at "
                          << ready[0]->at << (ready.size() == 2 ? " and " + std::to_string(ready[1]->at) : "");
        }
    }

    // Every hour of the week wins levels at no less than a third of its half's usual rate: a
    // stall of an hour anywhere, the last day included, shows.
    std::vector<int> perHour;
    for (std::size_t h = 0; h < winsByHour.size(); ++h) perHour.push_back(winsByHour[h] - (h ? winsByHour[h - 1] : 0));
    auto median = [](std::vector<int> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const std::size_t halfHours = perHour.size() / 2;
    const int median1 = median({perHour.begin(), perHour.begin() + static_cast<std::ptrdiff_t>(halfHours)});
    const int median4 = median({perHour.begin() + static_cast<std::ptrdiff_t>(halfHours) + 1, perHour.end()});
    int slowHours = 0, leastHour = 1 << 30;
    for (std::size_t h = 0; h < perHour.size(); ++h) {
        if (h == halfHours) continue;  // the hour the level changes in
        const int floor = (h < halfHours ? median1 : median4) / 3;
        leastHour = std::min(leastHour, perHour[h]);
        if (perHour[h] < floor) {
            ++slowHours;
            ADD_FAILURE() << "hour " << h << " won " << perHour[h] << " levels, under " << floor;
        }
    }

    const practice::Summary s = d.game->game.GetSummary();
    const auto& hits4 = d.game->game.TileHits(4);
    // Two scripts win a level: every level-4 tile is taken twice a win.
    const int level4Wins = hits4.empty() ? 0 : *std::min_element(hits4.begin(), hits4.end()) / 2;
    std::printf(
        "a week of faults (seed %u): wins %d (level 4: %d), lost %d, clicks %zu, faults %zu, dialogs %d, passes %zu, "
        "stray %d, off page %d, on a cover %d, while stopped %d, in breaks %d, false tile counts %d, "
        "false statuses %d, late resumes %d, resumed %d, excused %d, wins an hour: level 1 median %d, level 4 "
        "median %d, least %d, slow hours %d, breaks %lld min\n",
        seed, s.levelsWon, level4Wins, s.levelsLost, d.sim.clicks.size(), spans.size(),
        s.dialogsAnswered, passes.size(), s.strayClicks, offPage, onCover, whileStopped, inBreak, falseTileCount,
        falseStatus, late, resumed, excused, median1, median4, leastHour, slowHours,
        static_cast<long long>(breakTime / 60000));
    for (int k = 0; k < kFaultKinds; ++k)
        std::printf("  %-30s %d\n", kFaultNames[k], count[static_cast<std::size_t>(k)]);

    // Each stray click, late click and repeated tile is put down to the last fault before it.
    // A screen that changes under a script may take the clicks up to the script's next look; a
    // browser that stalls, those sent before it stopped answering showed; a busy page, those
    // sent before the last click it showed; a dialog in a script, the tiles clicked again that it
    // may have taken. Nothing else may take any.
    struct PerFault {
        int stray = 0, late = 0, repeated = 0;
    };
    std::vector<PerFault> perFault(spans.size() + 1);  // [0]: before the first fault
    auto faultAt = [&](std::int64_t t) {
        const auto after = std::upper_bound(spans.begin(), spans.end(), t,
                                            [](std::int64_t time, const Span& span) { return time < span.from; });
        return static_cast<std::size_t>(after - spans.begin());
    };
    for (const auto& e : d.game->game.Log()) perFault[faultAt(e.timeMs)].stray += e.Stray();
    for (const auto& c : d.sim.clicks) perFault[faultAt(c.timeMs)].late += c.late;
    // A busy page handles its waiting clicks when it is done: late by the time they waited.
    for (const auto& e : d.game->game.Log()) perFault[faultAt(e.sentMs)].late += e.timeMs - e.sentMs >= 500;
    for (std::int64_t t : repeatTimes) ++perFault[faultAt(t)].repeated;
    std::array<PerFault, kFaultKinds> most{};
    int failuresShown = 0;
    for (std::size_t i = 0; i < perFault.size(); ++i) {
        const PerFault& f = perFault[i];
        const bool changes = i > 0 && ScreenChangesUnderAScript(spans[i - 1].kind);
        const bool dialogInScript = i > 0 && spans[i - 1].kind == kDialogInScript;
        // A dialog in a script is two changes of screen when tiles were clicked again after it:
        // those the page took before the dialog came can end the level part-way through the
        // rest, and the clicks up to the next look land on the win screen.
        const int strayBound = !changes ? 0
                               : dialogInScript && f.repeated > 0 ? 2 * kMostClicksOnAGoneScreen
                                                                  : kMostClicksOnAGoneScreen;
        const int repeatBound = dialogInScript ? kMostClicksOnAGoneScreen : 0;
        if (i > 0) {
            PerFault& m = most[static_cast<std::size_t>(spans[i - 1].kind)];
            m.stray = std::max(m.stray, f.stray);
            m.late = std::max(m.late, f.late);
            m.repeated = std::max(m.repeated, f.repeated);
        }
        if ((f.stray > strayBound || f.late > kMostClicksOnAGoneScreen || f.repeated > repeatBound) &&
            ++failuresShown <= 20)
            ADD_FAILURE() << (i == 0 ? "before the first fault" : kFaultNames[spans[i - 1].kind]) << " at "
                          << (i == 0 ? 0 : spans[i - 1].from) << ": " << f.stray << " stray clicks (at most "
                          << strayBound << "), " << f.late << " late clicks (at most " << kMostClicksOnAGoneScreen
                          << "), " << f.repeated << " repeated tiles (at most " << repeatBound << ")";
    }
    std::printf("  most per fault of a kind: stray / late / repeated\n");
    for (int k = 0; k < kFaultKinds; ++k) {
        const PerFault& m = most[static_cast<std::size_t>(k)];
        std::printf("  %-30s %d / %d / %d\n", kFaultNames[k], m.stray, m.late, m.repeated);
    }
    int strayShown = 0;
    for (const auto& e : d.game->game.Log())
        if (e.Stray() && ++strayShown <= 10)
            std::printf("  stray click at %lld: %d,%d on %s\n", static_cast<long long>(e.timeMs), e.x, e.y,
                        e.screen.c_str());
    for (int n : count) EXPECT_GT(n, 20);
    EXPECT_EQ(failuresShown, 0);
    EXPECT_EQ(offPage, clicksLost) << "none but those lost to a browser minimised at their press";
    EXPECT_GT(clicksLost, 20);
    EXPECT_EQ(onCover, 0);
    EXPECT_EQ(whileStopped, 0);
    EXPECT_EQ(inBreak, 0);
    EXPECT_EQ(falseTileCount, 0);
    EXPECT_EQ(falseStatus, 0);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(slowHours, 0);
    EXPECT_GT(level4Wins, s.levelsWon / 3) << "level 4 is played in the second half";
    // The settings file is whole and holds the user's last choices.
    const auto& file = d.sim.files.files[d.m.settings.AppFolder + kSettingsFileName];
    ASSERT_EQ(file.size(), 1024u);
    EXPECT_EQ(file[909], userSpeed);
    EXPECT_EQ(file[74], userLevel);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Week, testing::ValuesIn(WeekSeeds()),
                         [](const testing::TestParamInfo<std::uint32_t>& seed) {
                             return "seed" + std::to_string(seed.param);
                         });

}  // namespace
}  // namespace tdm
