// When the auto cannot play it shows why: a spell of 60 s without a click while running gives one
// picture of the page with its probes marked and one report in the log; a Snoozy break or a
// result screen's wait is no such spell; the pictures keep to a ring of ten of their own pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "report/page_report.h"
#include "report/stuck_report.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::kChromeTitle;

constexpr Point kOrigin{100, 150};
constexpr std::int64_t kMinute = 60 * 1000;

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The auto before a browser page painted by the test (grey but for what a test paints), breaks
// off unless asked.
struct Stuck : test::Rig {
    explicit Stuck(std::uint8_t frequency = 0, std::uint8_t duration = 0) {
        m.settings.Settings(910) = 95;
        m.settings.Settings(911) = frequency;
        m.settings.Settings(912) = duration;
        page = std::make_shared<test::SpyPage>();
        page->onClick = [this] { ++clicks; };
        browser = test::AddBrowser(sim, kChromeTitle, kOrigin, Size{848, 600}, page);
    }
    // The level collection with every colour shifted per channel.
    void ShowShiftedCollection(int by) {
        for (const Probe& p : report::KnownScreens()[14].probes) {
            auto ch = [&](int shift) { return std::min(255, static_cast<int>((p.color >> shift) & 255) + by); };
            page->canvas.Paint(p.dx, p.dy, Rgb(static_cast<std::uint32_t>(ch(0)), static_cast<std::uint32_t>(ch(8)),
                                               static_cast<std::uint32_t>(ch(16))));
        }
    }
    // The level's two marks: the auto clicks tiles.
    void ShowLevel(bool on) {
        page->canvas.Paint(203, 29, on ? Rgb(0, 217, 13) : test::kNeutral);
        page->canvas.Paint(144, 552, on ? Rgb(103, 75, 74) : test::kNeutral);
    }
    void Start() {
        sim.PostMenu(MenuCommand::Start);
        sim.RunFor(1);
    }
    std::vector<std::string> Pictures(const std::string& prefix = kStuckPicturePrefix) const {
        std::vector<std::string> names;
        for (const auto& [path, bytes] : sim.files.files)
            if (path.rfind(m.settings.AppFolder + prefix, 0) == 0) names.push_back(path.substr(m.settings.AppFolder.size()));
        return names;
    }
    std::string Log() { return Text(sim.files.files[m.settings.AppFolder + "Tandelmir.log"]); }
    const sim::SimPlatform::Png* PictureIn(const std::string& name) {
        return sim.PngOf(sim.files.files[m.settings.AppFolder + name]);
    }

    std::shared_ptr<test::SpyPage> page;
    test::Browser browser;
    int clicks = 0;
};

