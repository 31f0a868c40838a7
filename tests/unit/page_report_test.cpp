// The stuck report's reading of a page: the screens nearest to a picture and each diagnosis,
// from small synthetic pages (a neutral page with only the probe points painted).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "report/page_report.h"
#include "report/stuck_report.h"

namespace tdm::report {
namespace {

constexpr std::int32_t kGrey = static_cast<std::int32_t>(Rgb(128, 128, 128));
constexpr Point kPageAt{24, 24};

PagePicture Page(std::int32_t color = kGrey) { return BlankPicture(Size{848 + 48, 600 + 48}, kPageAt, color); }

const ScreenProbes& Screen(const std::string& name) {
    for (const ScreenProbes& s : KnownScreens())
        if (s.name == name) return s;
    ADD_FAILURE() << "no screen " << name;
    return KnownScreens().front();
}

std::int32_t Shifted(Color c, int r, int g, int b) {
    auto ch = [c](int shift, int by) {
        return static_cast<std::int32_t>(std::clamp(static_cast<int>((c >> shift) & 255) + by, 0, 255));
    };
    return ch(0, r) | ch(8, g) << 8 | ch(16, b) << 16;
}

// Paints the screen's probe points, each colour shifted per channel and the point moved.
void Show(PagePicture& p, const ScreenProbes& s, int r = 0, int g = 0, int b = 0, Point moved = {}) {
    for (const Probe& probe : s.probes)
        p.Set(p.pageAt.x + probe.dx + moved.x, p.pageAt.y + probe.dy + moved.y, Shifted(probe.color, r, g, b));
}

TEST(PageReport, EveryScreenOfThePassesIsKnownWithItsProbesAndTolerance) {
    const auto screens = KnownScreens();
    ASSERT_EQ(screens.size(), 17u);  // 14 dialogs and result screens, the collection, Play, the level
    EXPECT_EQ(Screen("Level collection").probes.size(), 3u);
    EXPECT_EQ(Screen("Level collection").labels, (std::vector<std::string>{"A", "D", "E"}));
    EXPECT_EQ(Screen("Level").tolerance, 5);
    EXPECT_EQ(Screen("You Win! screen").probes.size(), 3u);
    EXPECT_EQ(Screen("\"Okay!\" dialog at 458").tolerance, 7);
    EXPECT_TRUE(Screen("\"Continue Game\" dialog").probes[0].hasAlternative);
    std::vector<std::string> names;
    for (const ScreenProbes& s : screens) names.push_back(s.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two screens of one name";
}

TEST(PageReport, AProbeHoldsExactlyAsAPassJudgesIt) {
    PagePicture p = Page();
    const Probe probe{10, 20, Rgb(100, 100, 100)};
    p.Set(kPageAt.x + 10, kPageAt.y + 20, static_cast<std::int32_t>(Rgb(104, 96, 100)));
    EXPECT_TRUE(ReadProbeOn(p, probe, 5).held);
    p.Set(kPageAt.x + 10, kPageAt.y + 20, static_cast<std::int32_t>(Rgb(105, 100, 100)));
    const ProbeReading r = ReadProbeOn(p, probe, 5);
    EXPECT_FALSE(r.held);  // a channel off by the tolerance misses
    EXPECT_EQ(r.miss, 1);
    EXPECT_EQ(r.seen, static_cast<std::int32_t>(Rgb(105, 100, 100)));
    // The alternative colour is the expected one when it is nearer.
    const Probe two{10, 20, Rgb(0, 0, 0), Rgb(100, 100, 100), true};
    EXPECT_EQ(ReadProbeOn(p, two, 5).expected, Rgb(100, 100, 100));
    // Off the picture there is nothing: -1, read as white like a pass reads it.
    const Probe off{-40, 0, Rgb(255, 255, 255)};
    EXPECT_EQ(ReadProbeOn(p, off, 5).seen, -1);
    EXPECT_TRUE(ReadProbeOn(p, off, 5).held);
}

TEST(PageReport, TheNearestScreensComeByFarMissesThenMissesThenTheSmallestMiss) {
    // The level with its second mark covered: one probe missed, the nearest screen.
    PagePicture p = Page();
    Show(p, Screen("Level"));
    p.Set(kPageAt.x + 144, kPageAt.y + 552, kGrey);
    const auto nearest = NearestScreens(ReadScreens(p));
    ASSERT_EQ(nearest.size(), 3u);
    EXPECT_EQ(nearest[0].screen->name, "Level");
    EXPECT_EQ(nearest[0].missed, 1);
    for (std::size_t i = 1; i < nearest.size(); ++i) {
        const ScreenReading& a = nearest[i - 1];
        const ScreenReading& b = nearest[i];
        EXPECT_TRUE(a.farMissed < b.farMissed || (a.farMissed == b.farMissed && a.missed < b.missed) ||
                    (a.farMissed == b.farMissed && a.missed == b.missed && a.totalMiss <= b.totalMiss));
    }

    // A screen whose three probes miss by a few steps is nearer than one whose two miss by far.
    PagePicture q = Page();
    Show(q, Screen("Level collection"), 9, 9, 9);
    const auto ranked = NearestScreens(ReadScreens(q), 17);
    EXPECT_EQ(ranked[0].screen->name, "Level collection");
    EXPECT_EQ(ranked[0].missed, 3);
    EXPECT_EQ(ranked[0].farMissed, 0);
    EXPECT_GT(ranked[1].farMissed, 0);
}

TEST(PageReport, AWholeScreenGetsNoDiagnosis) {
    PagePicture p = Page();
    Show(p, Screen("Level collection"));
    const auto all = ReadScreens(p);
    EXPECT_EQ(NearestScreens(all)[0].screen->name, "Level collection");
    EXPECT_EQ(NearestScreens(all)[0].missed, 0);
    EXPECT_EQ(Diagnose(p, all).kind, Diagnosis::Kind::None);
    EXPECT_EQ(Diagnose(p, all).text, "");
}

TEST(PageReport, AShiftedPageIsSaidToBeShiftedByItsAmountPerChannel) {
    // +12 on every channel: the level collection's star mark is pinned at 255 in red and green.
    PagePicture p = Page();
    Show(p, Screen("Level collection"), 12, 12, 12);
    const auto all = ReadScreens(p);
    const Diagnosis d = Diagnose(p, all);
    ASSERT_EQ(d.kind, Diagnosis::Kind::Shifted) << d.text;
    EXPECT_EQ(d.shift[0], 12);
    EXPECT_EQ(d.shift[1], 12);
    EXPECT_EQ(d.shift[2], 12);
    EXPECT_EQ(d.screen, "Level collection");
    EXPECT_NE(d.text.find("colours shifted by about +12 +12 +12"), std::string::npos) << d.text;
    EXPECT_NE(d.text.find("a colour profile, HDR or Night light"), std::string::npos);

    // A different amount per channel, down as well as up, on the level.
    PagePicture q = Page();
    Show(q, Screen("Level"), -7, 10, 6);
    const Diagnosis e = Diagnose(q, ReadScreens(q));
    ASSERT_EQ(e.kind, Diagnosis::Kind::Shifted) << e.text;
    EXPECT_NE(e.text.find("-7 +10 +6"), std::string::npos) << e.text;
}

TEST(PageReport, ColoursOffByUnlikeAmountsAreNoShift) {
    PagePicture p = Page();
    Show(p, Screen("Level"));
    // One mark as it should be, the other off by 20 in green only.
    const Probe& i = Screen("Level").probes[1];
    p.Set(kPageAt.x + i.dx, kPageAt.y + i.dy, Shifted(i.color, 0, 20, 0));
    const Diagnosis d = Diagnose(p, ReadScreens(p));
    EXPECT_NE(d.kind, Diagnosis::Kind::Shifted) << d.text;
}

TEST(PageReport, AMovedPageIsSaidToBeMovedWithItsOffset) {
    PagePicture p = Page();
    Show(p, Screen("Level collection"), 0, 0, 0, Point{3, -2});
    const Diagnosis d = Diagnose(p, ReadScreens(p));
    ASSERT_EQ(d.kind, Diagnosis::Kind::Moved) << d.text;
    EXPECT_EQ(d.screen, "Level collection");
    EXPECT_TRUE(d.commonOffset);
    EXPECT_EQ(d.offset, (Point{3, -2}));
    EXPECT_NE(d.text.find("the page looks moved or scaled: check the zoom and the display scaling"), std::string::npos);
    EXPECT_NE(d.text.find("moved by +3 -2"), std::string::npos) << d.text;
}

TEST(PageReport, AScaledPageHasItsColoursAFewPixelsAwayEachByItsOwnOffset) {
    // Scaled by about 1 %: each probe's colour lies further out the further the probe is from
    // the page's top-left corner.
    PagePicture p = Page();
    for (const Probe& probe : Screen("Level collection").probes)
        p.Set(kPageAt.x + probe.dx + probe.dx / 100, kPageAt.y + probe.dy + probe.dy / 100,
              static_cast<std::int32_t>(probe.color));
    const Diagnosis d = Diagnose(p, ReadScreens(p));
    ASSERT_EQ(d.kind, Diagnosis::Kind::Moved) << d.text;
    EXPECT_FALSE(d.commonOffset);
    EXPECT_NE(d.text.find("found a few pixels from its probes"), std::string::npos) << d.text;
}

TEST(PageReport, AForeignPageLooksLikeNoScreen) {
    for (std::int32_t color : {kGrey, static_cast<std::int32_t>(Rgb(255, 255, 255)), 0}) {
        PagePicture p = Page(color);
        const Diagnosis d = Diagnose(p, ReadScreens(p));
        EXPECT_EQ(d.kind, Diagnosis::Kind::Foreign) << ColorText(color) << ": " << d.text;
        EXPECT_NE(d.text.find("this does not look like the game's page"), std::string::npos);
    }
    // Noise of every colour: nothing near any screen either.
    PagePicture n = Page();
    std::mt19937 rng(7);
    for (std::int32_t& c : n.pixels) c = static_cast<std::int32_t>(rng() & 0xFFFFFF);
    EXPECT_EQ(Diagnose(n, ReadScreens(n)).kind, Diagnosis::Kind::Foreign);
}

TEST(PageReport, TheLinesGiveEachProbeItsOffsetExpectedColourToleranceAndSeenColour) {
    PagePicture p = Page();
    Show(p, Screen("Level collection"), 12, 12, 12);
    const auto all = ReadScreens(p);
    const auto lines = ReportLines(NearestScreens(all), Diagnose(p, all));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Nearest screen 1: Level collection, 3 of 3 probes missed");
    EXPECT_EQ(lines[1], "  probe A at 699,47: expected 93,69,214 within 4, seen 105,81,226, missed by 8");
    EXPECT_EQ(lines[2], "  probe D at 266,62: expected 255,250,196 within 4, seen 255,255,208, missed by 8");
    EXPECT_EQ(lines.back().rfind("Diagnosis: colours shifted by about +12 +12 +12", 0), 0u) << lines.back();
    int screens = 0;
    for (const std::string& line : lines) screens += line.rfind("Nearest screen ", 0) == 0;
    EXPECT_EQ(screens, 3);
    // A dialog's probe with two looks gives both.
    bool both = false;
    for (const auto& r : all)
        for (const auto& l : ReportLines({r}, Diagnosis{}))
            both = both || l.find("expected 46,145,216 or 91,160,253 within 6") != std::string::npos;
    EXPECT_TRUE(both);
}

TEST(PageReport, TheMarksRingEveryProbeGreenOrRedAndTheStripTellsTheCondition) {
    PagePicture p = Page();
    Show(p, Screen("Level"));
    p.Set(kPageAt.x + 144, kPageAt.y + 552, kGrey);  // I covered
    p.Set(0, 100, -1);                               // a pixel off every monitor
    const auto all = ReadScreens(p);
    const auto nearest = NearestScreens(all);
    const std::vector<Point> faults{{798, 1}};
    DrawMarks(p, all, nearest, faults, "Not in level   2026-12-13 03:14:07");
    const auto at = [&p](std::int32_t dx, std::int32_t dy) { return p.AtPage(dx, dy); };
    const auto held = static_cast<std::int32_t>(kHeldMark), missed = static_cast<std::int32_t>(kMissedMark);
    // H held: its ring is green, five pixels out; the probe pixel itself is untouched.
    EXPECT_EQ(at(203 + 5, 29), held);
    EXPECT_EQ(at(203, 29 - 5), held);
    EXPECT_EQ(at(203, 29), static_cast<std::int32_t>(Rgb(0, 217, 13)));
    // I missed: red.
    EXPECT_EQ(at(144 - 5, 552), missed);
    // The level collection's A, tested and missed, is marked too.
    EXPECT_EQ(at(699 + 5, 47), missed);
    // The corner at fault is framed.
    EXPECT_EQ(at(798 + 8, 1), static_cast<std::int32_t>(kFaultMark));
    // The strip along the top, with the text in white.
    EXPECT_EQ(p.At(p.size.width - 1, 0), static_cast<std::int32_t>(kStripBack));
    int white = 0;
    for (std::int32_t y = 0; y < kStripHeight; ++y)
        for (std::int32_t x = 0; x < 400; ++x) white += p.At(x, y) == static_cast<std::int32_t>(kStripText);
    EXPECT_GT(white, 200);
    // Nothing is left as -1: off the monitors is grey.
    EXPECT_EQ(p.At(0, 100), static_cast<std::int32_t>(kOffScreen));
    EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), -1), 0);
}

