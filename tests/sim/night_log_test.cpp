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
        m.Settings(911) = 60;  // a break every 3.5 to 10.5 minutes
        m.Settings(912) = 20;  // of 18 to 54 seconds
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
    std::vector<std::string> Log() { return Lines(sim.files.files[m.AppFolder + "Tandelmir.log"]); }
};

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

    const NightLog& n = night.m.Log;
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
}

TEST(NightLog, PastOneMebibyteItRollsOverKeepingOneOldFile) {
    Table t(practice::ParseScenario("scripts-to-win 1\n"));
    auto& files = t.sim.files.files;
    const std::string log = t.m.AppFolder + "Tandelmir.log";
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
        const std::string log = night.m.AppFolder + "Tandelmir.log";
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

}  // namespace
}  // namespace tdm