TEST(StuckReport, ASpellWithoutAClickGivesOnePictureAndOneReportAndAClickEndsIt) {
    Stuck s;
    s.ShowShiftedCollection(12);
    s.Start();
    s.sim.RunFor(kMinute - 500);
    EXPECT_TRUE(s.Pictures().empty()) << "a report before 60 s";
    s.sim.RunFor(5 * kMinute);
    ASSERT_EQ(s.Pictures().size(), 1u);
    EXPECT_EQ(s.clicks, 0);
    const std::string name = s.Pictures()[0];
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Tandelmir-stuck-20261212-\d{6}\.png)"))) << name;

    // The picture: the page and its margin, the probes ringed, the strip on top.
    const sim::SimPlatform::Png* picture = s.PictureIn(name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size, (Size{848 + 2 * kPictureMargin, 600 + 2 * kPictureMargin}));
    const auto at = [&](std::int32_t dx, std::int32_t dy) { return picture->At(kPictureMargin + dx, kPictureMargin + dy); };
    EXPECT_EQ(at(699 + 5, 47), static_cast<std::int32_t>(report::kMissedMark));  // A, shifted: missed
    EXPECT_EQ(at(699, 47), static_cast<std::int32_t>(Rgb(105, 81, 226)));        // the probe itself as seen
    EXPECT_EQ(at(300, 300), static_cast<std::int32_t>(test::kNeutral));
    EXPECT_EQ(picture->At(0, 0), static_cast<std::int32_t>(report::kStripBack));
    // Left of the page lies the browser's frame, as the screen showed it.
    EXPECT_EQ(at(-4, 300), static_cast<std::int32_t>(Rgb(60, 60, 60)));

    const std::string log = s.Log();
    EXPECT_EQ(Count(log, "Stuck: "), 1);
    EXPECT_NE(log.find("Stuck: no click for 60 s while running, status \"Not in level\"; picture " + name),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Nearest screen 1: Level collection, 3 of 3 probes missed"), std::string::npos);
    EXPECT_NE(log.find("probe A at 699,47: expected 93,69,214 within 4, seen 105,81,226, missed by 8"),
              std::string::npos);
    EXPECT_NE(log.find("Diagnosis: colours shifted by about +12 +12 +12"), std::string::npos);
    EXPECT_EQ(Count(log, "Nearest screen "), 3);

    // The level shows: the auto clicks, and the spell is over. Gone again: a new spell, a new report.
    s.ShowLevel(true);
    s.sim.RunFor(10 * 1000);
    EXPECT_GT(s.clicks, 0);
    s.ShowLevel(false);
    s.sim.RunFor(kMinute / 2);
    EXPECT_EQ(s.Pictures().size(), 1u);
    s.sim.RunFor(kMinute);
    EXPECT_EQ(s.Pictures().size(), 2u);
    EXPECT_EQ(Count(s.Log(), "Stuck: "), 2);
    // A Pause and a Start begin a spell afresh.
    s.sim.PostMenu(MenuCommand::Start);
    s.sim.RunFor(3 * kMinute);
    s.Start();
    s.sim.RunFor(kMinute - 500);
    EXPECT_EQ(s.Pictures().size(), 2u);
    s.sim.RunFor(kMinute);
    EXPECT_EQ(s.Pictures().size(), 3u);
}

TEST(StuckReport, ABreakOrAResultScreensWaitIsNoSpell) {
    // Breaks of over a minute with a second of play between them, before a page that never plays.
    Stuck s(1, 40);
    s.Start();
    s.sim.RunFor(30 * kMinute);
    EXPECT_GT(s.m.log.breaks, 5);
    EXPECT_TRUE(s.Pictures().empty());
    EXPECT_EQ(Count(s.Log(), "Stuck: "), 0);

    // The win screen whose Back button shows only after ten minutes: "You Win!" all along.
    test::Table t(test::Table::Scenario("start win\nwin-button-delay 600000\n"));
    t.Start();
    t.sim.RunFor(9 * kMinute);
    EXPECT_EQ(t.Status(), "You Win!");
    t.sim.RunFor(2 * kMinute);
    const std::string log = Text(t.sim.files.files[t.m.settings.AppFolder + "Tandelmir.log"]);
    EXPECT_EQ(Count(log, "Stuck: "), 0) << log;
    EXPECT_TRUE(t.sim.pngs.empty());
}

// Pictures named for a later time (a clock set back since, or files made for the next seconds)
// are not newer than the one just written: the ring keeps the pictures written last.
TEST(StuckReport, TheRingKeepsThePicturesWrittenLastWhateverTheClockSays) {
    Stuck s;
    const std::string folder = s.m.settings.AppFolder;
    for (int i = 0; i < 12; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Tandelmir-stuck-20271231-2359%02d.png", i);
        s.sim.files.files[folder + name] = {'o', 'l', 'd'};
    }
    s.Start();
    s.sim.RunFor(kMinute + 1000);
    const std::vector<std::string> ring = s.Pictures();
    ASSERT_EQ(ring.size(), 10u);
    // The one just written stays; the three written first go.
    EXPECT_EQ(std::count_if(ring.begin(), ring.end(), [](const std::string& n) { return n.find("20261212") != n.npos; }), 1);
    EXPECT_EQ(s.sim.files.files.count(folder + "Tandelmir-stuck-20271231-235902.png"), 0u);
    EXPECT_EQ(s.sim.files.files.count(folder + "Tandelmir-stuck-20271231-235903.png"), 1u);
}

