// A program under test on the simulated desktop: the sim platform, a scripted random source
// and the main window, started up as the real program starts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/main_window.h"
#include "base/random.h"
#include "platform/sim/practice_content.h"
#include "platform/sim/sim_platform.h"
#include "tracking/track_game_window.h"

namespace tdm::test {

struct Rig {
    explicit Rig(Size screen = {1280, 1024}, bool startUp = true);
    sim::SimPlatform sim;
    ScriptedRandom random;
    MainWindow m{sim, random};

    std::string SettingsPath() const { return m.settings.AppFolder + "Quillfenster.sav"; }
    const std::string& Status() const { return m.form.lblInfo.caption; }
};

// A browser window with the page-area child; returns {browser, page}.
struct Browser {
    WindowHandle window = 0;
    WindowHandle page = 0;
};
inline constexpr sim::Insets kBrowserFrame{8, 88, 8, 8};  // toolbars above the page, thin frame
Browser AddBrowser(sim::SimPlatform& sim, const std::string& title, Point pageOrigin, Size pageSize,
                   std::shared_ptr<sim::Content> content);

}  // namespace tdm::test

namespace tdm::test {

// A page that shows single painted pixels on a neutral grey.
class CanvasContent final : public sim::Content {
public:
    void Paint(std::int32_t x, std::int32_t y, Color c);
    void Clear();
    std::shared_ptr<const sim::Picture> Snapshot(std::int64_t nowMs) override;

private:
    std::shared_ptr<std::unordered_map<std::int64_t, Color>> pixels_ =
        std::make_shared<std::unordered_map<std::int64_t, Color>>();
};

inline constexpr Color kNeutral = Rgb(128, 128, 128);

// A painted page that runs a callback on every click it takes.
class SpyPage final : public sim::Content {
public:
    std::function<void()> onClick;
    std::shared_ptr<const sim::Picture> Snapshot(std::int64_t now) override { return canvas.Snapshot(now); }
    void Click(Point, std::int64_t) override {
        if (onClick) onClick();
    }
    CanvasContent canvas;
};

}  // namespace tdm::test

namespace tdm::test {

// Running and inside a ready play tick: the page measured at (100, 150), and the play timer's
// nested ticks held off as they are while a pass runs. Its page is known for one that shows
// nothing of its clicks (tests/sim/busy_page_test.cpp plays the pages that do).
struct ReadyTick : Rig {
    ReadyTick(std::shared_ptr<sim::Content> content, std::uint8_t speed = 95, bool levelFour = false);
    Browser page;
};

}  // namespace tdm::test

namespace tdm::test {

inline constexpr const char* kChromeTitle = kGameWindowTitles[0];

// The practice game in a browser on the simulated desktop, with the auto ready to start.
struct Table : Rig {
    explicit Table(practice::Scenario scenario, bool levelFour = false, std::uint8_t speed = 95, Size page = {848, 600},
                   Point origin = {100, 150}, std::uint32_t tickBase = 0) {
        sim.SetTickBase(tickBase);
        m.settings.Settings(75) = levelFour ? 1 : 0;
        m.settings.Settings(910) = speed;
        m.settings.Settings(911) = 0;
        m.settings.Settings(912) = 0;
        game = std::make_shared<sim::PracticeContent>(std::move(scenario));
        browser = AddBrowser(sim, kChromeTitle, origin, page, game);
    }
    static practice::Scenario Scenario(const std::string& text) { return practice::ParseScenario(text); }

    void Start() {
        sim.PostMenu(MenuCommand::Start);
        sim.RunFor(1);
    }
    void Pause() {
        sim.PostMenu(MenuCommand::Start);
        sim.RunFor(1);
    }
    const practice::Summary Summary() const { return game->game.GetSummary(); }
    int Strays() const { return Summary().strayClicks; }
    int ClicksOffThePage() const {
        int n = 0;
        for (const auto& c : sim.clicks) n += c.window != browser.page;
        return n;
    }
    int ClicksWhileStopped() const {
        int n = 0;
        for (const auto& c : sim.clicks) n += c.stopped;
        return n;
    }
    // Every tile of the level taken the same number of times, give or take the script under way.
    void ExpectEveryTileOncePerScript(int level) const {
        const auto& hits = game->game.TileHits(level);
        const int scripts = Summary().scriptsCompleted;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_GE(hits[i], scripts) << "tile " << i + 1;
            EXPECT_LE(hits[i], scripts + 1) << "tile " << i + 1;
        }
        EXPECT_EQ(Summary().repeatedTiles, 0);
        EXPECT_EQ(Summary().offCentreTiles, 0);
    }

    std::shared_ptr<sim::PracticeContent> game;
    Browser browser;
};

}  // namespace tdm::test
