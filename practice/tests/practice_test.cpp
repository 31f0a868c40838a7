// The practice game against the game page's layout, typed here a second time from the page's
// own measurements, so that a slip in the game's tables shows up as a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "page_states.h"
#include "practice_game.h"

namespace practice {
namespace {

constexpr Color C(int r, int g, int b) {
    return static_cast<Color>(r) | static_cast<Color>(g) << 8 | static_cast<Color>(b) << 16;
}

// The auto's colour test: every channel strictly closer than the tolerance.
bool Near(Color a, Color b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFFu);
        const int cb = static_cast<int>((b >> shift) & 0xFFu);
        if (std::abs(ca - cb) >= tolerance) return false;
    }
    return true;
}

struct Mark {
    int x;
    int y;
    Color color;
};

// Level collection, play screen, running level.
const Mark kA{699, 47, C(93, 69, 214)};
const Mark kB{622, 560, C(103, 75, 74)};
const Mark kC{739, 86, C(103, 75, 74)};
const Mark kD{266, 62, C(255, 250, 196)};
const Mark kE{185, 127, C(251, 196, 145)};
const Mark kF{644, 137, C(103, 75, 74)};
const Mark kG{406, 483, C(75, 62, 62)};
const Mark kH{203, 29, C(0, 217, 13)};
const Mark kI{144, 552, C(103, 75, 74)};
const Mark kJ{233, 543, C(0, 190, 122)};
const Mark kK{227, 536, C(255, 255, 255)};
const Mark kL{755, 302, C(255, 44, 34)};
// "You Win!" and "Nice Try!".
const Mark kWin1{252, 274, C(255, 210, 0)};
const Mark kWin2{440, 250, C(255, 222, 83)};
const Mark kWin3{285, 537, C(75, 62, 62)};
const Mark kLoss1{251, 266, C(93, 188, 255)};
const Mark kLoss2{553, 300, C(93, 188, 255)};
const Mark kLoss3{470, 519, C(75, 62, 62)};
const Mark kArrow1{12, 25, C(39, 87, 165)};
const Mark kArrow2{20, 25, C(255, 255, 255)};

constexpr Color kAltBlue = C(91, 160, 253);

struct DialogCase {
    DialogKind kind;
    const char* key;
    const char* name;
    Mark first;
    Mark second;
    bool blue;
    Rect button;
};

const std::vector<DialogCase> kDialogCases = {
    {DialogKind::ContinueGame,
     "continue-game",
     "Continue Game",
     {400, 128, C(46, 145, 216)},
     {400, 175, C(90, 95, 211)},
     true,
     {356, 144, 127, 15}},
    {DialogKind::Okay458,
     "okay-458",
     "Okay! (458)",
     {400, 458, C(47, 146, 216)},
     {400, 505, C(90, 95, 211)},
     true,
     {398, 474, 51, 16}},
    {DialogKind::Okay483,
     "okay-483",
     "Okay! (483)",
     {400, 483, C(47, 146, 216)},
     {400, 530, C(90, 95, 211)},
     true,
     {398, 499, 51, 16}},
    {DialogKind::Okay496,
     "okay-496",
     "Okay! (496)",
     {400, 496, C(47, 146, 216)},
     {400, 543, C(90, 95, 211)},
     true,
     {398, 512, 51, 16}},
    {DialogKind::Okay478,
     "okay-478",
     "Okay! (478)",
     {400, 478, C(47, 146, 216)},
     {400, 525, C(90, 95, 211)},
     true,
     {398, 494, 51, 16}},
    {DialogKind::Okay490,
     "okay-490",
     "Okay! (490)",
     {400, 490, C(47, 146, 216)},
     {400, 537, C(90, 95, 211)},
     true,
     {398, 506, 51, 16}},
    {DialogKind::Okay464,
     "okay-464",
     "Okay! (464)",
     {400, 464, C(47, 146, 216)},
     {400, 511, C(90, 95, 211)},
     true,
     {398, 480, 51, 16}},
    {DialogKind::BackArrow, "back-arrow", "< back <", kArrow1, kArrow2, false, {21, 19, 14, 14}},
    {DialogKind::Continue,
     "continue",
     "Continue",
     {400, 380, C(47, 146, 216)},
     {400, 414, C(90, 95, 211)},
     true,
     {390, 391, 69, 12}},
    {DialogKind::Okay,
     "okay",
     "Okay",
     {400, 367, C(47, 145, 216)},
     {400, 401, C(89, 96, 211)},
     true,
     {406, 378, 36, 12}},
    {DialogKind::Play,
     "play",
     "Play (dialog)",
     {224, 193, C(217, 88, 38)},
     {354, 333, C(162, 27, 23)},
     false,
     {350, 433, 103, 35}},
    {DialogKind::KeepTrying,
     "keep-trying",
     "Keep Trying",
     {354, 283, C(185, 240, 68)},
     {383, 297, C(226, 73, 73)},
     false,
     {424, 465, 115, 17}},
};

Game Start(const std::string& scenarioText) { return Game(ParseScenario(scenarioText)); }

// Clicks every tile of the running level once, in an order unlike the table's; returns the time
// of the last click.
std::int64_t PlayScript(Game& game, std::int64_t t) {
    const auto tiles = layout::TilePoints(game.CurrentLevel());
    const std::size_t n = tiles.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (k * 7 + 3) % n;
        t += 40;
        EXPECT_EQ(game.Click(tiles[i].x, tiles[i].y, t), "hit tile " + std::to_string(i + 1));
    }
    return t;
}

std::int64_t ClickCentre(Game& game, const Rect& r, std::int64_t t, const std::string& expected) {
    EXPECT_EQ(game.Click(r.x + r.w / 2, r.y + r.h / 2, t), expected);
    return t;
}

