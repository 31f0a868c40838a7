// A page that answers its window's messages but is busy: it handles no click and paints nothing
// for a while. Clicks go out only while the page shows the ones before them; a page whose clicks
// show nothing is never waited for twice; a level ends by its board, not by a count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "engine/click_evidence.h"
#include "engine/navigation.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Table;

// The most stray clicks that one win screen took, from its win to its Back.
int MostStraysPerWin(const practice::Game& game) {
    int most = 0, now = 0;
    for (const auto& e : game.Log()) {
        if (e.Stray()) most = std::max(most, ++now);
        if (e.verdict == "hit Back") now = 0;
    }
    return most;
}

// The most clicks handled 500 ms or more late in one busy spell: they are handled together.
int MostLatePerSpell(const practice::Game& game) {
    std::map<std::int64_t, int> bySpellEnd;
    for (const auto& e : game.Log())
        if (e.timeMs - e.sentMs >= 500) ++bySpellEnd[e.timeMs];
    int most = 0;
    for (const auto& [at, n] : bySpellEnd) most = std::max(most, n);
    return most;
}

TEST(BusyPage, AfterTheWinningClickAtMostFiveClicksWaitInIt) {
    for (const int lag : {300, 600, 1000, 3000}) {
        SCOPED_TRACE("busy " + std::to_string(lag) + " ms after the win");
        Table t(Table::Scenario("start level\nscripts-to-win 2\nlag-after-win " + std::to_string(lag) + "\n"));
        t.Start();
        t.sim.RunFor(10 * 60 * 1000);
        const practice::Summary s = t.Summary();
        std::printf("busy %d ms after the winning click: %d wins in 10 min, %d strays, %.2f a win, at most %d\n", lag,
                    s.levelsWon, s.strayClicks, s.levelsWon ? double(s.strayClicks) / s.levelsWon : 0.0,
                    MostStraysPerWin(t.game->game));
        EXPECT_LE(MostStraysPerWin(t.game->game), kClicksAheadOfThePage);
        EXPECT_GE(s.levelsWon, 20) << "play goes on";
        EXPECT_EQ(t.ClicksOffThePage(), 0);
    }
}

TEST(BusyPage, MidScriptAtMostFiveClicksAreHandledLate) {
    Table t(Table::Scenario("start level\nscripts-to-win 2\nlag-mid-script 800 12\n"));
    t.Start();
    t.sim.RunFor(10 * 60 * 1000);
    const practice::Summary s = t.Summary();
    std::printf("busy 800 ms after the 12th tile of every script: %d wins in 10 min, %d clicks late, at most %d a spell, "
                "%d strays, %d repeated\n",
                s.levelsWon, s.lateClicks, MostLatePerSpell(t.game->game), s.strayClicks, s.repeatedTiles);
    EXPECT_LE(MostLatePerSpell(t.game->game), kClicksAheadOfThePage);
    EXPECT_GE(s.levelsWon, 20) << "play goes on";
    EXPECT_EQ(s.strayClicks, 0);
    EXPECT_EQ(s.repeatedTiles, 0);
}

// A page that draws nothing for a tile it takes costs one wait of its level attempt, no more.
TEST(BusyPage, APageWhoseClicksShowNothingIsNotStalled) {
    for (const int speed : {95, 100}) {
        std::map<bool, int> wins;
        for (const bool hidden : {false, true}) {
            Table t(Table::Scenario(std::string("start level\nscripts-to-win 2\n") + (hidden ? "hidden-clicks\n" : "")),
                    false, static_cast<std::uint8_t>(speed));
            t.Start();
            t.sim.RunFor(60 * 60 * 1000);
            wins[hidden] = t.Summary().levelsWon;
            std::printf("Speed %d, %s: %d wins an hour, %d strays\n", speed,
                        hidden ? "clicks show nothing" : "every click shows", wins[hidden], t.Strays());
            EXPECT_EQ(t.Strays(), 0);
        }
        EXPECT_GT(wins[true], wins[false] / 2);
    }
}

// A browser minimised between a click's check and its press: the click goes to whatever lies
// under it, and the page never shows it. When the level comes back as it was, that tile is
// clicked again with the rest, not a whole script over the board (every tile repeated up to it,
// and the clicks after the win on the win screen). Lost in the middle of a script, at its last
// tile, and twice in one level attempt.
TEST(BusyPage, AClickLostToAMinimisedWindowIsClickedAgainWhenTheLevelComesBack) {
    struct Case {
        const char* name;
        std::vector<int> lostAt;  // tiles clicked before the click that is lost
        bool levelFour;
    };
    const Case cases[] = {
        {"mid-script", {10}, false},
        {"the script's last tile", {25}, false},
        {"twice in a level attempt", {10, 40}, false},
        {"level 4, its last tile", {59}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(Table::Scenario(std::string("start level\nlevel ") + (c.levelFour ? "4" : "1") + "\nscripts-to-win 2\n"),
                c.levelFour);
        std::size_t lost = 0;
        t.sim.beforeClick = [&] {
            if (lost < c.lostAt.size() && t.Summary().tilesClicked == c.lostAt[lost] &&
                t.game->game.CurrentScreen() == practice::Screen::Level) {
                ++lost;
                t.sim.SetMinimized(t.browser.window, true);
                t.sim.At(t.sim.Now() + 300, [&t] { t.sim.SetMinimized(t.browser.window, false); });
            }
        };
        t.Start();
        t.sim.RunFor(90 * 1000);
        ASSERT_EQ(lost, c.lostAt.size());
        std::printf("a click lost %s: %d repeated, %d strays, %d won, %d clicks off the page\n", c.name,
                    t.Summary().repeatedTiles, t.Strays(), t.Summary().levelsWon, t.ClicksOffThePage());
        EXPECT_EQ(t.ClicksOffThePage(), static_cast<int>(c.lostAt.size()));
        EXPECT_EQ(t.Summary().repeatedTiles, 0);
        EXPECT_EQ(t.Strays(), 0);
        EXPECT_GE(t.Summary().levelsWon, 2);
    }
}

// "Level not ending" by the board: levels of 30 and 100 scripts are played to their end; a level
// opened by hand that is not the chosen one stops within five scripts.
TEST(BusyPage, ALevelEndsByItsBoardNotByACount) {
    for (const int scripts : {30, 100}) {
        Table t(Table::Scenario("start level\nscripts-to-win " + std::to_string(scripts) + "\n"));
        t.Start();
        t.sim.RunFor(30 * 60 * 1000);
        EXPECT_GE(t.Summary().levelsWon, 1) << scripts << " scripts";
        EXPECT_NE(t.Status(), kLevelNotEndingText);
    }
    Table t(Table::Scenario("start level\nscripts-to-win 2\n"), true);
    t.Start();
    t.sim.RunFor(5 * 60 * 1000);
    EXPECT_EQ(t.Status(), kLevelNotEndingText);
    EXPECT_LE(t.Summary().clicks, (kScriptsWithoutEnd + 2) * 60);
    EXPECT_EQ(t.Summary().levelsWon, 0);
}

}  // namespace
}  // namespace tdm
