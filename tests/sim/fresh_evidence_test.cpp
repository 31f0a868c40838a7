// Every click on fresh evidence: a script that looks at its screen again as it goes, a picture
// that is never older than the browser's last answer, a level that belongs to its window and its
// attempt, and a bound on a level that does not end.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/main_window.h"
#include "engine/navigation.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Table;

// The screen changes while a script runs, at its ninth tile: at most five clicks follow it, and
// a dialog over the board keeps for the next script the tiles the script did not click and those
// it clicked since its last look, which the dialog may have taken: a few repeats at most, never a
// tile left on the board.
TEST(FreshEvidence, AScriptStopsWithinFiveClicksOfItsScreensEnd) {
    struct Case {
        const char* name;
        std::function<void(Table&)> change;
        bool levelFour;
    };
    const Case cases[] = {
        {"a dialog over the board", [](Table& t) { t.game->game.ShowDialog(practice::DialogKind::Okay458); }, false},
        {"a dialog over level 4", [](Table& t) { t.game->game.ShowDialog(practice::DialogKind::Continue); }, true},
        {"the page reloaded", [](Table& t) { t.game->game.Reload(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(Table::Scenario(std::string("start level\nlevel ") + (c.levelFour ? "4" : "1") + "\nscripts-to-win 2\n"),
                c.levelFour);
        bool changed = false;
        t.sim.beforeClick = [&] {
            if (!changed && t.Summary().tilesClicked == 8) {
                changed = true;
                c.change(t);
            }
        };
        t.Start();
        t.sim.RunFor(60 * 1000);
        ASSERT_TRUE(changed);
        std::printf("%s: %d stray, %d repeated, %d won\n", c.name, t.Strays(), t.Summary().repeatedTiles,
                    t.Summary().levelsWon);
        EXPECT_LE(t.Strays(), 5);
        EXPECT_GE(t.Strays(), 1) << "the change came between two looks";
        EXPECT_LE(t.Summary().repeatedTiles, 5) << "the board under a dialog is the board before it";
        EXPECT_GE(t.Summary().levelsWon, 2);
        EXPECT_EQ(t.ClicksOffThePage(), 0);
    }
}

// A script cut short by a Pause, a dialog over the board meanwhile, answered after the Start:
// the rest of the script is still the rest of the board.
TEST(FreshEvidence, ADialogAnsweredOverTheLevelKeepsTheRestOfAScriptCutShort) {
    for (bool levelFour : {false, true}) {
        SCOPED_TRACE(levelFour);
        Table t(Table::Scenario(std::string("start level\nlevel ") + (levelFour ? "4" : "1") + "\nscripts-to-win 2\n"),
                levelFour);
        t.sim.beforeClick = [&] {
            if (t.Summary().tilesClicked == 12 && !IsStopped(t.m)) t.sim.PostMenu(MenuCommand::Start);
        };
        t.Start();
        t.sim.RunFor(10 * 1000);
        ASSERT_TRUE(IsStopped(t.m));
        t.sim.beforeClick = nullptr;
        t.game->game.ShowDialog(practice::DialogKind::Okay496);
        t.Start();
        t.sim.RunFor(60 * 1000);
        EXPECT_EQ(t.Summary().dialogsAnswered, 1);
        EXPECT_EQ(t.Summary().repeatedTiles, 0);
        EXPECT_EQ(t.Strays(), 0);
        EXPECT_GE(t.Summary().levelsWon, 2);
    }
}

// A browser that stalls right after the click that wins the level shows the board until it
// wakes; the pass that copied it then must not play a whole script onto the win screen.
TEST(FreshEvidence, AStalledBrowserGetsNoScriptOnTheScreenItBuildsMeanwhile) {
    for (int stallMs : {300, 1000, 2000}) {
        SCOPED_TRACE(stallMs);
        Table t(Table::Scenario("start level\nscripts-to-win 1\nwin-button-delay 1500\n"));
        int stalls = 0;
        t.sim.beforeClick = [&] {
            // The click about to be sent completes the script, and so wins the level.
            if (stalls < 3 && t.Summary().tilesClicked % 26 == 25 && t.game->game.CurrentScreen() == practice::Screen::Level) {
                ++stalls;
                t.sim.Stall(t.browser.window, stallMs);
            }
        };
        t.Start();
        t.sim.RunFor(90 * 1000);
        ASSERT_EQ(stalls, 3);
        EXPECT_EQ(t.Strays(), 0);
        EXPECT_GE(t.Summary().levelsWon, 4);
        EXPECT_GE(t.Summary().buttonsPressed, 3 * 3) << "Back, Level 1 and Play after every win";
        int late = 0;
        for (const auto& click : t.sim.clicks) late += click.late;
        EXPECT_EQ(late, 3) << "only the winning clicks waited in the stalled browser's queue";
    }
}

// The level entered belongs to one window and one level attempt.
TEST(FreshEvidence, TheLevelPlayedIsTheLevelOfThisWindowAndAttempt) {
    // Level 1 played and paused inside it; level 4 chosen; the browser closed and opened anew,
    // inside level 4.
    {
        Table t(Table::Scenario("scripts-to-win 2\n"));
        t.Start();
        t.sim.RunUntil(20 * 1000);
        ASSERT_EQ(t.game->game.CurrentLevel(), 1);
        t.Pause();
        t.m.OnMenu(MenuCommand::Level1);
        t.sim.CloseWindow(t.browser.window);
        t.game = std::make_shared<sim::PracticeContent>(Table::Scenario("start level\nlevel 4\nscripts-to-win 2\n"));
        t.browser = test::AddBrowser(t.sim, test::kChromeTitle, Point{100, 150}, Size{848, 600}, t.game);
        t.Start();
        t.sim.RunFor(60 * 1000);
        EXPECT_EQ(t.Strays(), 0) << "level 1's tile points on level 4's board";
        EXPECT_GE(t.Summary().levelsWon, 1);
    }
    // Started inside level 1 (no level button pressed), paused after 30 tiles, level 4 chosen,
    // started again: the attempt under way is level 1's until it ends.
    {
        Table t(Table::Scenario("start level\nscripts-to-win 2\n"));
        t.sim.beforeClick = [&] {
            if (t.Summary().tilesClicked == 30 && !IsStopped(t.m)) t.sim.PostMenu(MenuCommand::Start);
        };
        t.Start();
        t.sim.RunFor(20 * 1000);
        ASSERT_TRUE(IsStopped(t.m));
        t.sim.beforeClick = nullptr;
        t.m.OnMenu(MenuCommand::Level1);
        t.Start();
        t.sim.RunFor(60 * 1000);
        EXPECT_EQ(t.Strays(), 0);
        EXPECT_EQ(t.Summary().repeatedTiles, 0);
        EXPECT_GE(t.game->game.TileHits(4).front(), 2) << "level 4 from the next level button on";
    }
}

// A level whose whole scripts leave its board as it was (level 4's tiles on level 1's board: a
// few tiles taken by the first script, the same few by every later one) is the level the auto
// believes in no more after kScriptsWithoutEnd of them; play goes on when the screen changes or at
// the next Start, for as many such scripts again.
TEST(FreshEvidence, ALevelThatDoesNotEndStopsBeingClicked) {
    Table t(Table::Scenario("start level\nscripts-to-win 2\n"), true);
    t.Start();
    t.sim.RunFor(3 * 60 * 1000);
    const int first = t.Summary().clicks;
    EXPECT_EQ(first, (kScriptsWithoutEnd + 1) * 60) << "one script that changes the board";
    EXPECT_EQ(t.Status(), "Level not ending");
    const auto& log = t.sim.files.files[t.m.settings.AppFolder + "Tandelmir.log"];
    EXPECT_NE(std::string(log.begin(), log.end()).find("Level not ending"), std::string::npos);

    // A dialog is the game answering: the count starts again.
    t.game->game.ShowDialog(practice::DialogKind::Okay);
    t.sim.RunFor(60 * 1000);
    EXPECT_EQ(t.Summary().dialogsAnswered, 1);
    EXPECT_EQ(t.Summary().clicks, first + 1 + kScriptsWithoutEnd * 60);
    EXPECT_EQ(t.Status(), "Level not ending");
    // So does a Start.
    t.Pause();
    t.Start();
    t.sim.RunFor(60 * 1000);
    EXPECT_EQ(t.Summary().clicks, first + 1 + 2 * kScriptsWithoutEnd * 60);
    EXPECT_EQ(t.Summary().levelsWon, 0);
}

// Started inside level 1 with "4" chosen: level 4's tiles on level 1's board until the bound.
// The user who reads "Level not ending" and chooses "1" gets level 1 at the next Start.
TEST(FreshEvidence, AChoiceMadeAtLevelNotEndingAppliesAtTheNextStart) {
    Table t(Table::Scenario("start level\nscripts-to-win 2\n"), true);
    t.Start();
    t.sim.RunFor(2 * 60 * 1000);
    ASSERT_EQ(t.Status(), "Level not ending");
    EXPECT_EQ(t.Summary().levelsWon, 0);
    const int strays = t.Strays();
    EXPECT_LE(strays, (kScriptsWithoutEnd + 2) * 60);
    t.Pause();
    t.m.OnMenu(MenuCommand::Level0);
    t.Start();
    t.sim.RunFor(60 * 1000);
    EXPECT_GE(t.Summary().levelsWon, 1);
    EXPECT_EQ(t.Strays(), strays) << "level 1's tiles from the Start on";
}

}  // namespace
}  // namespace tdm