// Every probe the game has, on any screen or dialog: its point, its colours and the widest
// tolerance any reader gives it.
struct Reference {
    Color color;
    int tolerance;
};
std::map<std::pair<int, int>, std::vector<Reference>> AllProbes() {
    std::map<std::pair<int, int>, std::vector<Reference>> probes;
    for (const Mark& m : {kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kWin1, kWin2, kWin3, kLoss1, kLoss2, kLoss3})
        probes[{m.x, m.y}].push_back({m.color, 5});
    for (const DialogCase& d : kDialogCases) {
        const int tolerance = d.kind == DialogKind::Play || d.kind == DialogKind::KeepTrying ? 5 : 7;
        for (const Mark& m : {d.first, d.second}) {
            probes[{m.x, m.y}].push_back({m.color, tolerance});
            if (d.blue) probes[{m.x, m.y}].push_back({kAltBlue, tolerance});
        }
    }
    return probes;
}

// ---------------------------------------------------------------------------------------------
// What each screen paints.

struct PaintCase {
    std::string label;
    std::string scenario;
    int scripts;  // complete scripts played before looking
    std::int64_t at;
    std::vector<Mark> expected;
};

std::vector<PaintCase> PaintCases() {
    std::vector<PaintCase> cases = {
        {"level collection", "", 0, 0, {kA, kD, kE}},
        {"collection with button and task list", "collection-button on\ntask-list on", 0, 0, {kA, kB, kC, kD, kE}},
        {"collection without the star mark", "star-mark off", 0, 0, {kA, kE}},
        {"collection with level 1 locked", "level-one-mark off", 0, 0, {kA, kD}},
        {"play screen", "start play-screen\nlevel 4", 0, 0, {kF, kG}},
        {"running level", "start level", 0, 0, {kH, kI}},
        {"undo badge", "start level\nundo badge after-script 1", 1, 0, {kH, kI, kJ, kK}},
        {"undo warning", "start level\nlevel 4\nundo warning after-script 1", 1, 0, {kH, kI, kL}},
        {"undo both", "start level\nundo both after-script 1", 1, 0, {kH, kI, kJ, kK, kL}},
        {"win during the fanfare", "start win", 0, 1499, {kWin1, kWin2}},
        {"win with its Back button", "start win", 0, 1500, {kWin1, kWin2, kWin3}},
        {"loss before Retry", "start loss\nretry-button-delay 800", 0, 799, {kLoss1, kLoss2}},
        {"loss with Retry", "start loss\nretry-button-delay 800", 0, 800, {kLoss1, kLoss2, kLoss3}},
        {"back arrow page", "start back-arrow-page", 0, 0, {kArrow1, kArrow2}},
    };
    for (const DialogCase& d : kDialogCases) {
        cases.push_back({std::string("dialog ") + d.key,
                         std::string("dialog ") + d.key + " at 0",
                         0,
                         0,
                         {kA, kD, kE, d.first, d.second}});
        if (d.blue)
            cases.push_back({std::string("dialog ") + d.key + " in its other blue",
                             std::string("dialog ") + d.key + " at 0 alternative",
                             0,
                             0,
                             {kA, kD, kE, {d.first.x, d.first.y, kAltBlue}, {d.second.x, d.second.y, kAltBlue}}});
    }
    return cases;
}

// The colours the auto reads: a 5 x 5 square of the exact colour centred on each probe point
// the screen shows, and at every other probe point a colour near none of that probe's colours.
TEST(PracticePage, EachScreenPaintsExactlyItsProbes) {
    const auto everywhere = AllProbes();
    for (const PaintCase& c : PaintCases()) {
        SCOPED_TRACE(c.label);
        Game game = Start(c.scenario);
        std::int64_t t = 0;
        for (int s = 0; s < c.scripts; ++s) t = PlayScript(game, t);
        game.AdvanceTo(c.at);
        const Frame frame = game.CurrentFrame();

        std::map<std::pair<int, int>, Color> expected;
        for (const Mark& m : c.expected) expected[{m.x, m.y}] = m.color;
        // Centred exactly on the points: a slip of one pixel would still read right below.
        std::map<std::pair<int, int>, Color> centres;
        for (const Patch& p : frame.Patches()) centres[{p.x, p.y}] = p.color;
        EXPECT_EQ(centres, expected);

        for (const Mark& m : c.expected) {
            SCOPED_TRACE(testing::Message() << "probe at " << m.x << "," << m.y);
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    EXPECT_EQ(frame.PixelAt(m.x + dx, m.y + dy), m.color) << "offset " << dx << "," << dy;
        }
        for (const auto& [point, references] : everywhere) {
            if (expected.count(point)) continue;
            const Color pixel = frame.PixelAt(point.first, point.second);
            for (const Reference& r : references)
                EXPECT_FALSE(Near(pixel, r.color, r.tolerance))
                    << "a decoration reads as a probe at " << point.first << "," << point.second << ": " << std::hex
                    << pixel;
        }
    }
}

// The same over every state of every screen (boards part taken, stuck, result buttons, the
// level collection's switches) with every dialog over each, and with the widest tolerance:
// wherever a probe is not shown, the page reads as something else.
TEST(PracticePage, DecorationsKeepClearOfEveryProbeNotShown) {
    const auto everywhere = AllProbes();
    int frames = 0;
    for (const test::PageState& state : test::EveryPageState()) {
        const Frame frame = state.game.CurrentFrame();
        ASSERT_NE(frame.Decorations(), nullptr) << state.label;
        std::set<std::pair<int, int>> shown;
        for (const Patch& p : frame.Patches()) shown.insert({p.x, p.y});
        for (const auto& [point, references] : everywhere) {
            if (shown.count(point)) continue;
            const Color pixel = frame.PixelAt(point.first, point.second);
            for (const Reference& r : references)
                EXPECT_FALSE(Near(pixel, r.color, 7))
                    << state.label << ": " << point.first << "," << point.second << " reads " << std::hex << pixel
                    << ", near " << r.color;
        }
        ++frames;
    }
    EXPECT_GT(frames, 500);
}

