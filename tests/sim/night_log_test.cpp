// The record of a night: what a user reads in the morning.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "testkit.h"

namespace tdm {
namespace {

using test::Table;

std::vector<std::string> Lines(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string text(bytes.begin(), bytes.end());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CRLF: " << text.substr(at);
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// An hour: wins, a loss, dialogs, a covered corner, breaks and two Pauses (one by Ctrl).
struct Night : Table {
    Night()
        : Table(practice::ParseScenario("scripts-to-win 1\nlose after-script 4\ndialog okay-458 at 400000\n"
                                        "dialog continue at 1500000\n")) {
        m.settings.Settings(911) = 60;  // a break every 3.5 to 10.5 minutes
        m.settings.Settings(912) = 20;  // of 18 to 54 seconds
    }
    void PlayTheHour() {
        Start();
        sim.RunFor(10 * 60 * 1000);
        // A window over the lower right corner for a minute.
        sim::WindowDesc note;
        note.title = "note";
        note.rect = Rect{100 + 790, 150 + 590, 100 + 805, 150 + 605};
        note.content = std::make_shared<sim::SolidContent>(Rgb(255, 255, 0));
        const WindowHandle noteWindow = sim.AddWindow(note);
        sim.RunFor(60 * 1000);
        sim.CloseWindow(noteWindow);
        sim.RunFor(14 * 60 * 1000);
        Pause();
        sim.RunFor(5 * 60 * 1000);
        Start();
        sim.RunFor(25 * 60 * 1000);
        sim.SetCtrl(true);
        sim.RunFor(200);
        sim.SetCtrl(false);
        sim.RunFor(5 * 60 * 1000 - 200);
        sim.PostMenu(MenuCommand::Quit);
        sim.RunFor(1);
    }
    std::vector<std::string> Log() { return Lines(sim.files.files[LogPath()]); }
    std::string LogPath() const { return m.settings.AppFolder + "Tandelmir.log"; }
    // Another program holds Tandelmir.log without sharing, from `from` to `to` after the Start.
    void HoldLog(std::int64_t from, std::int64_t to) {
        sim.At(begin + from, [this] { sim.files.lockedFiles.insert(LogPath()); });
        sim.At(begin + to, [this] { sim.files.lockedFiles.erase(LogPath()); });
    }
    // A notification over the page's top left corner for 300 ms of every 600 ms.
    void Flicker(std::int64_t from, std::int64_t to) {
        for (std::int64_t at = from; at < to; at += 600) {
            sim.At(begin + at, [this] {
                sim::WindowDesc note;
                note.title = "note";
                note.rect = Rect{90, 140, 110, 160};
                note.content = std::make_shared<sim::SolidContent>(Rgb(255, 255, 0));
                const WindowHandle w = sim.AddWindow(note);
                sim.At(sim.Now() + 300, [this, w] { sim.CloseWindow(w); });
            });
        }
    }
    const std::int64_t begin = sim.Now();
};

std::string Text(const std::string& line) { return line.substr(20); }
std::string Clock(const std::string& line) { return line.substr(11, 8); }

TEST(NightLog, AnHourOfPlayGivesOneLinePerEventAndASummaryAtEveryPauseAndAtQuit) {
    Night night;
    night.PlayTheHour();
    ASSERT_TRUE(night.sim.Ended());
    const std::vector<std::string> log = night.Log();
    const practice::Summary game = night.Summary();
    ASSERT_GT(game.levelsWon, 5);
    ASSERT_EQ(game.levelsLost, 1);
    ASSERT_EQ(game.dialogsAnswered, 2);

    const std::regex stamped(R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) (.*))");
    std::vector<std::string> frame;  // every line but the wins, losses, dialogs and breaks
    int won = 0, lost = 0, breaks = 0;
    std::vector<std::string> dialogs;
    std::string last;
    for (const std::string& line : log) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(line, parts, stamped)) << line;
        EXPECT_GE(parts[1].str(), last) << "local time, in order";
        last = parts[1].str();
        const std::string text = parts[2].str();
        if (text == "Level won") {
            ++won;
        } else if (text == "Level lost") {
            ++lost;
        } else if (text.rfind("Dialog answered: ", 0) == 0) {
            dialogs.push_back(text.substr(17));
        } else if (std::regex_match(text, std::regex(R"(Snoozy break of \d+:\d\d)"))) {
            ++breaks;
        } else {
            frame.push_back(text);
        }
    }
    EXPECT_EQ(log.front().substr(0, 20), "2026-12-12 01:00:00 ");
    EXPECT_EQ(won, game.levelsWon);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Okay!", "Continue"}));
    EXPECT_GE(breaks, 3);

