// The person at the machine takes the mouse: a hand that moves it pauses the auto with no click
// after it, a jittering mouse does not, and the option turns it off. A pointer that cannot
// reach its point says so.
#include <gtest/gtest.h>

#include <string>

#include "app/run_control.h"
#include "input/input.h"
#include "input/take_over.h"
#include "settings/settings.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Table;

std::string LogText(Table& t) {
    const auto& bytes = t.sim.files.files[t.m.settings.AppFolder + "Tandelmir.log"];
    return std::string(bytes.begin(), bytes.end());
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

Point Plus(Point p, Point by) { return Point{p.x + by.x, p.y + by.y}; }

// Plays level "4" from its start; the hand comes in the middle of a script.
struct Night : Table {
    Night() : Table(Scenario("start level\nlevel 4\nscripts-to-win 1000\n"), true) {}
};

TEST(MouseTakeOver, AHandPausesWithNoClickAfterItAJitterDoesNot) {
    struct Case {
        const char* name;
        Point by;
        bool pauses;
    };
    for (const Case c : {Case{"jitter of 2 px", {2, -2}, false}, Case{"jitter of 4 px", {-4, 4}, false},
                         Case{"move of 5 px", {0, 5}, true}, Case{"move of 40 px", {40, 0}, true}}) {
        SCOPED_TRACE(c.name);
        Night t;
        t.Start();
        std::size_t clicksAtMove = 0, movesAtMove = 0;
        Point handAt;
        t.sim.At(3000, [&] {
            handAt = Plus(t.sim.CursorPos(), c.by);
            t.sim.MoveMouseByHand(handAt);
            clicksAtMove = t.sim.clicks.size();
            movesAtMove = t.sim.cursorMoves.size();
        });
        t.sim.RunUntil(6000);
        ASSERT_GT(clicksAtMove, 10u) << "it played before the hand came";
        EXPECT_EQ(IsStopped(t.m), c.pauses);
        EXPECT_EQ(Has(LogText(t), "Paused: the mouse moved"), c.pauses);
        if (c.pauses) {
            EXPECT_EQ(t.sim.clicks.size(), clicksAtMove) << "no click after the hand took the mouse";
            EXPECT_EQ(t.sim.cursorMoves.size(), movesAtMove) << "the pointer is not pulled away";
            EXPECT_EQ(t.sim.CursorPos(), handAt);
            EXPECT_EQ(t.Status(), "Paused");
            EXPECT_TRUE(Has(LogText(t), "Pause at run clock")) << "a Pause like any other";
        } else {
            EXPECT_GT(t.sim.clicks.size(), clicksAtMove + 10);
            EXPECT_EQ(t.sim.CursorPos(), handAt) << "the pointer goes back where the mouse put it";
        }
        // Started again, it plays from where the pointer is now.
        if (IsStopped(t.m)) t.Start();
        const std::size_t clicks = t.sim.clicks.size();
        t.sim.RunFor(3000);
        EXPECT_FALSE(IsStopped(t.m));
        EXPECT_GT(t.sim.clicks.size(), clicks);
    }
}

// A person who reaches for the Start item to pause the auto pauses it with the mouse on the way;
// their click on the item that soon is that Pause, and a later click starts again.
TEST(MouseTakeOver, TheClickOfAHandReachingForPauseIsThatPause) {
    Night t;
    t.Start();
    t.sim.At(3000, [&] { t.sim.MoveMouseByHand(Plus(t.sim.CursorPos(), Point{60, -30})); });
    t.sim.At(3600, [&] { t.sim.PostMenu(MenuCommand::Start); });
    t.sim.RunUntil(5000);
    EXPECT_TRUE(IsStopped(t.m)) << "the click that was meant as Pause does not start it again";
    EXPECT_EQ(t.Status(), kMouseMovedText);
    const std::size_t clicks = t.sim.clicks.size();
    t.sim.PostMenu(MenuCommand::Start);
    t.sim.RunFor(3000);
    EXPECT_FALSE(IsStopped(t.m)) << "a Start after a moment is a Start";
    EXPECT_GT(t.sim.clicks.size(), clicks);
}

// Monitors arranged anew (one put above the primary) move the pointer where the system likes:
// no hand did it, and play goes on. A hand after that still pauses.
TEST(MouseTakeOver, MonitorsArrangedAnewMoveThePointerNotAHand) {
    Night t;
    t.Start();
    t.sim.At(3000, [&] {
        t.sim.ChangeDisplays({Rect{0, 0, 1280, 1024}, Rect{0, -1024, 1280, 0}});
        t.sim.MoveMouseByHand(Point{1279, -512});
    });
    t.sim.RunUntil(6000);
    EXPECT_FALSE(IsStopped(t.m));
    EXPECT_FALSE(Has(LogText(t), "Paused: the mouse moved"));
    t.sim.MoveMouseByHand(Plus(t.sim.CursorPos(), Point{0, 40}));
    t.sim.RunFor(1000);
    EXPECT_TRUE(IsStopped(t.m)) << "the same monitors, a hand";
}

// A hand that creeps a pixel between two of the auto's looks is still measured from where the
// auto left the pointer.
TEST(MouseTakeOver, AHandThatCreepsIsSeen) {
    Night t;
    t.Start();
    t.sim.RunUntil(2000);
    const Point from = t.sim.CursorPos();
    const std::int64_t now = t.sim.Now();
    for (int i = 1; i <= 40; ++i)
        t.sim.At(now + 10 * i, [&t, from, i] {
            if (!IsStopped(t.m)) t.sim.MoveMouseByHand({from.x + i, from.y});
        });
    t.sim.RunFor(500);
    EXPECT_TRUE(IsStopped(t.m));
    // A pixel every 10 ms; the pointer is looked at before every click and on every 50 ms poll.
    EXPECT_LE(t.sim.CursorPos().x - from.x, kTakeOverPx + 6) << "paused within a poll of the jitter's bound";
}

// The person reaches for the mouse in the instant between the auto's move onto a tile and its
// press: the press would land where the hand put the pointer.
TEST(MouseTakeOver, AMoveBetweenTheAutosMoveAndItsPressSendsNoPress) {
    Night t;
    t.Start();
    t.sim.RunUntil(1000);
    const Point rest = t.sim.CursorPos();
    std::size_t clicksAtHand = 0;
    Point handAt;
    t.sim.afterCursorSet = [&](Point p) {
        if (clicksAtHand != 0 || p == rest || t.sim.clicks.size() < 5) return;
        handAt = Plus(p, {40, 30});
        t.sim.MoveMouseByHand(handAt);
        clicksAtHand = t.sim.clicks.size();
    };
    t.sim.RunUntil(3000);
    ASSERT_NE(clicksAtHand, 0u);
    EXPECT_EQ(t.sim.clicks.size(), clicksAtHand);
    EXPECT_TRUE(IsStopped(t.m));
    EXPECT_EQ(t.sim.CursorPos(), handAt);
    EXPECT_TRUE(Has(LogText(t), "Paused: the mouse moved"));
}

// The option: kept in cell 913, on unless the cell holds 1, so that files written before it
// existed (255 there, a fresh record's filler) and a cell of 0 keep it on.
TEST(MouseTakeOver, TheOptionIsKeptAndOffMeansTheMouseIsIgnored) {
    struct Case {
        int cell;  // -1: no file
        bool on;
    };
    for (const Case c : {Case{-1, true}, Case{255, true}, Case{0, true}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.cell);
        Night t;
        if (c.cell >= 0) {
            std::vector<std::uint8_t> file(1024, 255);
            file[913 - 1] = static_cast<std::uint8_t>(c.cell);
            file[910 - 1] = 95;
            file[75 - 1] = 1;
            t.sim.files.files[t.SettingsPath()] = file;
        }
        LoadSettings(t.m);
        EXPECT_EQ(t.m.form.mnuMousePause.checked, c.on);
        EXPECT_EQ(PauseOnMouseMove(t.m), c.on);
    }

    Night t;
    t.m.OnMenu(MenuCommand::MousePause);
    EXPECT_FALSE(t.m.form.mnuMousePause.checked);
    EXPECT_EQ(t.sim.files.files[t.SettingsPath()].at(913 - 1), 1);
    EXPECT_EQ(t.sim.files.files[t.SettingsPath()].at(912 - 1), 0) << "the other cells as they were";
    t.Start();
    t.sim.At(2000, [&] { t.sim.MoveMouseByHand({20, 20}); });
    t.sim.RunUntil(4000);
    EXPECT_FALSE(IsStopped(t.m)) << "off: the mouse is the auto's, as before";
    EXPECT_FALSE(Has(LogText(t), "mouse moved"));
    t.Pause();
    t.m.OnMenu(MenuCommand::MousePause);
    EXPECT_TRUE(t.m.form.mnuMousePause.checked);
    EXPECT_EQ(t.sim.files.files[t.SettingsPath()].at(913 - 1), 0);
}

// Another program confines the pointer away from the game: the click is not sent, the status
// line says why instead of counting tiles, the pass ends, and the night's record has it.
TEST(PointerBlocked, IsALastingConditionThatEndsThePass) {
    Night t;
    t.Start();
    t.sim.RunUntil(2000);
    // Around the pointer's place, clear of every tile: it stays where it is.
    const Point rest = t.sim.CursorPos();
    t.sim.cursorClip = Rect{rest.x - 3, rest.y - 3, rest.x + 3, rest.y + 3};
    const std::size_t clicks = t.sim.clicks.size();
    int passesAfter = 0;
    t.sim.onCapture = [&] { ++passesAfter; };
    t.sim.RunUntil(4000);
    EXPECT_EQ(t.sim.clicks.size(), clicks);
    EXPECT_EQ(t.Status(), kPointerBlockedText);
    EXPECT_FALSE(IsStopped(t.m)) << "no hand moved the mouse";
    EXPECT_GT(passesAfter, 3) << "each pass ends at the refused click and the next one tries again";
    EXPECT_TRUE(Has(LogText(t), std::string("Not playing: ") + kPointerBlockedText));
    t.sim.cursorClip.reset();
    t.sim.RunUntil(6000);
    EXPECT_GT(t.sim.clicks.size(), clicks);
    EXPECT_TRUE(Has(LogText(t), "Playing again"));
}

}  // namespace
}  // namespace tdm