TEST(PracticePage, BackgroundIsNearNoProbeColour) {
    const Color background = layout::kBackground;
    for (const auto& [point, references] : AllProbes())
        for (const Reference& r : references) EXPECT_FALSE(Near(background, r.color, 7)) << std::hex << r.color;
}

// What a host paints is what a reader reads, whole or in part; and outside the area that
// ChangedArea gives, two frames in a row paint the same pixels.
TEST(PracticePage, RenderPaintsWhatPixelAtReadsAndChangesStayInTheirArea) {
    const std::size_t size = static_cast<std::size_t>(kPageWidth * kPageHeight);
    std::vector<Color> whole(size), part(size, 0xABCDEFu), before(size);
    Game game = Start("start level\nlevel 4\nundo both after-script 1\ndialog okay-496 after-script 1");
    game.CurrentFrame().Render(before);
    const auto tiles = layout::TilePoints(4);
    int checked = 0;
    for (std::size_t k = 0; k <= tiles.size(); ++k) {
        const Frame old = game.CurrentFrame();
        if (k < tiles.size()) {
            EXPECT_EQ(game.Click(tiles[k].x, tiles[k].y, 0), "hit tile " + std::to_string(k + 1));
        } else {
            game.Click(layout::kUndoButton.x + 1, layout::kUndoButton.y + 1, 0);  // the dialog's, or stray
        }
        const Frame now = game.CurrentFrame();
        now.Render(whole);
        const std::vector<Rect> areas = ChangedAreas(old, now);
        EXPECT_EQ(areas.empty(), old == now);
        const auto changed = [&areas](int x, int y) {
            return std::any_of(areas.begin(), areas.end(), [&](const Rect& r) { return r.Contains(x, y); });
        };
        int pixels = 0;
        for (int y = 0; y < kPageHeight; ++y)
            for (int x = 0; x < kPageWidth; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * kPageWidth + x);
                pixels += changed(x, y);
                if (!changed(x, y)) {
                    ASSERT_EQ(whole[i], before[i]) << "step " << k << " at " << x << "," << y;
                }
            }
        // A tile's areas are about the tile and its count, not the page.
        if (k + 1 < tiles.size()) {
            EXPECT_LT(pixels, 2 * 80 * 80) << "step " << k;
        }
        before = whole;
        ++checked;
    }
    const Frame last = game.CurrentFrame();
    last.Render(whole);
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x)
            ASSERT_EQ(whole[static_cast<std::size_t>(y * kPageWidth + x)], last.PixelAt(x, y)) << x << "," << y;
    const Rect clip{101, 37, 300, 211};
    last.Render(part, clip);
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * kPageWidth + x);
            ASSERT_EQ(part[i], clip.Contains(x, y) ? whole[i] : 0xABCDEFu) << x << "," << y;
        }
    EXPECT_EQ(checked, 61);
}

// Painting by rows gives every pixel that reading it one by one gives: on every screen in
// each of its states, and under every dialog in both blues.
TEST(PracticePage, RenderPaintsWhatPixelAtReadsOnEveryScreen) {
    std::vector<test::PageState> states;
    for (const test::PageState& s : test::EveryScreenState()) {
        // Of the level collection's sixteen switch settings, all off and all on draw everything.
        const bool someSwitches = s.label.rfind("level collection", 0) == 0 && s.label.find("switches 0") == std::string::npos &&
                                  s.label.find("switches 15") == std::string::npos;
        if (!someSwitches) states.push_back(s);
    }
    for (const test::PageState& s : test::EveryPageState())
        if (s.label.rfind("level 4, five tiles taken, dialog", 0) == 0) states.push_back(s);
    std::vector<Color> pixels(static_cast<std::size_t>(kPageWidth * kPageHeight));
    for (const test::PageState& state : states) {
        const Frame frame = state.game.CurrentFrame();
        frame.Render(pixels);
        int wrong = 0;
        Point first;
        for (int y = 0; y < kPageHeight; ++y)
            for (int x = 0; x < kPageWidth; ++x)
                if (pixels[static_cast<std::size_t>(y * kPageWidth + x)] != frame.PixelAt(x, y) && wrong++ == 0)
                    first = {x, y};
        EXPECT_EQ(wrong, 0) << state.label << ", first at " << first.x << "," << first.y;
    }
    EXPECT_EQ(states.size(), 2 + 22u + 1 + 21);
}

// A tile taken leaves the board: its face is gone, and the count in the top bar says so. The
// two levels' boards differ.
TEST(PracticePage, TakenTilesLeaveTheBoardAndTheTwoLevelsDiffer) {
    Game one = Start("start level\nlevel 1");
    Game four = Start("start level\nlevel 4");
    const Frame whole = one.CurrentFrame();
    const Point first = layout::TilePoints(1)[0];
    EXPECT_EQ(one.Click(first.x, first.y, 0), "hit tile 1");
    const Frame taken = one.CurrentFrame();
    EXPECT_NE(whole.PixelAt(first.x - 10, first.y - 15), taken.PixelAt(first.x - 10, first.y - 15));
    EXPECT_EQ(taken.PixelAt(first.x - 10, first.y - 15), taken.PixelAt(60, first.y - 15))
        << "the felt shows where the tile was, as beside the board";
    EXPECT_NE(one.Words(), Start("start level\nlevel 1").Words());
    EXPECT_EQ(one.Words(), "Level 1: 25 of 26 tiles left");
    int differ = 0;
    const Frame other = four.CurrentFrame();
    for (int y = 0; y < kPageHeight; y += 4)
        for (int x = 0; x < kPageWidth; x += 4) differ += whole.PixelAt(x, y) != other.PixelAt(x, y);
    EXPECT_GT(differ, kPageWidth * kPageHeight / 16 / 2) << "more than half the page";
}

