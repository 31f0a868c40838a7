// Every game screen the play engine knows, on a frame with exactly its probes painted: the
// answer (status text, click rectangle and waits, stand-by or tile script). The table below is
// typed from the game's layout, not taken from the engine.
#include <gtest/gtest.h>

#include <set>

#include "app/run_control.h"
#include "engine/play_tick.h"
#include "engine/tile_tables.h"
#include "testkit.h"

namespace tdm {
namespace {

struct Px {
    std::int32_t dx, dy;
    Color c;
};

// Probe colours of the game's screens.
const Px A{699, 47, Rgb(93, 69, 214)}, B{622, 560, Rgb(103, 75, 74)}, C{739, 86, Rgb(103, 75, 74)},
    D{266, 62, Rgb(255, 250, 196)}, E{185, 127, Rgb(251, 196, 145)}, F{644, 137, Rgb(103, 75, 74)},
    G{406, 483, Rgb(75, 62, 62)}, H{203, 29, Rgb(0, 217, 13)}, I{144, 552, Rgb(103, 75, 74)},
    J{233, 543, Rgb(0, 190, 122)}, K{227, 536, Rgb(255, 255, 255)}, L{755, 302, Rgb(255, 44, 34)};

std::vector<Px> Okay(std::int32_t y) { return {{400, y, Rgb(47, 146, 216)}, {400, y + 47, Rgb(90, 95, 211)}}; }
const std::vector<Px> kContinueGame{{400, 128, Rgb(46, 145, 216)}, {400, 175, Rgb(90, 95, 211)}};
const std::vector<Px> kWin{{252, 274, Rgb(255, 210, 0)}, {440, 250, Rgb(255, 222, 83)}};
const Px kWinButton{285, 537, Rgb(75, 62, 62)};
const std::vector<Px> kLoss{{251, 266, Rgb(93, 188, 255)}, {553, 300, Rgb(93, 188, 255)}};
const Px kLossButton{470, 519, Rgb(75, 62, 62)};

std::vector<Px> operator+(std::vector<Px> a, const std::vector<Px>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

enum class Kind { Click, StandBy, Tiles };

struct Case {
    const char* name;
    std::vector<Px> frame;
    bool levelFour;
    Kind kind;
    const char* status;
    Rect click;              // first and last pixel columns/rows, inclusive: {x first, y first, x last, y last}
    std::int32_t after;      // wait after the click at pace 0
    std::int16_t tolerance;  // 0 for cases whose frame is a mix of tolerances
};

const std::vector<Case>& Cases() {
    // clang-format off
    static const std::vector<Case> cases = {
        // The dialogs and result screens, in their order.
        {"Continue Game", kContinueGame, false, Kind::Click, "Continue Game", {356, 144, 482, 158}, 500, 7},
        {"Continue Game (light)", {{400, 128, Rgb(91, 160, 253)}, {400, 175, Rgb(91, 160, 253)}}, false, Kind::Click,
         "Continue Game", {356, 144, 482, 158}, 500, 7},
        {"Okay! 458", Okay(458), false, Kind::Click, "Okay!", {398, 474, 448, 489}, 500, 7},
        {"Okay! 483", Okay(483), false, Kind::Click, "Okay!", {398, 499, 448, 514}, 500, 7},
        {"Okay! 496", Okay(496), false, Kind::Click, "Okay!", {398, 512, 448, 527}, 500, 7},
        {"Okay! 478", Okay(478), false, Kind::Click, "Okay!", {398, 494, 448, 509}, 500, 7},
        {"Okay! 490", Okay(490), false, Kind::Click, "Okay!", {398, 506, 448, 521}, 500, 7},
        {"Okay! 464", Okay(464), false, Kind::Click, "Okay!", {398, 480, 448, 495}, 500, 7},
        {"Okay! 464 (light)", {{400, 464, Rgb(91, 160, 253)}, {400, 511, Rgb(91, 160, 253)}}, false, Kind::Click,
         "Okay!", {398, 480, 448, 495}, 500, 7},
        {"< back <", {{12, 25, Rgb(39, 87, 165)}, {20, 25, Rgb(255, 255, 255)}}, false, Kind::Click, "< back <",
         {21, 19, 34, 32}, 1000, 7},
        {"Continue", {{400, 380, Rgb(47, 146, 216)}, {400, 414, Rgb(90, 95, 211)}}, false, Kind::Click, "Continue",
         {390, 391, 458, 402}, 500, 7},
        {"Okay", {{400, 367, Rgb(47, 145, 216)}, {400, 401, Rgb(89, 96, 211)}}, false, Kind::Click, "Okay",
         {406, 378, 441, 389}, 500, 7},
        {"Play dialog", {{224, 193, Rgb(217, 88, 38)}, {354, 333, Rgb(162, 27, 23)}}, false, Kind::Click, "Play",
         {350, 433, 452, 467}, 1000, 5},
        {"Keep Trying", {{354, 283, Rgb(185, 240, 68)}, {383, 297, Rgb(226, 73, 73)}}, false, Kind::Click,
         "Keep Trying", {424, 465, 538, 481}, 500, 5},
        {"win, button shown", kWin + std::vector<Px>{kWinButton}, false, Kind::Click, "Back", {273, 531, 364, 562},
         500, 5},
        {"win, before the button", kWin, false, Kind::StandBy, "You Win!", {}, 0, 5},
        {"loss, button shown", kLoss + std::vector<Px>{kLossButton}, false, Kind::Click, "Retry",
         {458, 509, 505, 520}, 500, 5},
        {"loss, before the button", kLoss, false, Kind::StandBy, "Nice Try!", {}, 0, 5},
        // Precedence among the dialogs.
        {"Continue Game over Okay!", kContinueGame + Okay(458), false, Kind::Click, "Continue Game",
         {356, 144, 482, 158}, 500, 0},
        {"Okay! 458 over 464", Okay(458) + Okay(464), false, Kind::Click, "Okay!", {398, 474, 448, 489}, 500, 7},
        {"Okay! 496 over 478", Okay(496) + Okay(478), false, Kind::Click, "Okay!", {398, 512, 448, 527}, 500, 7},
        {"Continue over Okay",
         {{400, 380, Rgb(47, 146, 216)}, {400, 414, Rgb(90, 95, 211)}, {400, 367, Rgb(47, 145, 216)},
          {400, 401, Rgb(89, 96, 211)}},
         false, Kind::Click, "Continue", {390, 391, 458, 402}, 500, 7},
        {"waiting win screen ends the chain", kWin + kLoss + std::vector<Px>{kLossButton, A, B}, false,
         Kind::StandBy, "You Win!", {}, 0, 0},
        // The level collection.
        {"Level Collection", {A, B, D, E}, false, Kind::Click, "Level Collection", {622, 543, 651, 572}, 500, 5},
        {"Level Collection over Close Task List", {A, B, C, D, E}, false, Kind::Click, "Level Collection",
         {622, 543, 651, 572}, 500, 5},
        {"Close Task List", {A, C, D, E}, false, Kind::Click, "Close Task List", {731, 78, 747, 94}, 500, 5},
        {"Purple star", {A, E}, false, Kind::StandBy, "Purple star", {}, 0, 5},
        {"Unlock Level 1", {A, D}, false, Kind::StandBy, "Unlock Level 1", {}, 0, 5},
        {"Unlock Level 1 with level 4 chosen", {A, D}, true, Kind::StandBy, "Unlock Level 1", {}, 0, 5},
        {"Level 1", {A, D, E}, false, Kind::Click, "Level 1", {186, 131, 209, 154}, 500, 5},
        {"Level 4", {A, D, E}, true, Kind::Click, "Level 4", {520, 131, 543, 154}, 500, 5},
        // The Play screen and the running level.
        {"Play", {F, G}, false, Kind::Click, "Play", {369, 481, 430, 499}, 500, 5},
        {"F without G", {F}, false, Kind::StandBy, "Not in level", {}, 0, 5},
        {"H without I", {H}, false, Kind::StandBy, "Not in level", {}, 0, 5},
        {"I without H", {I}, false, Kind::StandBy, "Not in level", {}, 0, 5},
        {"nothing known", {}, false, Kind::StandBy, "Not in level", {}, 0, 0},
        {"Undo J and K", {H, I, J, K}, false, Kind::Click, "Undo", {219, 526, 245, 559}, 500, 5},
        {"Undo L", {H, I, L}, false, Kind::Click, "Undo", {219, 526, 245, 559}, 500, 5},
        {"Undo J, K and L", {H, I, J, K, L}, false, Kind::Click, "Undo", {219, 526, 245, 559}, 500, 5},
        {"level 1 running", {H, I}, false, Kind::Tiles, "26 clicked", {}, 100, 5},
        {"level 4 running, J without K", {H, I, J}, true, Kind::Tiles, "60 clicked", {}, 100, 5},
    };
    // clang-format on
    return cases;
}

std::shared_ptr<test::CanvasContent> Painted(const std::vector<Px>& frame) {
    auto canvas = std::make_shared<test::CanvasContent>();
    for (const Px& p : frame) canvas->Paint(p.dx, p.dy, p.c);
    return canvas;
}

// At Speed 100: pace 0.
struct Board : test::ReadyTick {
    Board(const std::vector<Px>& frame, bool levelFour) : ReadyTick(Painted(frame), 100, levelFour) {
        canvas = std::static_pointer_cast<test::CanvasContent>(sim.Window(page.page)->desc.content);
    }
    std::shared_ptr<test::CanvasContent> canvas;
};

void CheckAnswer(const Case& c, const std::vector<Px>& frame, const std::string& label) {
    SCOPED_TRACE(label);
    for (double r : {0.0, 0.99999}) {
        Board b(frame, c.levelFour);
        b.m.form.lblInfo.caption = "old";
        b.random.Push(0.5);  // pace
        b.random.Push(r);    // r1: x
        b.random.Push(r);    // r2: y
        PlayTick(b.m);
        EXPECT_EQ(b.Status(), c.status);
        switch (c.kind) {
            case Kind::Click: {
                ASSERT_EQ(b.sim.clicks.size(), 1u);
                const Point expected = r == 0.0 ? Point{100 + c.click.left, 150 + c.click.top}
                                                : Point{100 + c.click.right, 150 + c.click.bottom};
                EXPECT_EQ(b.sim.clicks[0].point, expected);
                EXPECT_EQ(b.sim.clicks[0].timeMs, 0) << "settle wait at pace 0";
                EXPECT_EQ(b.sim.Now(), c.after);
                break;
            }
            case Kind::StandBy:
                EXPECT_TRUE(b.sim.clicks.empty());
                EXPECT_EQ(b.sim.Now(), 200);
                break;
            case Kind::Tiles: {
                const std::size_t n = c.levelFour ? 60 : 26;
                ASSERT_EQ(b.sim.clicks.size(), n);
                std::set<std::pair<int, int>> clicked, expected;
                for (const auto& click : b.sim.clicks) clicked.insert({click.point.x - 100, click.point.y - 150});
                if (c.levelFour) {
                    for (const Point& p : kLevel4Tiles) expected.insert({p.x, p.y});
                } else {
                    for (const Point& p : kLevel1Tiles) expected.insert({p.x, p.y});
                }
                EXPECT_EQ(clicked, expected);
                EXPECT_EQ(b.sim.Now(), c.after);
                break;
            }
        }
    }
}

TEST(Recognizer, EveryScreenGetsItsAnswer) {
    for (const Case& c : Cases()) CheckAnswer(c, c.frame, c.name);
}

// Each channel may be off by one less than the tolerance, never by the tolerance.
TEST(Recognizer, ProbesMatchWithinTheirToleranceOnly) {
    for (const Case& c : Cases()) {
        if (c.tolerance == 0 || c.frame.empty()) continue;
        auto shifted = [&](std::int32_t by) {
            std::vector<Px> f = c.frame;
            for (Px& p : f) {
                std::int32_t red = static_cast<std::int32_t>(p.c & 255);
                red = red + by > 255 ? red - by : red + by;
                p.c = (p.c & 0xFFFF00u) | static_cast<Color>(red);
            }
            return f;
        };
        CheckAnswer(c, shifted(c.tolerance - 1), std::string(c.name) + " within tolerance");

        if (std::string(c.status) == "Not in level") continue;  // what an unknown frame gets anyway
        Board b(shifted(c.tolerance), c.levelFour);
        PlayTick(b.m);
        EXPECT_NE(b.Status(), c.status) << c.name << " must not fire off by the tolerance";
    }
}

TEST(Recognizer, ResultScreensWriteTheirWaitingTextOnceAndTheButtonTextEveryTime) {
    Board b(kWin, false);
    PlayTick(b.m);
    EXPECT_EQ(b.Status(), "You Win!");
    const int writes = b.m.form.lblInfo.writes;
    PlayTick(b.m);
    EXPECT_EQ(b.m.form.lblInfo.writes, writes) << "the waiting text stands: not written again";
    EXPECT_TRUE(b.sim.clicks.empty());
    b.canvas->Paint(kWinButton.dx, kWinButton.dy, kWinButton.c);
    b.m.form.lblInfo.SetText("Back");
    PlayTick(b.m);
    EXPECT_EQ(b.sim.clicks.size(), 1u);
    EXPECT_EQ(b.Status(), "Back");
    EXPECT_EQ(b.m.form.lblInfo.writes, writes + 2) << "a button's text is written even when it shows already";
}

}  // namespace
}  // namespace tdm