    const NightLog& n = night.m.log;
    const auto summary = [&](const std::string& played, int w, int l, int d, int b) {
        return "Summary: played " + played + ", levels won " + std::to_string(w) + ", lost " + std::to_string(l) +
               ", dialogs answered " + std::to_string(d) + ", breaks " + std::to_string(b);
    };
    ASSERT_EQ(frame.size(), 11u) << ::testing::PrintToString(frame);
    EXPECT_EQ(frame[0], "Tandelmir started, level 1, Speed 95");
    EXPECT_EQ(frame[1], "Start at run clock 0:00");
    EXPECT_EQ(frame[2], "Not playing: Corner hidden");
    EXPECT_EQ(frame[3], "Playing again");
    EXPECT_EQ(frame[4], "Pause at run clock 25:00");
    EXPECT_EQ(frame[5].rfind("Summary: played 25:00, levels won ", 0), 0u);
    EXPECT_EQ(frame[6], "Start at run clock 25:00");
    EXPECT_EQ(frame[7], "Pause at run clock 50:00");
    EXPECT_EQ(frame[8].rfind("Summary: played 50:00, ", 0), 0u);
    EXPECT_EQ(frame[9], "Quit");
    EXPECT_EQ(frame[10], summary("50:00", n.levelsWon, n.levelsLost, n.dialogsAnswered, n.breaks));
    EXPECT_EQ(n.levelsWon, won);
    EXPECT_EQ(n.breaks, breaks);
    EXPECT_EQ(night.sim.files.opens[night.LogPath()], static_cast<int>(log.size())) << "one open of the file a line";
}

TEST(NightLog, PastOneMebibyteItRollsOverKeepingOneOldFile) {
    Table t(practice::ParseScenario("scripts-to-win 1\n"));
    auto& files = t.sim.files.files;
    const std::string log = t.m.settings.AppFolder + "Tandelmir.log";
    files[log + ".1"] = {'o', 'l', 'd'};
    files[log] = std::vector<std::uint8_t>((1 << 20) - 30, 'x');
    t.Start();  // "... Start at run clock 0:00\r\n" is 45 bytes: it does not fit
    ASSERT_EQ(files[log + ".1"].size(), static_cast<std::size_t>((1 << 20) - 30));
    const auto lines = Lines(files[log]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(20), "Start at run clock 0:00");
    t.sim.RunFor(10 * 60 * 1000);
    EXPECT_LE(files[log].size(), static_cast<std::size_t>(1 << 20));
    EXPECT_GT(t.Summary().levelsWon, 3);
}

TEST(NightLog, ALogThatCannotBeWrittenChangesNothingElse) {
    std::vector<sim::ClickRecord> clicks[2];
    std::string status[2];
    for (int unwritable = 0; unwritable < 2; ++unwritable) {
        Night night;
        const std::string log = night.m.settings.AppFolder + "Tandelmir.log";
        const auto before = night.sim.files.files[log];  // the start-up line
        if (unwritable) night.sim.files.lockedFiles.insert(log);
        night.PlayTheHour();
        clicks[unwritable] = night.sim.clicks;
        status[unwritable] = night.Status();
        EXPECT_EQ(night.sim.files.files[log] == before, unwritable == 1);
    }
    ASSERT_GT(clicks[0].size(), 1000u);
    ASSERT_EQ(clicks[0].size(), clicks[1].size());
    for (std::size_t i = 0; i < clicks[0].size(); ++i) {
        ASSERT_EQ(clicks[0][i].timeMs, clicks[1][i].timeMs) << i;
        ASSERT_EQ(clicks[0][i].point, clicks[1][i].point) << i;
    }
    EXPECT_EQ(status[0], status[1]);
}