// A page the browser draws at `drawnDpi`, read at `readDpi`: the screen's probe points painted
// where the browser puts them, each a few pixels wide as the page's flat colours are.
PagePicture ScaledPage(const ScreenProbes& s, std::int32_t drawnDpi, std::int32_t readDpi) {
    PagePicture p = BlankPicture(Size{1800, 1300}, kPageAt, kGrey);
    p.pageDpi = readDpi;
    for (const Probe& probe : s.probes) {
        const Point at = p.PagePixel(probe.dx, probe.dy, drawnDpi);
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            for (std::int32_t dx = -1; dx <= 1; ++dx) p.Set(at.x + dx, at.y + dy, static_cast<std::int32_t>(probe.color));
    }
    return p;
}

TEST(PageReport, APageAtItsScaleHoldsAndOneAtAnotherScaleIsToldWithTheFactor) {
    // Read at its own scale, the screen holds: nothing to diagnose, the marks where it is drawn.
    PagePicture same = ScaledPage(Screen("Level collection"), 144, 144);
    const auto all = ReadScreens(same);
    EXPECT_EQ(Diagnose(same, all).kind, Diagnosis::Kind::None);
    DrawMarks(same, all, NearestScreens(all), {}, "Playing");
    const Probe a = Screen("Level collection").probes[0];
    const Point ring = same.PagePixel(a.dx, a.dy);
    EXPECT_EQ(ring, (Point{kPageAt.x + 1049, kPageAt.y + 71}));
    EXPECT_EQ(same.At(ring.x + 5, ring.y), static_cast<std::int32_t>(kHeldMark));

    struct Case {
        std::int32_t drawn, read;
        const char* factor;
    };
    for (const Case c : {Case{77, 96, "0.8"}, Case{144, 96, "1.5"}, Case{96, 144, "0.67"}, Case{120, 96, "1.25"}}) {
        SCOPED_TRACE(testing::Message() << "drawn at " << c.drawn << ", read at " << c.read);
        const PagePicture p = ScaledPage(Screen("Level collection"), c.drawn, c.read);
        const Diagnosis d = Diagnose(p, ReadScreens(p));
        EXPECT_EQ(d.kind, Diagnosis::Kind::Scaled);
        EXPECT_EQ(d.text, std::string("the page looks scaled by about ") + c.factor +
                              ": set the browser's zoom for the game to 100 % (Ctrl+0)");
    }
}