TEST(StuckReport, TheRingKeepsTenOfItsPatternAndDeletesNothingElse) {
    Stuck s;
    const std::string folder = s.m.settings.AppFolder;
    const std::vector<std::uint8_t> old{'o', 'l', 'd'};
    for (int i = 0; i < 12; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Tandelmir-stuck-20261211-0300%02d.png", i);
        s.sim.files.files[folder + name] = old;
    }
    s.sim.files.files[folder + "Tandelmir-stuck-20261211-030000-2.png"] = old;  // the same second, later
    const std::vector<std::string> others{"Tandelmir-stuck-20261210-000000.png.bak",
                                          "Tandelmir-stuck-notes.txt",
                                          "Tandelmir-stuck-20261210-000000-10.png",
                                          "Tandelmir-page-20261210-000000.png",
                                          "Tandelmir.bmp",
                                          "sub\\Tandelmir-stuck-20261210-000000.png"};
    for (const std::string& other : others) s.sim.files.files[folder + other] = old;

    s.Start();
    s.sim.RunFor(kMinute + 1000);
    const std::vector<std::string> ring = s.Pictures();
    std::vector<std::string> kept;
    for (const std::string& name : ring)
        if (IsRingPicture(name, kStuckPicturePrefix)) kept.push_back(name);
    ASSERT_EQ(kept.size(), 10u);
    // The newest stay: this report's and the nine latest before it; the oldest four went.
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](const std::string& n) { return n.find("20261212") != n.npos; }));
    for (const char* gone : {"Tandelmir-stuck-20261211-030000.png", "Tandelmir-stuck-20261211-030000-2.png",
                             "Tandelmir-stuck-20261211-030001.png", "Tandelmir-stuck-20261211-030002.png"})
        EXPECT_EQ(s.sim.files.files.count(folder + gone), 0u) << gone;
    EXPECT_EQ(s.sim.files.files.count(folder + "Tandelmir-stuck-20261211-030003.png"), 1u);
    for (const std::string& other : others) {
        ASSERT_EQ(s.sim.files.files.count(folder + other), 1u) << other;
        EXPECT_EQ(s.sim.files.files[folder + other], old) << other;
    }
    EXPECT_EQ(s.sim.files.removeCount, 4);
}

TEST(StuckReport, ANameAlreadyTakenIsNotOverwritten) {
    // The same run twice: the first tells the name the report takes.
    std::string name;
    {
        Stuck first;
        first.Start();
        first.sim.RunFor(kMinute + 1000);
        ASSERT_EQ(first.Pictures().size(), 1u);
        name = first.Pictures()[0];
    }
    Stuck s;
    const std::vector<std::uint8_t> mine{'m', 'i', 'n', 'e'};
    s.sim.files.files[s.m.settings.AppFolder + name] = mine;
    s.Start();
    s.sim.RunFor(kMinute + 1000);
    EXPECT_EQ(s.sim.files.files[s.m.settings.AppFolder + name], mine);
    const std::string second = name.substr(0, name.size() - 4) + "-2.png";
    ASSERT_EQ(s.sim.files.files.count(s.m.settings.AppFolder + second), 1u) << s.Log();
    EXPECT_NE(s.PictureIn(second), nullptr);
    EXPECT_NE(s.Log().find("picture " + second), std::string::npos);

    // Where no picture can be written, the report still reaches the log and nothing is replaced.
    Stuck full;
    full.sim.files.diskFull = true;
    full.Start();
    full.sim.RunFor(kMinute + 1000);
    EXPECT_TRUE(full.Pictures().empty());
}

