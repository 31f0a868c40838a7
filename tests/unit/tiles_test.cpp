#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/run_control.h"
#include "engine/navigation.h"
#include "engine/play_tick.h"
#include "engine/tile_tables.h"
#include "input/input.h"
#include "testkit.h"

namespace tdm {
namespace {

TEST(Shuffle, EveryDrawSequenceGivesAPermutationOfTheTable) {
    TileTable<60> table{};
    FillTileTable<60>(table, kLevel4Tiles);
    auto sorted = [](auto t) {
        std::vector<std::pair<int, int>> v;
        for (std::size_t i = 1; i < t.size(); ++i) v.push_back({t[i].x, t[i].y});
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto original = sorted(table);
    for (double r : {0.0, 0.25, 0.5, 0.999999}) {
        ScriptedRandom random;
        for (int i = 0; i < 59; ++i) random.Push(r);
        ShuffleTiles(table, random);
        EXPECT_EQ(random.Draws(), 59u) << "one draw for each i from 60 down to 2";
        EXPECT_EQ(sorted(table), original);
    }
    ScriptedRandom random;  // the fallback generator: arbitrary draws
    for (int round = 0; round < 50; ++round) {
        ShuffleTiles(table, random);
        EXPECT_EQ(sorted(table), original);
    }
}

TEST(Shuffle, DrawsDecideThePermutationAsTheExchangeOrderGives) {
    TileTable<26> table{};
    FillTileTable<26>(table, kLevel1Tiles);
    ScriptedRandom topmost;
    for (int i = 0; i < 25; ++i) topmost.Push(0.999999);  // j = i: nothing moves
    ShuffleTiles(table, topmost);
    for (std::size_t k = 1; k <= 26; ++k) EXPECT_EQ(table[k], kLevel1Tiles[k - 1]);

    ScriptedRandom first;
    for (int i = 0; i < 25; ++i) first.Push(0.0);  // j = 1 every time: a rotation by one
    ShuffleTiles(table, first);
    for (std::size_t k = 1; k <= 25; ++k) EXPECT_EQ(table[k], kLevel1Tiles[k]);
    EXPECT_EQ(table[26], kLevel1Tiles[0]);
}

std::shared_ptr<test::SpyPage> RunningLevel() {
    auto spy = std::make_shared<test::SpyPage>();
    spy->canvas.Paint(203, 29, Rgb(0, 217, 13));  // the marks of a level in play
    spy->canvas.Paint(144, 552, Rgb(103, 75, 74));
    return spy;
}

struct Level : test::ReadyTick {
    Level(std::uint8_t speed, bool levelFour) : ReadyTick(RunningLevel(), speed, levelFour) {
        spy = std::static_pointer_cast<test::SpyPage>(sim.Window(page.page)->desc.content);
    }
    std::shared_ptr<test::SpyPage> spy;
};

TEST(TileScript, CountsDownOnTheStatusLineThenReportsTheTotalAndWaits) {
    for (bool four : {false, true}) {
        Level level(95, four);
        std::vector<std::string> statuses;
        std::vector<std::uint64_t> pumps;
        level.spy->onClick = [&] {
            statuses.push_back(level.Status());
            pumps.push_back(level.sim.pumps);
        };
        level.random.Push(0.0);  // pace 100 at Speed 95
        // No timer tick wakes a wait here (a pass run by the play timer has none).
        level.m.form.Timer1.enabled = level.m.form.Timer3.enabled = level.m.form.Timer4.enabled = false;
        PlayTick(level.m);
        const int n = four ? 60 : 26;
        ASSERT_EQ(statuses.size(), static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) EXPECT_EQ(statuses[static_cast<std::size_t>(k)], "Tile " + std::to_string(n - k));
        // No pump between tiles: the wait after a click sleeps, and no message came to pump.
        for (std::size_t k = 1; k < pumps.size(); ++k) EXPECT_EQ(pumps[k] - pumps[k - 1], 0u) << "tile " << k + 1;
        EXPECT_EQ(level.Status(), std::to_string(n) + " clicked");
        // Tile waits of 100 - Speed, then the script wait of pace (50) + 100.
        EXPECT_EQ(level.sim.Now(), n * 5 + 150);
        for (std::size_t k = 0; k < level.sim.clicks.size(); ++k)
            EXPECT_EQ(level.sim.clicks[k].timeMs, static_cast<std::int64_t>(k) * 5);
    }
}

TEST(TileScript, APauseStopsItAfterTheCurrentTileAndNothingFollows) {
    // During the wait after the fifth tile, and (at Speed 100, no waits) from the fifth click.
    for (std::uint8_t speed : {std::uint8_t{95}, std::uint8_t{100}}) {
        Level level(speed, false);
        std::vector<std::string> statuses;
        level.spy->onClick = [&] {
            statuses.push_back(level.Status());
            if (speed == 100 && statuses.size() == 5) level.sim.PostMenu(MenuCommand::Start);
        };
        if (speed == 95) level.sim.At(22, [&] { level.m.OnMenu(MenuCommand::Start); });
        level.random.Push(0.0);
        PlayTick(level.m);
        EXPECT_EQ(level.sim.clicks.size(), 5u) << int(speed);
        EXPECT_EQ(statuses.back(), "Tile 22");
        // The Pause's own text stays: no "26 clicked", no script wait.
        EXPECT_EQ(level.Status(), "Paused");
        EXPECT_EQ(level.sim.Now(), speed == 95 ? 22 : 0);
        EXPECT_TRUE(IsStopped(level.m));
    }
}

TEST(TileScript, APauseTakenByThePumpBeforeATileKeepsItsText) {
    // Ctrl or the menu handled in the pump at the top of the tile loop: no tile text over it.
    Level level(95, false);
    level.sim.PostMenu(MenuCommand::Start);
    RunTileScript(level.m, Pacing{100, 5}, false);
    EXPECT_TRUE(level.sim.clicks.empty());
    EXPECT_EQ(level.Status(), "Paused");
}

TEST(TileScript, AWindowOverTheGameStopsTheScriptWithoutClickingIt) {
    Level level(95, true);
    int clicks = 0;
    level.spy->onClick = [&] {
        if (++clicks == 10) {
            sim::WindowDesc popup;
            popup.title = "Update available";
            popup.rect = Rect{100, 150, 948, 750};  // over the whole page
            popup.content = std::make_shared<sim::SolidContent>(Rgb(240, 240, 240));
            level.sim.AddWindow(popup);
        }
    };
    PlayTick(level.m);
    EXPECT_EQ(level.sim.clicks.size(), 10u);
    for (const auto& c : level.sim.clicks) EXPECT_EQ(c.window, level.page.page);
    EXPECT_FALSE(IsStopped(level.m));
}

}  // namespace
}  // namespace tdm