// What takes a click on each screen, typed here from the game's layout: everything else is
// stray, however it is drawn.
std::vector<Rect> ExpectedTargets(const Game& game) {
    if (const auto dialog = game.ShownDialog()) {
        for (const DialogCase& d : kDialogCases)
            if (d.kind == *dialog) return {d.button};
        return {};
    }
    const Look look = game.CurrentLook();
    switch (game.CurrentScreen()) {
        case Screen::LevelCollection: {
            std::vector<Rect> rects;
            if (look.collectionButton) rects.push_back({622, 543, 30, 30});
            if (look.taskList) rects.push_back({731, 78, 17, 17});
            if (!look.collectionButton && !look.taskList && look.starMark && look.levelOneMark) {
                rects.push_back({186, 131, 24, 24});
                rects.push_back({520, 131, 24, 24});
            }
            return rects;
        }
        case Screen::PlayScreen: return {{369, 481, 62, 19}};
        case Screen::Level: {
            if (game.CurrentUndo() != UndoState::None) return {{219, 526, 27, 34}};
            std::vector<Rect> rects;
            for (const Point& t : layout::TilePoints(game.CurrentLevel())) rects.push_back({t.x - 3, t.y - 3, 7, 7});
            return rects;
        }
        case Screen::Win: return game.ResultButtonShowing() ? std::vector<Rect>{{273, 531, 92, 32}} : std::vector<Rect>{};
        case Screen::Loss: return game.ResultButtonShowing() ? std::vector<Rect>{{458, 509, 48, 12}} : std::vector<Rect>{};
        case Screen::BackArrowPage: return {{21, 19, 14, 14}};
    }
    return {};
}

// Drawing buttons, captions and panels made no new target: a click counts only inside what
// the game takes on that screen and is stray everywhere else, and the frame lists exactly that.
TEST(PracticePage, ClicksOutsideEveryTargetAreStray) {
    for (const test::PageState& state : test::EveryPageState()) {
        const std::vector<Rect> targets = ExpectedTargets(state.game);
        const Frame frame = state.game.CurrentFrame();
        std::vector<Rect> listed;
        for (const Target& t : frame.Targets()) listed.push_back(t.rect);
        EXPECT_EQ(listed, targets) << state.label;
        // A stray click changes nothing but the counts, so one copy takes clicks until one hits.
        // Screens get a fine grid; under a dialog, where only its button counts, a coarser one.
        Game copy = state.game;
        const int step = state.game.DialogShowing() ? 23 : 7;
        for (int y = 1; y < kPageHeight; y += step)
            for (int x = 2; x < kPageWidth; x += step) {
                const bool inside =
                    std::any_of(targets.begin(), targets.end(), [&](const Rect& r) { return r.Contains(x, y); });
                const int strays = copy.GetSummary().strayClicks;
                const std::string verdict = copy.Click(x, y, copy.Now());
                ASSERT_EQ(verdict == "stray", !inside) << state.label << " at " << x << "," << y << ": " << verdict;
                ASSERT_EQ(copy.GetSummary().strayClicks - strays, inside ? 0 : 1);
                if (inside) copy = state.game;
            }
    }
}

// ---------------------------------------------------------------------------------------------
// The tile tables.

TEST(PracticeTiles, TablesHaveTheBoardsShape) {
    const auto one = layout::TilePoints(1);
    const auto four = layout::TilePoints(4);
    ASSERT_EQ(one.size(), 26u);
    ASSERT_EQ(four.size(), 60u);
    EXPECT_TRUE(layout::TilePoints(2).empty());

    // Level 1, row by row across the board.
    const std::vector<std::pair<int, std::vector<int>>> levelOneRows = {
        {162, {287, 328, 367, 447, 487, 527}}, {214, {316, 359, 477, 519}},      {261, {300, 338, 496, 539}},
        {312, {318, 358, 477, 516}},           {360, {339, 377, 417, 458, 498}}, {408, {378, 418, 459}},
    };
    std::size_t entry = 0;
    for (const auto& [y, xs] : levelOneRows)
        for (int x : xs) {
            ASSERT_LT(entry, one.size());
            EXPECT_EQ(one[entry], (Point{x, y})) << "level 1 entry " << entry + 1;
            ++entry;
        }

    // Level 4 begins with its four side columns, row by row, then the middle of the board.
    const int columns[] = {158, 198, 638, 678};
    const int gridRows[] = {114, 163, 214, 263, 310, 359, 407, 456};
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(four[i], (Point{columns[i % 4], gridRows[i / 4]})) << "level 4 entry " << i + 1;
    const Point middle[] = {{508, 114}, {548, 114}, {378, 163}, {438, 163}, {498, 163}, {538, 163}, {398, 212},
                            {438, 212}, {478, 212}, {338, 261}, {378, 261}, {418, 261}, {458, 261}, {498, 261},
                            {298, 285}, {398, 310}, {438, 310}, {478, 310}, {278, 333}, {276, 383}, {298, 432},
                            {336, 456}, {378, 358}, {438, 358}, {498, 358}, {538, 358}, {518, 407}, {558, 407}};
    for (int i = 0; i < 28; ++i) EXPECT_EQ(four[32 + i], middle[i]) << "level 4 entry " << 33 + i;

    // No two tiles of a board are so close that one click could take either.
    for (const auto& tiles : {one, four})
        for (std::size_t i = 0; i < tiles.size(); ++i)
            for (std::size_t j = i + 1; j < tiles.size(); ++j)
                EXPECT_GT(std::max(std::abs(tiles[i].x - tiles[j].x), std::abs(tiles[i].y - tiles[j].y)),
                          2 * layout::kTileReach)
                    << i + 1 << " and " << j + 1;
}