TEST(StuckReport, WithoutAPageTheLogLinesAlone) {
    test::Rig r;
    r.m.settings.Settings(911) = 0;
    r.sim.PostMenu(MenuCommand::Start);
    r.sim.RunFor(kMinute + 1000);
    const std::string log = Text(r.sim.files.files[r.m.settings.AppFolder + "Tandelmir.log"]);
    EXPECT_NE(log.find("Stuck: no click for 60 s while running, status \"Game not found\"; no page to picture"),
              std::string::npos)
        << log;
    EXPECT_TRUE(r.sim.pngs.empty());
}

TEST(StuckReport, ACoveredCornerIsFramedOnThePicture) {
    Stuck s;
    s.ShowLevel(true);
    sim::WindowDesc note;
    note.title = "note";
    note.rect = Rect{kOrigin.x + 790, kOrigin.y + 590, kOrigin.x + 805, kOrigin.y + 605};
    note.content = std::make_shared<sim::SolidContent>(Rgb(255, 255, 0));
    s.sim.AddWindow(note);
    s.Start();
    s.sim.RunFor(kMinute + 1000);
    EXPECT_EQ(s.Status(), kCornerHiddenText);
    ASSERT_EQ(s.Pictures().size(), 1u);
    const sim::SimPlatform::Png* picture = s.PictureIn(s.Pictures()[0]);
    ASSERT_NE(picture, nullptr);
    // The hidden corner (798, 598) framed; the note itself shows on the picture.
    EXPECT_EQ(picture->At(kPictureMargin + 798 + 8, kPictureMargin + 598), static_cast<std::int32_t>(report::kFaultMark));
    EXPECT_EQ(picture->At(kPictureMargin + 798, kPictureMargin + 598), static_cast<std::int32_t>(Rgb(255, 255, 0)));
    // The level's marks held: green; nothing to diagnose in the colours.
    EXPECT_EQ(picture->At(kPictureMargin + 203 + 5, kPictureMargin + 29), static_cast<std::int32_t>(report::kHeldMark));
    const std::string log = s.Log();
    EXPECT_NE(log.find("At fault (Corner hidden): 798,598"), std::string::npos) << log;
    EXPECT_NE(log.find("Nearest screen 1: Level, 0 of 2 probes missed"), std::string::npos);
    EXPECT_EQ(log.find("Diagnosis:"), std::string::npos);
}

TEST(StuckReport, OptionsPictureWritesThePagePictureWithTheShowingScreenGreen) {
    test::Table t(test::Table::Scenario("start level-collection\n"));
    t.sim.PostMenu(MenuCommand::Picture);
    t.sim.RunFor(5000);
    ASSERT_EQ(t.sim.pngs.size(), 1u);
    std::string name;
    for (const auto& [path, bytes] : t.sim.files.files)
        if (path.find(kPagePicturePrefix) != std::string::npos) name = path.substr(t.m.settings.AppFolder.size());
    ASSERT_FALSE(name.empty());
    const auto& png = t.sim.pngs[0];
    for (const Probe& p : report::KnownScreens()[14].probes)  // the level collection
        EXPECT_EQ(png.At(kPictureMargin + p.dx + 5, kPictureMargin + p.dy), static_cast<std::int32_t>(report::kHeldMark))
            << p.dx << "," << p.dy;
    const std::string log = Text(t.sim.files.files[t.m.settings.AppFolder + "Tandelmir.log"]);
    EXPECT_NE(log.find("Picture asked, status "), std::string::npos) << log;
    EXPECT_NE(log.find("Nearest screen 1: Level collection, 0 of 3 probes missed"), std::string::npos) << log;
    ASSERT_EQ(t.sim.messageBoxes.size(), 1u);
    EXPECT_NE(t.sim.messageBoxes[0].text.find(name), std::string::npos) << t.sim.messageBoxes[0].text;
    EXPECT_EQ(t.Summary().clicks, 0);
}

}  // namespace
}  // namespace tdm