// A roll-over that cannot rename (a viewer holds Tandelmir.log.1) loses no line: the log grows
// on, past 4 MiB one line says that lines wait, and the next line after the viewer lets go rolls.
TEST(NightLog, ARollOverRefusedByAHeldOldFileKeepsEveryLine) {
    Table t(practice::ParseScenario("scripts-to-win 1\n"));
    auto& files = t.sim.files.files;
    const std::string log = t.m.settings.AppFolder + "Tandelmir.log";
    const std::vector<std::uint8_t> old{'o', 'l', 'd'};
    files[log + ".1"] = old;
    files[log] = std::vector<std::uint8_t>((1 << 20) - 30, 'x');
    t.sim.files.lockedFiles.insert(log + ".1");
    t.Start();  // 45 bytes: past 1 MiB, and the old file cannot be replaced
    EXPECT_EQ(files[log + ".1"], old);
    ASSERT_EQ(files[log].size(), static_cast<std::size_t>((1 << 20) + 15));
    EXPECT_EQ(Text(Lines({files[log].end() - 45, files[log].end()})[0]), "Start at run clock 0:00");
    t.sim.RunFor(2 * 60 * 1000);
    const auto grown = Lines({files[log].begin() + (1 << 20) - 30, files[log].end()});
    ASSERT_GT(grown.size(), 3u);
    EXPECT_EQ(Text(grown[1]), "Level won");

    // Four MiB reached: one line says so, and nothing more goes into the file.
    files[log] = std::vector<std::uint8_t>((4 << 20) - 10, 'x');
    const int wonBefore = t.m.log.levelsWon;
    t.sim.RunFor(2 * 60 * 1000);
    const std::size_t full = files[log].size();
    const auto said = Lines({files[log].begin() + (4 << 20) - 10, files[log].end()});
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(Text(said[0]),
              "Tandelmir.log is full and Tandelmir.log.1 cannot be replaced: lines wait in memory, the oldest "
              "dropped past 1000");
    const int wonFull = t.m.log.levelsWon;
    t.sim.RunFor(2 * 60 * 1000);
    EXPECT_EQ(files[log].size(), full);
    ASSERT_GT(t.m.log.levelsWon, wonFull);

    // The viewer lets go: the next line rolls, and what waited comes first.
    t.sim.files.lockedFiles.clear();
    t.Pause();
    EXPECT_EQ(files[log + ".1"].size(), full);
    const auto fresh = Lines(files[log]);
    const int late = t.m.log.levelsWon - wonBefore;  // every win since the file was full
    ASSERT_EQ(fresh.size(), static_cast<std::size_t>(late + 3));
    EXPECT_EQ(Text(fresh[0]), std::to_string(late) + " lines written late, held since " + Clock(fresh[1]));
    for (int i = 1; i <= late; ++i) EXPECT_LE(Clock(fresh[i]), Clock(fresh[0])) << fresh[i];
    EXPECT_EQ(Text(fresh[late]), "Level won");
    EXPECT_EQ(Text(fresh[late + 1]), "Pause at run clock 6:00");
    EXPECT_EQ(Text(fresh[late + 2]).rfind("Summary: played 6:00, levels won " + std::to_string(t.m.log.levelsWon), 0),
              0u);
}

// The same night twice, once with Tandelmir.log held by another program for a while: the held
// night's log is the free night's, every line in its place, with one line that says what was
// late and, past 1000 lines, without the oldest of them.
struct HeldCase {
    const char* name;
    std::int64_t holdFrom, holdTo;  // after the Start
    bool flicker;                   // a notification over a corner, on and off all the while
};