TEST(PracticeTiles, ATileTakesClicksOnlyNearItsPoint) {
    struct Case {
        int dx, dy;
        bool hit;
    };
    const Point tile = layout::TilePoints(4)[46];
    int offCentre = 0;
    for (const Case& c : {Case{0, 0, true}, Case{3, -3, true}, Case{-3, 2, true}, Case{0, 3, true}, Case{4, 0, false},
                          Case{0, -4, false}}) {
        Game game = Start("start level\nlevel 4");
        const std::string verdict = game.Click(tile.x + c.dx, tile.y + c.dy, 10);
        EXPECT_EQ(verdict, c.hit ? "hit tile 47" : "stray") << c.dx << "," << c.dy;
        EXPECT_EQ(game.TileHits(4)[46], c.hit ? 1 : 0);
        offCentre += game.GetSummary().offCentreTiles;
    }
    EXPECT_EQ(offCentre, 3);
}

TEST(PracticeTiles, AScriptCutShortCompletesPartWayThroughTheNext) {
    Game game = Start("start level");
    const auto tiles = layout::TilePoints(1);
    std::int64_t t = 0;
    for (int i = 0; i < 5; ++i) game.Click(tiles[i].x, tiles[i].y, t += 40);
    // The next script, last tile first: the board is cleared when tile 6 falls, and the five
    // clicks after it land on the win screen.
    for (int i = 25; i >= 0; --i) game.Click(tiles[i].x, tiles[i].y, t += 40);
    const Summary s = game.GetSummary();
    EXPECT_EQ(game.CurrentScreen(), Screen::Win);
    EXPECT_EQ(s.scriptsCompleted, 1);
    EXPECT_EQ(s.tilesClicked, 26);
    EXPECT_EQ(s.repeatedTiles, 0);
    EXPECT_EQ(s.strayClicks, 5);
    ASSERT_EQ(game.Log().size(), 31u);
    EXPECT_EQ(game.Log()[30].verdict, "stray");
    EXPECT_EQ(game.Log()[30].screen, "win 1");
}

TEST(PracticeTiles, ATileTakenTwiceStartsTheScriptOver) {
    Game game = Start("start level");
    const auto tiles = layout::TilePoints(1);
    std::int64_t t = 0;
    // A script cut short after 25 tiles, then a fresh one that begins with a tile already taken.
    for (int i = 0; i < 25; ++i) game.Click(tiles[i].x, tiles[i].y, t += 40);
    EXPECT_EQ(game.Click(tiles[3].x, tiles[3].y, t += 40), "hit tile 4");
    EXPECT_EQ(game.GetSummary().repeatedTiles, 1);
    game.Click(tiles[25].x, tiles[25].y, t += 40);
    EXPECT_EQ(game.CurrentScreen(), Screen::Level) << "the old script's tiles no longer count";
    for (int i = 0; i < 26; ++i) {
        if (i == 3 || i == 25) continue;
        game.Click(tiles[i].x, tiles[i].y, t += 40);
    }
    EXPECT_EQ(game.CurrentScreen(), Screen::Win);
    EXPECT_EQ(game.TileHits(1)[3], 2);
    EXPECT_EQ(game.GetSummary().repeatedTiles, 1);
}

// ---------------------------------------------------------------------------------------------
// Buttons and their rectangles.

struct ButtonCase {
    std::string label;
    std::string scenario;
    int scripts;
    Rect rect;
    std::string verdict;
    std::string after;  // Describe() once pressed
};

TEST(PracticeButtons, EachButtonTakesClicksExactlyInsideItsRectangle) {
    const std::vector<ButtonCase> cases = {
        {"Level Collection", "collection-button on", 0, {622, 543, 30, 30}, "hit Level Collection", "level-collection"},
        {"Close Task List", "task-list on", 0, {731, 78, 17, 17}, "hit Close Task List", "level-collection"},
        {"level 1", "", 0, {186, 131, 24, 24}, "hit Level 1", "play-screen 1"},
        {"level 4", "", 0, {520, 131, 24, 24}, "hit Level 4", "play-screen 4"},
        {"Play", "start play-screen\nlevel 4", 0, {369, 481, 62, 19}, "hit Play", "level 4"},
        {"Undo", "start level\nundo badge after-script 1", 1, {219, 526, 27, 34}, "hit Undo", "level 1"},
        {"Back", "start win\nwin-button-delay 0", 0, {273, 531, 92, 32}, "hit Back", "level-collection"},
        {"Retry", "start loss\nlevel 4\nretry-button-delay 0", 0, {458, 509, 48, 12}, "hit Retry", "play-screen 4"},
        {"back arrow page", "start back-arrow-page", 0, {21, 19, 14, 14}, "hit < back <", "level-collection"},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Rect& r = c.rect;
        for (const Point inside : {Point{r.x, r.y}, Point{r.x + r.w - 1, r.y + r.h - 1}}) {
            Game game = Start(c.scenario);
            std::int64_t t = 0;
            for (int s = 0; s < c.scripts; ++s) t = PlayScript(game, t);
            const std::string before = game.Describe();
            for (const Point outside : {Point{r.x - 1, r.y}, Point{r.x, r.y - 1}, Point{r.x + r.w, r.y + r.h - 1},
                                        Point{r.x + r.w - 1, r.y + r.h}}) {
                EXPECT_EQ(game.Click(outside.x, outside.y, ++t), "stray") << outside.x << "," << outside.y;
                EXPECT_EQ(game.Describe(), before);
            }
            EXPECT_EQ(game.Click(inside.x, inside.y, ++t), c.verdict) << inside.x << "," << inside.y;
            EXPECT_EQ(game.Describe(), c.after);
            EXPECT_EQ(game.GetSummary().strayClicks, 4);
        }
    }
}

