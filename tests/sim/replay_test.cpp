// The whole program on the simulated desktop against the practice game, in virtual time:
// from a click of Start to the level replayed again and again, through every dialog and
// every trouble with the browser window.
#include <gtest/gtest.h>

#include <random>

#include "app/main_window.h"
#include "base/clock_text.h"
#include "engine/tile_tables.h"
#include "testkit.h"
#include "tracking/track_game_window.h"

namespace tdm {
namespace {

const char* const kChrome = kGameWindowTitles[0];

using test::Table;

TEST(Replay, StartResizesParksAndReplaysTheLevelAgainAndAgain) {
    struct Case {
        bool levelFour;
        std::uint8_t speed;
    };
    for (Case c : {Case{false, 95}, Case{true, 95}, Case{false, 100}, Case{true, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << (c.levelFour ? 4 : 1) << " speed " << int(c.speed));
        Table t(Table::Scenario("scripts-to-win 2\nwin-button-delay 1500\n"), c.levelFour, c.speed, Size{1000, 700});
        t.Start();
        t.sim.RunFor(c.speed == 0 ? 30 * 60 * 1000 : 10 * 60 * 1000);
        t.Pause();

        EXPECT_EQ(t.sim.WindowRect(t.browser.page).Width(), 848);
        EXPECT_EQ(t.sim.WindowRect(t.browser.page).Height(), 600);
        EXPECT_EQ(t.sim.beeps, 1);
        EXPECT_GE(t.Summary().levelsWon, 3);
        EXPECT_EQ(t.Strays(), 0);
        EXPECT_EQ(t.ClicksOffThePage(), 0);
        EXPECT_EQ(t.ClicksWhileStopped(), 0);
        t.ExpectEveryTileOncePerScript(c.levelFour ? 4 : 1);
        EXPECT_GT(t.m.run.RunSeconds, 590);
        // The pointer goes back where it was after every click: the park point.
        EXPECT_EQ(t.sim.CursorPos(), (Point{100 + 227, 150 + 552}));
    }
}

TEST(Replay, EveryDialogIsAnsweredInItsOwnRectangle) {
    std::string text = "scripts-to-win 2\n";
    const char* dialogs[] = {"continue-game", "okay-458",   "okay-483", "okay-496", "okay-478", "okay-490",
                             "okay-464",      "back-arrow", "continue", "okay",     "play",     "keep-trying"};
    int script = 1;
    for (const char* d : dialogs)
        text += std::string("dialog ") + d + " after-script " + std::to_string(script++) + "\n";
    text += "dialog okay-458 at 5000 alternative\n";
    for (bool four : {false, true}) {
        Table t(Table::Scenario(text), four);
        t.Start();
        t.sim.RunFor(20 * 60 * 1000);
        EXPECT_EQ(t.Summary().dialogsAnswered, 13) << four;
        EXPECT_EQ(t.Strays(), 0) << four;
        EXPECT_GE(t.Summary().levelsWon, 5) << four;
        t.ExpectEveryTileOncePerScript(four ? 4 : 1);
    }
}

TEST(Replay, TheLevelCollectionsOwnButtonsUndoLossAndTheSidePage) {
    const std::string text =
        "scripts-to-win 3\n"
        "collection-button on\n"
        "task-list on\n"
        "undo badge after-script 1\n"
        "undo warning after-script 4\n"
        "undo both after-script 7\n"
        "lose after-script 2\n"
        "back-arrow-page after-script 8\n";
    Table t(Table::Scenario(text), true);
    t.Start();
    t.sim.RunFor(30 * 60 * 1000);
    const practice::Summary s = t.Summary();
    EXPECT_EQ(s.undosAnswered, 3);
    EXPECT_GE(s.levelsLost, 1);
    EXPECT_GE(s.levelsWon, 3);
    EXPECT_EQ(s.strayClicks, 0);
    EXPECT_EQ(t.ClicksOffThePage(), 0);
}

TEST(Replay, StandsByWithoutClickingWhereItMustNot) {
    struct Case {
        const char* scenario;
        const char* status;
    };
    const Case cases[] = {{"star-mark off\n", "Purple star"},
                          {"level-one-mark off\n", "Unlock Level 1"},
                          {"start win\nwin-button-delay 600000\n", "You Win!"},
                          {"start loss\nretry-button-delay 600000\n", "Nice Try!"}};
    for (const Case& c : cases) {
        Table t(Table::Scenario(c.scenario), true);
        t.Start();
        t.sim.RunFor(60 * 1000);
        EXPECT_EQ(t.Status(), c.status);
        EXPECT_TRUE(t.sim.clicks.empty()) << c.status;
    }
}

TEST(Replay, TheWinScreensButtonIsClickedOnlyOnceItShows) {
    Table t(Table::Scenario("start win\nwin-button-delay 4000\n"));
    t.Start();
    t.sim.RunFor(3900);
    EXPECT_EQ(t.Status(), "You Win!");
    EXPECT_TRUE(t.sim.clicks.empty());
    t.sim.RunFor(2000);
    ASSERT_FALSE(t.game->game.Log().empty());
    EXPECT_EQ(t.game->game.Log().front().verdict, "hit Back");
    EXPECT_EQ(t.Strays(), 0);
}

TEST(Replay, ChangingTheLevelWhilePausedTakesEffectAfterStart) {
    Table t(Table::Scenario("scripts-to-win 1\n"));
    t.Start();
    t.sim.RunFor(60 * 1000);
    // Pause while the game is back on the level collection.
    bool paused = false;
    t.sim.onTimeAdvance = [&](std::int64_t) {
        if (!paused && t.game->game.CurrentScreen() == practice::Screen::LevelCollection) {
            paused = true;
            t.sim.PostMenu(MenuCommand::Start);
        }
    };
    t.sim.RunFor(60 * 1000);
    t.sim.onTimeAdvance = nullptr;
    ASSERT_TRUE(IsStopped(t.m));
    const int before4 = t.game->game.TileHits(4).front();
    t.m.OnMenu(MenuCommand::Level1);
    t.Start();
    t.sim.RunFor(3 * 60 * 1000);
    EXPECT_GT(t.game->game.TileHits(4).front(), before4);
    EXPECT_EQ(t.Strays(), 0);
}

// ---------------------------------------------------------------- a script cut short

TEST(ScriptCutShort, APauseAfterTileFiveResumesWithTheRestAndTheLevelEndsOnItsLast) {
    Table t(Table::Scenario("start level\nscripts-to-win 1\nwin-button-delay 1500\n"));
    t.sim.onTimeAdvance = [&](std::int64_t) {
        if (!IsStopped(t.m) && t.Summary().tilesClicked == 5) t.sim.PostMenu(MenuCommand::Start);
    };
    t.Start();
    t.sim.RunFor(5000);
    t.sim.onTimeAdvance = nullptr;
    ASSERT_TRUE(IsStopped(t.m));
    ASSERT_EQ(t.Summary().tilesClicked, 5);
    std::vector<std::string> shown;
    int tilesAtWin = -1;
    t.sim.onTimeAdvance = [&](std::int64_t) {
        if (t.Summary().levelsWon > 0) {
            if (tilesAtWin < 0) tilesAtWin = t.Summary().tilesClicked;
        } else if (shown.empty() || shown.back() != t.Status()) {
            shown.push_back(t.Status());
        }
    };
    t.Start();
    t.sim.RunFor(20 * 1000);
    EXPECT_EQ(tilesAtWin, 26) << "the resumed script clicks the 21 tiles left and the level ends on its last";
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Tile 21"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Tile 26"), shown.end()) << "no whole script in that attempt";
    EXPECT_GE(t.Summary().levelsWon, 2) << "whole scripts again in the next attempt";
    EXPECT_EQ(t.Summary().repeatedTiles, 0);
    EXPECT_EQ(t.Strays(), 0);
}

TEST(ScriptCutShort, AWindowOverTileSevenHoldsTheRestUntilItGoes) {
    Table t(Table::Scenario("start level\nscripts-to-win 1\n"));
    const Point tile7 = kLevel1Tiles[6];
    sim::WindowDesc note;
    note.title = "note";
    note.rect = Rect{100 + tile7.x - 5, 150 + tile7.y - 5, 100 + tile7.x + 5, 150 + tile7.y + 5};
    note.topmost = true;
    note.content = std::make_shared<sim::SolidContent>(Rgb(255, 255, 0));
    const WindowHandle noteWindow = t.sim.AddWindow(note);
    t.Start();
    t.sim.RunFor(20 * 1000);
    EXPECT_EQ(t.Status(), "Page covered");
    EXPECT_EQ(t.Summary().tilesClicked, 25) << "every other tile once, none twice";
    int tilesAtWin = -1;
    t.sim.onTimeAdvance = [&](std::int64_t) {
        if (tilesAtWin < 0 && t.Summary().levelsWon > 0) tilesAtWin = t.Summary().tilesClicked;
    };
    t.sim.CloseWindow(noteWindow);
    t.sim.RunFor(5000);
    EXPECT_EQ(tilesAtWin, 26) << "tile 7, the rest, ends the level";
    EXPECT_EQ(t.Summary().repeatedTiles, 0);
    EXPECT_EQ(t.Strays(), 0);
}

TEST(ScriptCutShort, LevelFourChosenInsideLevelOneTakesEffectFromTheNextLevelButton) {
    Table t(Table::Scenario("scripts-to-win 2\n"));
    t.sim.onTimeAdvance = [&](std::int64_t) {
        if (!IsStopped(t.m) && t.game->game.CurrentScreen() == practice::Screen::Level &&
            t.Summary().tilesClicked == 30)
            t.sim.PostMenu(MenuCommand::Start);
    };
    t.Start();
    t.sim.RunFor(10 * 1000);
    t.sim.onTimeAdvance = nullptr;
    ASSERT_TRUE(IsStopped(t.m));
    ASSERT_EQ(t.game->game.CurrentLevel(), 1);
    t.m.OnMenu(MenuCommand::Level1);  // "4"
    t.Start();
    t.sim.RunFor(60 * 1000);
    EXPECT_GE(t.Summary().levelsWon, 2);
    EXPECT_GE(t.game->game.TileHits(4).front(), 2) << "level 4 is played from its button on";
    for (int hits : t.game->game.TileHits(1)) EXPECT_EQ(hits, 2) << "level 1 finished with its own tiles";
    EXPECT_EQ(t.Summary().repeatedTiles, 0);
    EXPECT_EQ(t.Strays(), 0);
}

// ---------------------------------------------------------------- the browser window

TEST(Browser, MissingMinimisedChildlessCoveredAndMovedAreAllSurvived) {
    Table t(Table::Scenario("scripts-to-win 2\n"));
    t.sim.CloseWindow(t.browser.window);
    t.Start();
    t.sim.RunFor(5000);
    EXPECT_EQ(t.Status(), "Game not found");
    EXPECT_TRUE(t.sim.clicks.empty());

    t.browser = test::AddBrowser(t.sim, kChrome, Point{100, 150}, Size{848, 600}, t.game);
    t.sim.RunFor(60 * 1000);
    const auto clicks = t.sim.clicks.size();
    EXPECT_GT(clicks, 0u);

    t.sim.SetMinimized(t.browser.window, true);
    t.sim.RunFor(20 * 1000);
    EXPECT_EQ(t.Status(), "Game minimized");
    const auto whileMinimised = t.sim.clicks.size();
    EXPECT_LE(whileMinimised - clicks, 1u) << "at most the click already under way";
    t.sim.SetMinimized(t.browser.window, false);
    t.sim.RunFor(20 * 1000);
    EXPECT_GT(t.sim.clicks.size(), whileMinimised) << "play resumes by itself";

    // A small window over the lower right test point.
    sim::WindowDesc note;
    note.title = "note";
    note.rect = Rect{100 + 790, 150 + 590, 100 + 805, 150 + 605};
    note.content = std::make_shared<sim::SolidContent>(Rgb(255, 255, 0));
    const WindowHandle noteWindow = t.sim.AddWindow(note);
    t.sim.RunFor(5000);
    const auto covered = t.sim.clicks.size();
    t.sim.RunFor(20 * 1000);
    EXPECT_EQ(t.sim.clicks.size(), covered);
    EXPECT_EQ(t.Status(), "Corner hidden");
    t.sim.MoveWindow(t.browser.window, Rect{300, 200, 300 + 864, 200 + 696});  // moved; the note now off it
    t.sim.RunFor(60 * 1000);
    EXPECT_GT(t.sim.clicks.size(), covered);
    EXPECT_EQ(t.m.track.GameOriginX, 308);
    EXPECT_EQ(t.m.track.GameOriginY, 288);
    t.sim.CloseWindow(noteWindow);

    EXPECT_EQ(t.Strays(), 0);
    EXPECT_EQ(t.ClicksOffThePage(), 0);
}

TEST(Browser, APageWithoutItsChildIsReportedOnce) {
    Table t(Table::Scenario(""));
    t.sim.CloseWindow(t.browser.window);
    sim::WindowDesc bare;
    bare.title = kChrome;
    bare.rect = Rect{0, 100, 900, 800};
    t.sim.AddWindow(bare);
    t.Start();
    t.sim.RunFor(5000);
    EXPECT_EQ(t.Status(), "No child found");
    EXPECT_TRUE(t.sim.clicks.empty());
}

TEST(Browser, AWindowThatPopsUpOverTheGameMidScriptGetsNoClick) {
    Table t(Table::Scenario("start level\nlevel 4\nscripts-to-win 1000\n"), true);
    t.Start();
    t.sim.RunFor(2000);
    WindowHandle popup = 0;
    // In the middle of a tile script, a window comes up over the middle of the page.
    t.sim.At(t.sim.Now() + 117, [&] {
        sim::WindowDesc desc;
        desc.title = "Update available";
        desc.rect = Rect{250, 250, 800, 650};
        desc.content = std::make_shared<sim::SolidContent>(Rgb(240, 240, 240));
        popup = t.sim.AddWindow(desc);
    });
    t.sim.RunFor(30 * 1000);
    for (const auto& c : t.sim.clicks) EXPECT_NE(c.window, popup);
    EXPECT_EQ(t.ClicksOffThePage(), 0);
    EXPECT_EQ(t.Strays(), 0);
}

// ---------------------------------------------------------------- Pause

TEST(Pause, ByMenuOrCtrlInASettleWaitATileScriptOrABreakNoClickFollows) {
    enum class Where { SettleWait, TileScript, Break };
    for (Where where : {Where::SettleWait, Where::TileScript, Where::Break}) {
        for (bool ctrl : {false, true}) {
            SCOPED_TRACE(testing::Message() << "where " << int(where) << " ctrl " << ctrl);
            const bool inLevel = where == Where::TileScript;
            Table t(Table::Scenario(inLevel ? "start level\nscripts-to-win 1000\n" : "scripts-to-win 1000\n"), false,
                    where == Where::SettleWait ? 0 : 95);
            if (where == Where::Break) {
                t.m.settings.Settings(911) = 1;
                t.m.settings.Settings(912) = 27;  // breaks of 30 to 90 s
            }
            t.Start();
            // Pause at the moment it matters, from inside the waits of the pass.
            bool armed = false;
            std::int64_t pressedAt = 0;
            std::size_t clicks = 0;
            t.sim.onTimeAdvance = [&](std::int64_t now) {
                const bool ready = where == Where::SettleWait   ? t.Status() == "Level 1"
                                   : where == Where::TileScript ? t.Status() == "Tile 13"
                                                                : t.m.Snoozy.BreakEndTick != 0;
                if (armed || !ready) return;
                armed = true;
                pressedAt = now;
                clicks = t.sim.clicks.size();
                if (ctrl) {
                    t.sim.SetCtrl(true);
                    t.sim.At(now + 60, [&] { t.sim.SetCtrl(false); });
                } else {
                    t.sim.PostMenu(MenuCommand::Start);
                }
            };
            t.sim.RunFor(10 * 60 * 1000);
            t.sim.onTimeAdvance = nullptr;
            ASSERT_TRUE(armed);
            EXPECT_TRUE(IsStopped(t.m));
            EXPECT_EQ(t.Status(), "Paused");
            EXPECT_EQ(t.m.form.mnuStart.caption, "&Start");
            EXPECT_EQ(t.ClicksWhileStopped(), 0);
            // The menu's Pause comes in the same wait; the hotkey is read every 50 ms.
            for (const auto& c : t.sim.clicks) EXPECT_LE(c.timeMs, pressedAt + (ctrl ? 50 : 0));
            if (!ctrl) {
                EXPECT_EQ(t.sim.clicks.size(), clicks);
            }
            const std::int32_t seconds = t.m.run.RunSeconds;
            t.Start();
            EXPECT_EQ(t.m.form.mnuStart.caption, FormatClock(seconds)) << "the clock goes on from where it stood";
            t.sim.RunFor(2 * 60 * 1000);
            EXPECT_GT(t.sim.clicks.size(), clicks);
            EXPECT_EQ(t.Strays(), 0);
        }
    }
}

TEST(Pause, CtrlIsSeenWithinTheHotkeysBeatWhereverItFalls) {
    // Inside a pass the waits read Ctrl (the hotkey timer is off for the pass's length), between
    // passes the timer does: pressed at any moment of a running level, in a tile wait, a script's
    // wait or between two passes, the Pause comes within one beat and its slack, and no click
    // follows a read that saw it.
    std::int32_t slowest = 0;
    for (int k = 0; k < 60; ++k) {
        SCOPED_TRACE(testing::Message() << "offset " << k * 37);
        Table t(Table::Scenario("start level\nlevel 4\nscripts-to-win 1000\n"), true, 95);
        t.Start();
        t.sim.RunFor(3000 + k * 37);
        const std::int64_t pressedAt = t.sim.Now();
        t.sim.SetCtrl(true);
        // Told after each step of the clock: a Pause seen now came at the step before.
        std::int64_t pausedAt = -1, before = pressedAt;
        t.sim.onTimeAdvance = [&](std::int64_t now) {
            if (pausedAt < 0 && IsStopped(t.m)) pausedAt = before;
            before = now;
        };
        t.sim.RunFor(500);
        t.sim.onTimeAdvance = nullptr;
        t.sim.SetCtrl(false);
        ASSERT_TRUE(IsStopped(t.m));
        ASSERT_GE(pausedAt, 0);
        slowest = std::max<std::int32_t>(slowest, static_cast<std::int32_t>(pausedAt - pressedAt));
        EXPECT_LE(pausedAt - pressedAt, kHotkeyPollMs + kHotkeySlackMs);
        for (const auto& c : t.sim.clicks) EXPECT_LE(c.timeMs, pressedAt + kHotkeyPollMs);
        EXPECT_EQ(t.ClicksWhileStopped(), 0);
    }
    EXPECT_GT(slowest, 0);
}

TEST(PlayTimer, NoTickWakesAPassAndTheNextPassKeepsTheTimersBeat) {
    // Level 4 scripts at Speed 93: tiles 7 ms apart (off the beats of 50, 100 and 1000 ms of the
    // timers), scripts apart by their wait and the beat.
    Table t(Table::Scenario("start level\nlevel 4\nscripts-to-win 1000\n"), true, 93);
    const std::int64_t started = t.sim.Now();
    t.Start();
    // The clock's jumps between each click and the next: one sleep a tile wait, not woken by the
    // play timer or the hotkey timer.
    std::vector<int> jumpsAfterClick;
    t.sim.onTimeAdvance = [&](std::int64_t) {
        if (t.sim.clicks.empty()) return;
        jumpsAfterClick.resize(t.sim.clicks.size());
        ++jumpsAfterClick.back();
    };
    t.sim.RunFor(20 * 1000);
    t.sim.onTimeAdvance = nullptr;
    const auto& clicks = t.sim.clicks;
    ASSERT_GT(clicks.size(), 500u);
    int scripts = 0;
    for (std::size_t k = 0; k + 1 < clicks.size(); ++k) {
        if (clicks[k + 1].timeMs - clicks[k].timeMs == 7) {
            // Only the run clock, once a second, may wake a tile wait.
            const bool runClock = (clicks[k + 1].timeMs - started) / 1000 != (clicks[k].timeMs - started) / 1000;
            EXPECT_EQ(jumpsAfterClick[k], runClock ? 2 : 1) << "click " << k << " at " << clicks[k].timeMs;
        } else {
            // A new pass: it begins on a tick of the play timer's 100 ms beat from the Start.
            ++scripts;
            EXPECT_EQ((clicks[k + 1].timeMs - started) % 100, 0) << clicks[k + 1].timeMs;
        }
    }
    EXPECT_GT(scripts, 10);
    // Between passes both timers run again.
    EXPECT_TRUE(t.m.form.Timer1.enabled && t.m.form.Timer4.enabled);
    EXPECT_EQ(t.Strays(), 0);
}

// ---------------------------------------------------------------- hours

struct SoakFigures {
    int replays = 0, clicks = 0, breaks = 0, dialogs = 0, strays = 0, offPage = 0, whilePaused = 0, inBreak = 0;
};

SoakFigures Soak(std::uint32_t tickBase, std::int64_t hours, unsigned seed) {
    std::mt19937 rng(seed);
    // Dialogs pop up where the game raises them, at the end of a move, at random moments.
    const char* kinds[] = {"continue-game", "okay-458",   "okay-483", "okay-496", "okay-478", "okay-490",
                           "okay-464",      "back-arrow", "continue", "okay",     "play",     "keep-trying"};
    std::string text = "scripts-to-win 2\n";
    for (int script = 3; script < 1500 * static_cast<int>(hours); script += 5 + static_cast<int>(rng() % 60)) {
        const std::size_t k = rng() % 12;
        const bool blue = k < 10 && k != 7;  // the blue buttons have a second look
        text += std::string("dialog ") + kinds[k] + " after-script " + std::to_string(script) +
                (blue && rng() % 2 ? " alternative\n" : "\n");
    }
    Table t(Table::Scenario(text), false, 95, Size{848, 600}, Point{100, 150}, tickBase);
    t.m.settings.Settings(911) = 60;  // breaks every 7 to 22 minutes
    t.m.settings.Settings(912) = 40;  // lasting 1 to 3 minutes
    SoakFigures f;
    const std::int64_t end = hours * 3600 * 1000;
    // Now and then a Pause, and a Start a little later.
    for (std::int64_t at = 1800000; at < end; at += 1800000 + static_cast<std::int64_t>(rng() % 1800000)) {
        t.sim.At(at, [&t] { t.m.OnMenu(MenuCommand::Start); });
        t.sim.At(at + 30000, [&t] { t.m.OnMenu(MenuCommand::Start); });
    }
    std::int32_t lastEnd = 0;
    std::size_t seenClicks = 0;
    t.sim.onTimeAdvance = [&](std::int64_t) {
        if (t.m.Snoozy.BreakEndTick != 0 && lastEnd == 0) ++f.breaks;
        lastEnd = t.m.Snoozy.BreakEndTick;
        for (; seenClicks < t.sim.clicks.size(); ++seenClicks) f.inBreak += t.m.Snoozy.BreakEndTick != 0;
    };
    t.Start();
    t.sim.RunUntil(end);
    t.sim.onTimeAdvance = nullptr;
    const practice::Summary s = t.Summary();
    f.replays = s.levelsWon;
    f.clicks = s.clicks;
    f.dialogs = s.dialogsAnswered;
    f.strays = s.strayClicks;
    f.offPage = t.ClicksOffThePage();
    f.whilePaused = t.ClicksWhileStopped();
    return f;
}

TEST(Soak, EightVirtualHoursAtSpeed95WithBreaksDialogsAndPauses) {
    for (std::uint32_t base : {0u, 0x7FFFFFFFu - 3600000u, 0xFFFFFFFFu - 3600000u}) {
        const auto wall = std::chrono::steady_clock::now();
        const SoakFigures f = Soak(base, 8, 7);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        std::printf(
            "soak 8 h, tick base %u: replays %d, clicks %d, breaks %d, dialogs %d, stray %d, "
            "off page %d, while paused %d, in breaks %d; wall %.1f s\n",
            base, f.replays, f.clicks, f.breaks, f.dialogs, f.strays, f.offPage, f.whilePaused, f.inBreak, seconds);
        EXPECT_GT(f.replays, 100);
        EXPECT_GT(f.breaks, 15);
        EXPECT_GT(f.dialogs, 50);
        EXPECT_EQ(f.strays, 0);
        EXPECT_EQ(f.offPage, 0);
        EXPECT_EQ(f.whilePaused, 0);
        EXPECT_EQ(f.inBreak, 0);
    }
}

}  // namespace
}  // namespace tdm