TEST(NightLog, LinesThatCannotBeWrittenWaitAndComeLateInTheirPlace) {
    for (const HeldCase& c : {HeldCase{"three minutes over a covered corner", 9 * 60000, 12 * 60000, false},
                              HeldCase{"27 minutes over a Pause, more lines than are kept", 30000, 27 * 60000, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> logs[2];
        for (int held = 0; held < 2; ++held) {
            Night night;
            if (c.flicker) night.Flicker(60000, 9 * 60000);
            if (held) night.HoldLog(c.holdFrom, c.holdTo);
            night.PlayTheHour();
            logs[held] = night.Log();
            const NightLog& n = night.m.log;
            EXPECT_EQ(n.levelsWon, night.Summary().levelsWon);
            EXPECT_EQ(n.dialogsAnswered, night.Summary().dialogsAnswered);
        }
        const std::vector<std::string>& free = logs[0];
        std::vector<std::string> held = logs[1];
        // The summary at Quit is the same, counts and all.
        EXPECT_EQ(Text(free.back()), Text(held.back()));

        const std::regex late(
            R"((\d+) lines? written late, held since (\d\d:\d\d:\d\d)(, (\d+) lines? lost before them)?)");
        std::size_t at = held.size();
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (std::regex_match(Text(held[i]), late)) {
                ASSERT_EQ(at, held.size()) << "a second gap: " << held[i];
                at = i;
            }
        }
        ASSERT_LT(at, held.size()) << "no line says what came late";
        const std::string lateText = Text(held[at]);
        std::smatch parts;
        std::regex_match(lateText, parts, late);
        const std::size_t kept = std::stoul(parts[1].str());
        const std::size_t lost = parts[4].matched ? std::stoul(parts[4].str()) : 0;
        const std::string notice = held[at];
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
        ASSERT_EQ(held.size() + lost, free.size());
        // Every line before the gap, then the kept ones, then every line after: as the free night has them.
        std::vector<std::string> expected(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(at));
        expected.insert(expected.end(), free.begin() + static_cast<std::ptrdiff_t>(at + lost), free.end());
        EXPECT_EQ(held, expected);
        // What waited is exactly what came in the hold, and the late line came with the first line after it.
        const std::string to = c.flicker ? "01:27:00" : "01:12:00";
        const auto inHold = [&](const std::string& line) {
            const std::string clock = Clock(line);
            return clock >= (c.flicker ? "01:00:30" : "01:09:00") && clock < to;
        };
        EXPECT_TRUE(inHold(free[at])) << free[at];
        EXPECT_FALSE(inHold(free[at - 1])) << free[at - 1];
        EXPECT_TRUE(inHold(free[at + lost + kept - 1]));
        EXPECT_FALSE(inHold(free[at + lost + kept]));
        EXPECT_EQ(notice.substr(0, 19), free[at + lost + kept].substr(0, 19));
        EXPECT_EQ(parts[2].str(), Clock(free[at]));
        if (c.flicker) {
            EXPECT_EQ(kept, 1000u);
            EXPECT_GT(lost, 0u);
            EXPECT_EQ(Text(free[at + lost + kept]), "Start at run clock 25:00");
        } else {
            EXPECT_EQ(lost, 0u);
            EXPECT_GE(kept, 5u);
            EXPECT_FALSE(parts[4].matched);
        }
    }
}

// The practice page, with a click or a capture that goes astray when a test says so.
class Astray final : public sim::Content {
public:
    explicit Astray(std::shared_ptr<sim::PracticeContent> practice) : game(std::move(practice)) {}
    std::shared_ptr<const sim::Picture> Snapshot(std::int64_t now) override {
        return blank ? grey.Snapshot(now) : game->Snapshot(now);
    }
    void Click(Point at, std::int64_t now) override {
        if (dropOnce && dropOnce()) {
            dropOnce = nullptr;  // the page was busy: the click did nothing
            return;
        }
        game->Click(at, now);
        if (afterClick) afterClick();
    }
    std::shared_ptr<sim::PracticeContent> game;
    sim::SolidContent grey{Rgb(128, 128, 128)};
    bool blank = false;
    std::function<bool()> dropOnce;
    std::function<void()> afterClick;
};

std::shared_ptr<Astray> Astray_(Table& t) {
    auto page = std::make_shared<Astray>(t.game);
    t.sim.Window(t.browser.page)->desc.content = page;
    return page;
}

// "Two levels won, a Pause right after the second Back click": the summary counts both.
TEST(NightLog, APauseInTheWaitAfterABackClickFindsTheWinWritten) {
    Night night;
    auto page = Astray_(night);
    page->afterClick = [&] {
        if (night.game->game.Log().back().verdict == "hit Back" && night.Summary().levelsWon == 2) {
            night.sim.PostMenu(MenuCommand::Start);
        }
    };
    night.Start();
    night.sim.RunFor(10 * 60 * 1000);
    ASSERT_TRUE(IsStopped(night.m));
    const auto log = night.Log();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(Text(log[log.size() - 3]), "Level won");
    EXPECT_EQ(Text(log[log.size() - 2]).rfind("Pause at run clock", 0), 0u);
    EXPECT_EQ(Text(log.back()).rfind("Summary: played", 0), 0u);
    EXPECT_NE(Text(log.back()).find(", levels won 2, "), std::string::npos) << log.back();
}

// A result screen or a dialog whose first click did not take is answered again, and counted once.
struct NotTakenCase {
    const char* scenario;
    practice::Screen screen;  // the click is lost on this screen, or on any dialog
    const char* hit;          // the game's word for a click that took
    const char* line;
    int NightLog::*count;
};

TEST(NightLog, AClickThatDidNotTakeAndIsMadeAgainCountsOnce) {
    for (const NotTakenCase& c : {
             NotTakenCase{"scripts-to-win 1\n", practice::Screen::Win, "hit Back", "Level won", &NightLog::levelsWon},
             NotTakenCase{"scripts-to-win 2\nlose after-script 1\n", practice::Screen::Loss, "hit Retry", "Level lost",
                          &NightLog::levelsLost},
             NotTakenCase{"scripts-to-win 1\ndialog okay-458 at 3000\n", practice::Screen::LevelCollection,
                          "hit Okay! (458)", "Dialog answered: Okay!", &NightLog::dialogsAnswered},
         }) {
        SCOPED_TRACE(c.line);
        Table t(practice::ParseScenario(c.scenario));
        auto page = Astray_(t);
        const bool dialog = c.count == &NightLog::dialogsAnswered;
        page->dropOnce = [&] {
            return dialog ? t.game->game.DialogShowing() : t.game->game.CurrentScreen() == c.screen;
        };
        t.Start();
        t.sim.RunFor(3 * 60 * 1000);
        ASSERT_FALSE(page->dropOnce) << "no click was lost";
        int hits = 0;
        for (const auto& entry : t.game->game.Log()) hits += entry.verdict == c.hit;
        ASSERT_GE(hits, 1);
        int lines = 0;
        for (const std::string& line : Lines(t.sim.files.files[t.m.settings.AppFolder + "Tandelmir.log"])) {
            lines += Text(line) == c.line;
        }
        EXPECT_EQ(lines, hits);
        EXPECT_EQ(t.m.log.*c.count, hits);
        EXPECT_EQ(t.m.log.levelsLost, t.Summary().levelsLost);
        EXPECT_EQ(t.m.log.dialogsAnswered, t.Summary().dialogsAnswered);
    }
}

// A condition is a night's event when it lasts: one tick of it (a display being rebuilt) is not.
// 'F' a tick whose screen copy fails, 'B' a tick that sees a blank page ("Not in level").
struct ConditionCase {
    const char* ticks;
    std::vector<std::string> lines;
};

TEST(NightLog, AConditionIsWrittenOnlyWhenItHoldsOnTwoTicksInARow) {
    const std::string unreadable = "Not playing: Screen not readable", notInLevel = "Not playing: Not in level";
    for (const ConditionCase& c : {
             ConditionCase{"F", {}},
             ConditionCase{"FB", {}},
             ConditionCase{"FF", {unreadable, "Playing again"}},
             ConditionCase{"FFFFF", {unreadable, "Playing again"}},
             // Two texts that take turns: the first that comes back, once.
             ConditionCase{"FBFBFBFBFB", {unreadable, "Playing again"}},
             ConditionCase{"BBBFFBB", {notInLevel, unreadable, notInLevel, "Playing again"}},
             ConditionCase{"BBBFB", {notInLevel, "Playing again"}},
         }) {
        SCOPED_TRACE(c.ticks);
        Table t(practice::ParseScenario("scripts-to-win 1\n"));
        auto page = Astray_(t);
        std::size_t capture = 0;
        const std::string ticks = c.ticks;
        std::vector<std::string> shown;
        t.sim.onCapture = [&] {
            const char kind = capture < ticks.size() ? ticks[capture] : '.';
            t.sim.captureFails = kind == 'F';
            page->blank = kind == 'B';
            ++capture;
        };
        t.Start();
        t.sim.RunFor(100);  // the first tick
        EXPECT_EQ(t.Status(), ticks[0] == 'F' ? "Screen not readable" : "Not in level") << "at once on the line";
        t.sim.RunFor(60 * 1000);
        ASSERT_GT(t.Summary().levelsWon, 0);
        std::vector<std::string> lines;
        for (const std::string& line : Lines(t.sim.files.files[t.m.settings.AppFolder + "Tandelmir.log"])) {
            const std::string text = Text(line);
            if (text.rfind("Not playing", 0) == 0 || text == "Playing again") lines.push_back(text);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// A logoff or shutdown ends the program as Quit does: the record ends with Quit and the summary.
TEST(NightLog, TheEndOfTheSessionWritesQuitAndTheSummary) {
    Night night;
    night.Start();
    night.sim.RunFor(10 * 60 * 1000);
    ASSERT_GT(night.Summary().levelsWon, 0);
    night.sim.EndSession();
    night.sim.RunFor(1);
    EXPECT_TRUE(night.sim.Ended());
    const std::vector<std::string> log = night.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(Text(log[log.size() - 2]), "Quit");
    EXPECT_EQ(Text(log.back()).rfind("Summary: played 10:0", 0), 0u) << log.back();
    EXPECT_NE(Text(log.back()).find("levels won " + std::to_string(night.Summary().levelsWon) + ","), std::string::npos);
}

// The log held by another program from the middle of the night to past its end: the lines that
// waited, Quit and the summary among them, go in after a short wait if it is let go by then, or
// else wait beside the log and go in, under the "written late" line, at the next start.
TEST(NightLog, LinesStillHeldAtTheEndAreNotLost) {
    for (const bool freedInTheEndsWait : {true, false}) {
        SCOPED_TRACE(freedInTheEndsWait ? "let go during the end's wait" : "held past the end");
        Night night;
        night.HoldLog(30 * 60000, 100 * 3600000);
        const std::string sidePath = night.m.settings.AppFolder + "Tandelmir.log.held";
        night.sim.onTimeAdvance = [&](std::int64_t) {
            const auto& held = night.m.log.held;
            if (freedInTheEndsWait && !held.empty() && held.back().find(" Summary: ") != std::string::npos)
                night.sim.files.lockedFiles.clear();
        };
        night.PlayTheHour();
        ASSERT_TRUE(night.sim.Ended());
        const int wins = night.m.log.levelsWon;
        ASSERT_GT(wins, 10);
        if (freedInTheEndsWait) {
            const std::vector<std::string> log = night.Log();
            EXPECT_EQ(Text(log[log.size() - 2]), "Quit");
            EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return Text(l) == "Level won"; }), wins);
            EXPECT_EQ(night.sim.files.files.count(sidePath), 0u) << "no file left beside the log";
            continue;
        }
        ASSERT_EQ(night.sim.files.files.count(sidePath), 1u);
        const std::vector<std::string> kept = Lines(night.sim.files.files[sidePath]);
        ASSERT_GE(kept.size(), 2u);
        EXPECT_EQ(Text(kept[kept.size() - 2]), "Quit");
        EXPECT_EQ(Text(kept.back()).rfind("Summary: ", 0), 0u);

        // The next start, with the log still held: the lines stay beside it; let go: they go in.
        test::Rig next({1280, 1024}, false);
        next.sim.files = night.sim.files;
        next.sim.localStart = LocalTime{2026, 12, 12, 9, 0, 0};
        next.m.OnLoad();
        next.m.OnActivate();
        EXPECT_EQ(next.sim.files.files.count(sidePath), 1u);
        next.sim.files.lockedFiles.clear();
        next.m.OnMenu(MenuCommand::Start);
        const std::vector<std::string> log = Lines(next.sim.files.files[night.LogPath()]);
        const auto late = std::find_if(log.begin(), log.end(), [](const std::string& l) {
            return Text(l).find("written late, held since") != std::string::npos;
        });
        ASSERT_NE(late, log.end());
        // The kept lines, and this start's first line, which waited with them.
        EXPECT_EQ(Text(*late).rfind(std::to_string(kept.size() + 1) + " lines written late, held since " + Clock(kept[0]), 0),
                  0u)
            << *late;
        const std::vector<std::string> after(late + 1, late + 1 + static_cast<std::ptrdiff_t>(kept.size()));
        EXPECT_EQ(after, kept);
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return Text(l) == "Level won"; }), wins)
            << "every win of the night is in the record";
        EXPECT_EQ(Text(*(late + 1 + static_cast<std::ptrdiff_t>(kept.size()))).rfind("Tandelmir started", 0), 0u);
        EXPECT_EQ(next.sim.files.files.count(sidePath), 0u);
    }
}