TEST(PracticeButtons, LevelButtonsIgnoreClicksUntilTheLevelListIsClear) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Level Collection button showing", "collection-button on"},
        {"task list open", "task-list on"},
        {"no star mark", "star-mark off"},
        {"level 1 locked", "level-one-mark off"},
    };
    for (const auto& [label, scenario] : cases) {
        SCOPED_TRACE(label);
        Game game = Start(scenario);
        EXPECT_EQ(game.Click(198, 143, 10), "stray");
        EXPECT_EQ(game.Click(532, 143, 20), "stray");
        EXPECT_EQ(game.CurrentScreen(), Screen::LevelCollection);
    }
    // Clearing the way opens the level.
    Game game = Start("collection-button on\ntask-list on\nstar-mark off\nstar-mark on at 5000");
    EXPECT_EQ(game.Click(636, 557, 100), "hit Level Collection");
    EXPECT_EQ(game.Click(739, 86, 200), "hit Close Task List");
    EXPECT_EQ(game.Click(198, 143, 300), "stray");
    EXPECT_EQ(game.NextChangeAt(), 5000);
    EXPECT_EQ(game.Click(198, 143, 5000), "hit Level 1");
    EXPECT_EQ(game.Describe(), "play-screen 1");
}

// ---------------------------------------------------------------------------------------------
// Whole levels.

struct RoundCase {
    int level;
    int scriptsToWin;
    std::int64_t winDelay;
};

