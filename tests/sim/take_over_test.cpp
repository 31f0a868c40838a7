// The person at the machine takes the mouse: a hand that moves it pauses the auto with no click
// after it, a jittering mouse does not, and the option turns it off. A pointer that cannot
// reach its point says so.
#include <gtest/gtest.h>

#include <functional>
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
        bool ontoTile = false;  // a jump onto the tile point the auto clicked last
        bool readable = true;   // the person's input can be told from the programs'
    };
    for (const Case c : {Case{"jitter of 2 px", {2, -2}, false}, Case{"jitter of 4 px", {-4, 4}, false},
                         Case{"move of 5 px", {0, 5}, true}, Case{"move of 40 px", {40, 0}, true},
                         Case{"jump onto a tile point", {}, true, true},
                         Case{"input not told apart: 4 px", {-4, 4}, false, false, false},
                         Case{"input not told apart: 40 px", {40, 0}, true, false, false}}) {
        SCOPED_TRACE(c.name);
        Night t;
        t.sim.handInputReadable = c.readable;
        t.Start();
        std::size_t clicksAtMove = 0, movesAtMove = 0;
        Point handAt;
        t.sim.At(3000, [&] {
            const auto& moves = t.sim.cursorMoves;
            handAt = c.ontoTile ? moves[moves.size() - 2] : Plus(t.sim.CursorPos(), c.by);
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

// After a pause by the mouse the Start item reads "Paused (mouse)" while the hand moves: a hand
// that reaches for the item and clicks it 1.6 s after the nudge, still moving, does not start
// the auto; once the hand has been still a moment the item reads Start, and a Start 1.1 s after
// the nudge starts it.
TEST(MouseTakeOver, AClickIsAStartOnlyOnceTheItemSaysSo) {
    {
        Night t;
        t.Start();
        t.sim.At(3000, [&] { t.sim.MoveMouseByHand(Plus(t.sim.CursorPos(), Point{60, -30})); });
        for (std::int64_t at = 3200; at <= 4500; at += 100)
            t.sim.At(at, [&] { t.sim.MoveMouseByHand(Plus(t.sim.CursorPos(), Point{-3, 2})); });
        t.sim.RunUntil(3100);
        EXPECT_EQ(t.m.form.mnuStart.caption, kMousePausedCaption);
        const std::size_t clicks = t.sim.clicks.size();
        t.sim.At(4600, [&] { t.sim.PostMenu(MenuCommand::Start); });
        t.sim.RunUntil(5200);
        EXPECT_TRUE(IsStopped(t.m)) << "the reaching hand's click does not start it";
        EXPECT_EQ(t.sim.clicks.size(), clicks);
        EXPECT_EQ(t.Status(), kMouseMovedText);
        t.sim.RunUntil(5600);
        EXPECT_EQ(t.m.form.mnuStart.caption, kStartCaption) << "still for a moment: a click now is a Start";
        t.sim.PostMenu(MenuCommand::Start);
        t.sim.RunFor(2000);
        EXPECT_FALSE(IsStopped(t.m));
        EXPECT_GT(t.sim.clicks.size(), clicks);
    }
    {
        Night t;
        t.Start();
        t.sim.At(3000, [&] { t.sim.MoveMouseByHand(Plus(t.sim.CursorPos(), Point{60, -30})); });
        t.sim.At(4100, [&] { t.sim.PostMenu(MenuCommand::Start); });
        t.sim.RunUntil(5000);
        EXPECT_FALSE(IsStopped(t.m)) << "a deliberate Start once the item reads Start";
    }
}

// Nothing but a person's input pauses: the auto's own moves fed back late, a locked desktop
// (the pointer cannot be read), a program that confines the pointer, a display change. Play
// goes on, or comes back once the cause is gone.
TEST(MouseTakeOver, NothingButAHandPauses) {
    struct Case {
        const char* name;
        std::function<void(Table&)> from, to;
        const char* statusMeanwhile = nullptr;
        bool readable = true;
    };
    auto clip = [](std::int32_t px) {
        return [px](Table& t) {
            const Point rest = t.sim.CursorPos();
            t.sim.cursorClip = Rect{rest.x - px, rest.y - px, rest.x + px, rest.y + px};
        };
    };
    auto unclip = [](Table& t) { t.sim.cursorClip.reset(); };
    auto lock = [](Table& t) { t.sim.SetLocked(true); };
    auto unlock = [](Table& t) { t.sim.SetLocked(false); };
    const Case cases[] = {
        {"own moves fed back late",
         [](Table& t) {
             for (int i = 0; i < 100; ++i)
                 t.sim.At(t.sim.Now() + 37 * i, [&t, i] {
                     const auto& moves = t.sim.cursorMoves;
                     t.sim.MovePointerBySystem(moves[moves.size() - 1 - static_cast<std::size_t>(i % 9)]);
                 });
         },
         [](Table&) {}},
        {"locked desktop", lock, unlock},
        {"locked desktop, input not told apart", lock, unlock, nullptr, false},
        {"a program confines the pointer to 20 px", clip(20), unclip, kPointerBlockedText},
        {"a program confines the pointer to 60 px", clip(60), unclip, kPointerBlockedText},
        {"display change",
         [](Table& t) {
             t.sim.ChangeDisplays({Rect{0, 0, 1024, 768}});
             t.sim.MovePointerBySystem({512, 384});
         },
         [](Table& t) { t.sim.ChangeDisplays({Rect{0, 0, 1280, 1024}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Night t;
        t.sim.handInputReadable = c.readable;
        t.Start();
        t.sim.RunUntil(2000);
        c.from(t);
        t.sim.RunUntil(5000);
        if (c.statusMeanwhile) {
            EXPECT_EQ(t.Status(), c.statusMeanwhile);
        }
        c.to(t);
        t.sim.RunUntil(6000);
        const std::size_t clicks = t.sim.clicks.size();
        t.sim.RunUntil(9000);
        EXPECT_FALSE(IsStopped(t.m));
        EXPECT_FALSE(Has(LogText(t), "mouse moved"));
        EXPECT_GT(t.sim.clicks.size(), clicks + 10) << "playing again";
        EXPECT_EQ(t.sim.clicksWhileLocked, 0);
    }
}

// Where the input cannot be told apart: monitors arranged anew (one put above the primary) move
// the pointer where the system likes: no hand did it, and play goes on. A hand after that still
// pauses.
TEST(MouseTakeOver, MonitorsArrangedAnewMoveThePointerNotAHand) {
    Night t;
    t.sim.handInputReadable = false;
    t.Start();
    t.sim.At(3000, [&] {
        t.sim.ChangeDisplays({Rect{0, 0, 1280, 1024}, Rect{0, -1024, 1280, 0}});
        t.sim.MovePointerBySystem(Point{1279, -512});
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