// Nothing the user did is lost at the end, at Quit and at the end of the Windows session alike:
// a level choice whose save failed is saved (or the log says it could not be); a win already
// on the screen is counted in the log and the summary; a side file the run did not read keeps
// its lines; lines with nowhere to go are told to the person who quits.
TEST(NightLog, NothingIsLostAtTheEnd) {
    auto end = [](Night& night, bool session) {
        if (session) {
            night.sim.EndSession();
        } else {
            night.sim.PostMenu(MenuCommand::Quit);
        }
        night.sim.RunFor(1);
        ASSERT_TRUE(night.sim.Ended());
    };
    auto count = [](const std::vector<std::string>& log, const std::string& start) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return Text(l).rfind(start, 0) == 0; });
    };
    for (const bool session : {false, true}) {
        SCOPED_TRACE(session ? "the session ends" : "Quit");
        for (const bool freed : {true, false}) {
            Night night;
            night.sim.RunFor(1000);
            night.sim.files.lockedFiles.insert(night.SettingsPath());
            night.m.OnMenu(MenuCommand::Level1);
            ASSERT_EQ(night.Status(), "Save failed");
            if (freed) night.sim.files.lockedFiles.clear();
            end(night, session);
            const auto& file = night.sim.files.files[night.SettingsPath()];
            EXPECT_EQ(file.size() >= 75 && file[75 - 1] == 1, freed) << "level \"4\" saved";
            EXPECT_EQ(count(night.Log(), "Settings not saved at the end"), freed ? 0 : 1);
        }
        {
            Night night;
            night.Start();
            bool ended = false;
            night.sim.onTimeAdvance = [&](std::int64_t) {
                if (!ended && night.sim.Now() > 5 * 60000 && night.Status() == "You Win!") {
                    ended = true;
                    night.sim.EndSession();
                }
            };
            night.sim.RunFor(30 * 60000);
            night.sim.onTimeAdvance = nullptr;
            if (!session) end(night, false);
            ASSERT_TRUE(ended);
            const int wins = night.Summary().levelsWon;
            const std::vector<std::string> log = night.Log();
            EXPECT_EQ(count(log, "Level won"), wins);
            EXPECT_NE(Text(log.back()).find("levels won " + std::to_string(wins) + ","), std::string::npos);
        }
        {
            // Tandelmir.log.held was held by another program at the start, and the log is held
            // to the end.
            Night night;
            const std::string side = night.m.settings.AppFolder + "Tandelmir.log.held";
            const std::string foreign = "2026-12-11 23:00:00 Quit\r\n";
            night.sim.files.files[side] = std::vector<std::uint8_t>(foreign.begin(), foreign.end());
            night.sim.files.lockedFiles.insert(side);
            TakeLinesHeldLastTime(night.m);
            night.sim.files.lockedFiles = {night.LogPath()};
            night.Start();
            night.sim.RunFor(60000);
            end(night, session);
            const std::vector<std::string> kept = Lines(night.sim.files.files[side]);
            ASSERT_GE(kept.size(), 3u);
            EXPECT_EQ(kept.front(), "2026-12-11 23:00:00 Quit") << "the lines already there stay";
            EXPECT_EQ(Text(kept.back()).rfind("Summary: ", 0), 0u);
        }
        {
            Night night;
            night.Start();
            night.sim.RunFor(60000);
            night.sim.files.lockedFiles.insert(night.LogPath());
            night.sim.files.diskFull = true;
            end(night, session);
            ASSERT_EQ(night.sim.messageBoxes.size(), session ? 0u : 1u) << "nobody is there at a logoff";
            for (const auto& box : night.sim.messageBoxes)
                EXPECT_NE(box.text.find("lines of the night's record"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tdm