TEST(PracticeRound, CollectionToWinAndBack) {
    for (const RoundCase& c :
         {RoundCase{1, 1, 1500}, RoundCase{4, 1, 1500}, RoundCase{4, 3, 2500}, RoundCase{1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.scriptsToWin << " scripts");
        Game game(ParseScenario("scripts-to-win " + std::to_string(c.scriptsToWin) + "\nwin-button-delay " +
                                std::to_string(c.winDelay)),
                  1000);
        const Rect levelButton = c.level == 1 ? Rect{186, 131, 24, 24} : Rect{520, 131, 24, 24};
        std::int64_t t = ClickCentre(game, levelButton, 2000, "hit Level " + std::to_string(c.level));
        t = ClickCentre(game, {369, 481, 62, 19}, t + 1000, "hit Play");
        ASSERT_EQ(game.Describe(), "level " + std::to_string(c.level));

        for (int s = 1; s <= c.scriptsToWin; ++s) {
            t = PlayScript(game, t);
            EXPECT_EQ(game.CurrentScreen(), s < c.scriptsToWin ? Screen::Level : Screen::Win) << "after script " << s;
        }
        const std::int64_t wonAt = t;
        int expectedStray = 0;
        if (c.winDelay > 0) {
            EXPECT_FALSE(game.ResultButtonShowing());
            EXPECT_FALSE(Near(game.CurrentFrame().PixelAt(kWin3.x, kWin3.y), kWin3.color, 7));
            EXPECT_EQ(game.NextChangeAt(), wonAt + c.winDelay);
            EXPECT_EQ(game.Click(300, 545, wonAt + c.winDelay - 1), "stray");
            ++expectedStray;
        }
        game.AdvanceTo(wonAt + c.winDelay);
        EXPECT_TRUE(game.ResultButtonShowing());
        EXPECT_EQ(game.CurrentFrame().PixelAt(kWin3.x, kWin3.y), kWin3.color);
        EXPECT_EQ(game.Click(300, 545, wonAt + c.winDelay + 10), "hit Back");
        EXPECT_EQ(game.CurrentScreen(), Screen::LevelCollection);

        const int n = c.level == 1 ? 26 : 60;
        const Summary s = game.GetSummary();
        EXPECT_EQ(s.levelsWon, 1);
        EXPECT_EQ(s.scriptsCompleted, c.scriptsToWin);
        EXPECT_EQ(s.tilesClicked, n * c.scriptsToWin);
        EXPECT_EQ(s.buttonsPressed, 3);
        EXPECT_EQ(s.strayClicks, expectedStray);
        EXPECT_EQ(s.repeatedTiles + s.offCentreTiles, 0);
        EXPECT_EQ(s.clicks, static_cast<int>(game.Log().size()));
        for (int hits : game.TileHits(c.level)) EXPECT_EQ(hits, c.scriptsToWin);
        for (int hits : game.TileHits(c.level == 1 ? 4 : 1)) EXPECT_EQ(hits, 0);
    }
}

TEST(PracticeRound, AStuckBoardTakesOnlyUndoAndItsScriptDoesNotCount) {
    Game game = Start("start level\nscripts-to-win 2\nundo badge after-script 1");
    std::int64_t t = PlayScript(game, 0);
    EXPECT_EQ(game.CurrentUndo(), UndoState::Badge);
    const Point tile = layout::TilePoints(1)[0];
    EXPECT_EQ(game.Click(tile.x, tile.y, t += 10), "stray");
    EXPECT_EQ(game.Click(232, 543, t += 10), "hit Undo");
    EXPECT_EQ(game.Click(232, 543, t += 10), "stray");  // nothing left to undo
    t = PlayScript(game, t);
    EXPECT_EQ(game.CurrentScreen(), Screen::Level);
    PlayScript(game, t);
    EXPECT_EQ(game.CurrentScreen(), Screen::Win);
    EXPECT_EQ(game.GetSummary().undosAnswered, 1);
    EXPECT_EQ(game.GetSummary().scriptsCompleted, 3);
}

TEST(PracticeRound, ALostLevelIsRetriedFromItsPlayScreenAndStartsOver) {
    Game game = Start("start level\nlevel 4\nscripts-to-win 2\nlose after-script 2\nretry-button-delay 2000");
    std::int64_t t = PlayScript(game, 0);
    EXPECT_EQ(game.Describe(), "level 4");
    t = PlayScript(game, t);
    EXPECT_EQ(game.Describe(), "loss 4");
    EXPECT_EQ(game.Click(480, 514, t + 1999), "stray");
    EXPECT_EQ(game.Click(480, 514, t + 2000), "hit Retry");
    EXPECT_EQ(game.Describe(), "play-screen 4");
    t = ClickCentre(game, {369, 481, 62, 19}, t + 3000, "hit Play");
    // The script won before the loss does not carry over into the new attempt.
    t = PlayScript(game, t);
    EXPECT_EQ(game.Describe(), "level 4");
    PlayScript(game, t);
    EXPECT_EQ(game.Describe(), "win 4");
    EXPECT_EQ(game.GetSummary().levelsLost, 1);
    EXPECT_EQ(game.GetSummary().levelsWon, 1);
}

TEST(PracticeRound, TheGameWandersToTheBackArrowPage) {
    Game game = Start("start level\nback-arrow-page at 10000\ntask-list on after-script 1");
    PlayScript(game, 0);
    EXPECT_EQ(game.Describe(), "win 1");
    game.AdvanceTo(10000);
    EXPECT_EQ(game.CurrentScreen(), Screen::BackArrowPage);
    EXPECT_EQ(game.Click(27, 25, 10100), "hit < back <");
    EXPECT_EQ(game.CurrentScreen(), Screen::LevelCollection);
    EXPECT_EQ(game.CurrentFrame().PixelAt(kC.x, kC.y), kC.color);  // the task list came with the win
}

// ---------------------------------------------------------------------------------------------
// Dialogs.

TEST(PracticeDialogs, OnlyTheDialogsButtonAnswersIt) {
    for (const DialogCase& d : kDialogCases) {
        SCOPED_TRACE(d.key);
        for (const Point inside :
             {Point{d.button.x, d.button.y}, Point{d.button.x + d.button.w - 1, d.button.y + d.button.h - 1}}) {
            Game game = Start("start level");
            game.ShowDialog(d.kind);
            ASSERT_EQ(game.ShownDialog(), d.kind);
            const Rect& r = d.button;
            const Point tile = layout::TilePoints(1)[12];
            std::int64_t t = 0;
            for (const Point outside : {Point{r.x - 1, r.y}, Point{r.x, r.y - 1}, Point{r.x + r.w, r.y + r.h - 1},
                                        Point{r.x + r.w - 1, r.y + r.h}, tile})
                EXPECT_EQ(game.Click(outside.x, outside.y, t += 100), "stray") << outside.x << "," << outside.y;
            EXPECT_TRUE(game.DialogShowing());
            EXPECT_EQ(game.Click(inside.x, inside.y, t += 100), std::string("hit ") + d.name);
            EXPECT_FALSE(game.DialogShowing());
            // The back arrow takes the game home; every other dialog leaves the level as it was.
            EXPECT_EQ(game.Describe(), d.kind == DialogKind::BackArrow ? "level-collection" : "level 1");

            const Summary s = game.GetSummary();
            EXPECT_EQ(s.dialogsAnswered, 1);
            EXPECT_EQ(s.strayClicks, 5);
            EXPECT_EQ(s.tilesClicked, 0);
            ASSERT_EQ(game.Log().size(), 6u);
            for (const LogEntry& e : game.Log()) {
                EXPECT_EQ(e.dialog, d.key);
                EXPECT_EQ(e.screen, "level 1");
            }
            EXPECT_EQ(game.Log()[4].timeMs, 500);
        }
    }
}

TEST(PracticeDialogs, ScenarioDialogsComeOnTimeAndOneAfterAnother) {
    Game game = Start("start level\ndialog continue-game at 30000\ndialog okay-458 after-script 1 alternative");
    EXPECT_EQ(game.NextChangeAt(), 30000);
    game.AdvanceTo(29999);
    EXPECT_FALSE(game.DialogShowing());
    // A script under way when the dialog comes: its last two tiles are held off.
    const auto tiles = layout::TilePoints(1);
    std::int64_t t = 29000;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(game.Click(tiles[i].x, tiles[i].y, t += 40) == "stray", i >= 24) << i;
    EXPECT_EQ(game.ShownDialog(), DialogKind::ContinueGame);
    EXPECT_EQ(game.Log().back().dialog, "continue-game");
    EXPECT_EQ(game.GetSummary().scriptsCompleted, 0);

    EXPECT_EQ(game.Click(400, 150, 40000), "hit Continue Game");
    EXPECT_EQ(game.Click(tiles[24].x, tiles[24].y, 40100), "hit tile 25");
    EXPECT_EQ(game.Click(tiles[25].x, tiles[25].y, 40200), "hit tile 26");
    EXPECT_EQ(game.CurrentScreen(), Screen::Win);
    EXPECT_EQ(game.ShownDialog(), DialogKind::Okay458);
    EXPECT_EQ(game.CurrentFrame().PixelAt(400, 458), kAltBlue);
    EXPECT_EQ(game.CurrentFrame().Caption(), "win 1 + okay-458");
}

TEST(PracticeDialogs, AnsweredDialogsLeaveTheNextInLine) {
    Game game;
    game.ShowDialog(DialogKind::KeepTrying);
    game.ShowDialog(DialogKind::Okay);
    EXPECT_EQ(game.Click(420, 383, 10), "stray");  // Okay's button, but Keep Trying is on top
    EXPECT_EQ(game.Click(430, 470, 20), "hit Keep Trying");
    EXPECT_EQ(game.ShownDialog(), DialogKind::Okay);
    EXPECT_EQ(game.Click(420, 383, 30), "hit Okay");
    EXPECT_FALSE(game.DialogShowing());
}

// ---------------------------------------------------------------------------------------------
// Scenario text.

TEST(PracticeScenario, ReadsEveryDirective) {
    const Scenario s = ParseScenario(
        "# a long afternoon\r\n"
        "start play-screen\r\n"
        "level 4\n"
        "scripts-to-win 3   # a hard board\n"
        "win-button-delay 900\n"
        "retry-button-delay 0\n"
        "\tcollection-button on\n"
        "task-list on\n"
        "star-mark off\n"
        "level-one-mark off\n"
        "level-one-mark on at 7000\n"
        "dialog okay-490 at 30000 alternative\n"
        "undo both after-script 2\n"
        "lose after-script 5\n"
        "back-arrow-page after-script 6\n");
    EXPECT_EQ(s.start, Screen::PlayScreen);
    EXPECT_EQ(s.level, 4);
    EXPECT_EQ(s.scriptsToWin, 3);
    EXPECT_EQ(s.winButtonDelayMs, 900);
    EXPECT_EQ(s.retryButtonDelayMs, 0);
    EXPECT_TRUE(s.collectionButton);
    EXPECT_TRUE(s.taskList);
    EXPECT_FALSE(s.starMark);
    EXPECT_FALSE(s.levelOneMark);
    ASSERT_EQ(s.events.size(), 5u);
    EXPECT_EQ(s.events[0].kind, EventKind::LevelOneMark);
    EXPECT_TRUE(s.events[0].on);
    EXPECT_EQ(s.events[0].trigger, Trigger::At);
    EXPECT_EQ(s.events[0].when, 7000);
    EXPECT_EQ(s.events[0].line, 11);
    EXPECT_EQ(s.events[1].dialog, DialogKind::Okay490);
    EXPECT_TRUE(s.events[1].alternativeBlue);
    EXPECT_EQ(s.events[1].when, 30000);
    EXPECT_EQ(s.events[2].undo, UndoState::Both);
    EXPECT_EQ(s.events[2].trigger, Trigger::AfterScript);
    EXPECT_EQ(s.events[2].when, 2);
    EXPECT_EQ(s.events[3].kind, EventKind::Lose);
    EXPECT_EQ(s.events[3].when, 5);
    EXPECT_EQ(s.events[4].kind, EventKind::BackArrowPage);
    EXPECT_EQ(s.events[4].trigger, Trigger::AfterScript);
}

TEST(PracticeScenario, BadLinesAreReportedWithTheirLineNumber) {
    struct Case {
        std::string text;
        int line;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"fly away", 1, "unknown directive 'fly'"},
        {"scripts-to-win two", 1, "whole number from 1 to"},
        {"\n# nothing\nscripts-to-win 0", 3, "whole number from 1 to"},
        {"scripts-to-win 99999999999999999999999", 1, "whole number"},
        {"win-button-delay -5", 1, "whole number from 0 to"},
        {"win-button-delay 1500\nwin-button-delay 200", 2, "already given on line 1"},
        {"start somewhere", 1, "unknown screen 'somewhere'"},
        {"start level extra", 1, "unexpected 'extra'"},
        {"start", 1, "incomplete"},
        {"level 2", 1, "levels 1 and 4"},
        {"task-list maybe", 1, "'on' or 'off'"},
        {"task-list on\ntask-list off", 2, "already given"},
        {"task-list on soon", 1, "'at MS' or 'after-script N'"},
        {"dialog okay-459 at 5", 1, "unknown dialog 'okay-459'"},
        {"dialog", 1, "needs a dialog"},
        {"dialog okay at", 1, "time in milliseconds"},
        {"dialog okay after-script 0", 1, "script number"},
        {"dialog play at 5 alternative", 1, "no alternative colour"},
        {"dialog continue at 5 now", 1, "unexpected 'now'"},
        {"undo badge at 100", 1, "'after-script N'"},
        {"undo sideways after-script 1", 1, "badge, warning or both"},
        {"lose", 1, "needs a moment"},
        {"back-arrow-page after-script x", 1, "script number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseScenario(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ScenarioError& e) {
            EXPECT_EQ(e.Line(), c.line);
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

TEST(PracticeScenario, GarbageNeverEscapesAsAnythingButAScenarioError) {
    const std::vector<std::string> pieces = {"dialog",
                                             "undo",
                                             "lose",
                                             "at",
                                             "after-script",
                                             "okay",
                                             "-1",
                                             "0",
                                             "99999999999999999999",
                                             "on",
                                             "off",
                                             "#",
                                             "\n",
                                             "\r\n",
                                             " ",
                                             "\t",
                                             "start",
                                             "level",
                                             "4",
                                             "\xff",
                                             std::string(1, '\0'),
                                             "alternative",
                                             "task-list"};
    std::mt19937 random(7);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        try {
            Game game(ParseScenario(text));
            game.AdvanceTo(1'000'000'000);
            ++accepted;
        } catch (const ScenarioError&) {
        }
    }
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace practice