TEST(PageReport, APagePartlyOffTheScreenIsSaidSo) {
    // Half off the right edge with the level collection showing on the part that is left.
    PagePicture p = Page();
    Show(p, Screen("Level collection"));
    for (std::int32_t y = 0; y < p.size.height; ++y)
        for (std::int32_t x = kPageAt.x + 424; x < p.size.width; ++x) p.Set(x, y, -1);
    const Diagnosis d = Diagnose(p, ReadScreens(p));
    EXPECT_EQ(d.kind, Diagnosis::Kind::OffScreen);
    EXPECT_EQ(d.text, "part of the page is off the screen");
}

TEST(PageReport, TheRingPicturesAreTheirPatternAndNothingElse) {
    std::string key;
    EXPECT_TRUE(IsRingPicture("Tandelmir-stuck-20261213-031407.png", kStuckPicturePrefix, &key));
    EXPECT_EQ(key, "20261213-0314071");
    EXPECT_TRUE(IsRingPicture("Tandelmir-stuck-20261213-031407-3.png", kStuckPicturePrefix, &key));
    EXPECT_EQ(key, "20261213-0314073");
    for (const char* other :
         {"Tandelmir-stuck-20261213-031407.png.bak", "Tandelmir-stuck-20261213-031407-1.png",
          "Tandelmir-stuck-20261213-031407-10.png", "Tandelmir-stuck-2026121-031407.png", "Tandelmir-stuck-notes.png",
          "tandelmir-stuck-20261213-031407.png", "Tandelmir-stuck-20261213_031407.png", "Tandelmir-stuck-.png",
          "Tandelmir-page-20261213-031407.png", "Tandelmir.bmp", "Tandelmir.log"})
        EXPECT_FALSE(IsRingPicture(other, kStuckPicturePrefix)) << other;
    EXPECT_TRUE(IsRingPicture("Tandelmir-page-20261213-031407.png", kPagePicturePrefix));
}

}  // namespace
}  // namespace tdm::report
