#include <gtest/gtest.h>

#include "base/clock_text.h"
#include "settings/option_editor.h"
#include "settings/settings.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Rig;

TEST(OptionScale, GeometricStepsFloorAsTheSinglePrecisionLoopGives) {
    struct Case {
        std::int16_t v;
        std::int32_t seconds;
        const char* text;
    };
    // 38 and 50 land 0.002 below the next second and must floor; 100 is lifted to 59:59.
    const Case cases[] = {{-3, 0, "0:00"},     {0, 0, "0:00"},      {1, 1, "0:01"},     {5, 5, "0:05"},
                          {6, 7, "0:07"},      {10, 13, "0:13"},    {26, 56, "0:56"},   {27, 60, "1:00"},
                          {38, 122, "2:02"},   {50, 246, "4:06"},   {75, 961, "16:01"}, {90, 2125, "35:25"},
                          {99, 3408, "56:48"}, {100, 3599, "59:59"}};
    for (const Case& c : cases) {
        EXPECT_EQ(OptionSeconds(c.v), c.seconds) << "step " << c.v;
        EXPECT_EQ(FormatOptionTime(c.v), c.text) << "step " << c.v;
    }
}

TEST(OptionScale, EveryStepMatchesExactArithmetic) {
    double factor = 1.0, sum = 0.0;
    for (std::int16_t v = 1; v <= 99; ++v) {
        factor *= 1.0535;
        sum += factor;
        EXPECT_EQ(OptionSeconds(v), static_cast<std::int32_t>(sum)) << "step " << v;
    }
}

TEST(FormatClock, MinutesBelowAnHourHoursFromThenOn) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0:00"},    {1, "0:01"},     {59, "0:59"},      {60, "1:00"},        {67, "1:07"},
        {754, "12:34"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"}, {360000, "100:00:00"}};
    for (auto [s, text] : cases) EXPECT_EQ(FormatClock(s), text) << s;
}

TEST(AppFolder, EndsInExactlyOneSeparator) {
    EXPECT_EQ(AppFolderFrom("C:\\Games\\Tandelmir", '\\'), "C:\\Games\\Tandelmir\\");
    EXPECT_EQ(AppFolderFrom("C:\\", '\\'), "C:\\");
}

std::vector<std::uint8_t> RecordWith(std::initializer_list<std::pair<int, std::uint8_t>> cells,
                                     std::uint8_t fill = 255) {
    std::vector<std::uint8_t> bytes(1024, fill);
    for (auto [pos, v] : cells) bytes[static_cast<std::size_t>(pos - 1)] = v;
    return bytes;
}

TEST(LoadSettings, MissingFileLeavesAnEmptyOneAndFreshCaptions) {
    Rig rig;
    EXPECT_EQ(rig.m.settings.AppFolder, "C:\\Games\\Tandelmir\\");
    ASSERT_EQ(rig.sim.files.FileLength(rig.SettingsPath()), 0);
    EXPECT_EQ(rig.m.form.mnuSpeed.caption, "Speed  95");
    EXPECT_EQ(rig.m.form.mnuFrequency.caption, "Frequency  0:00");
    EXPECT_EQ(rig.m.form.mnuDuration.caption, "Duration  0:00");
    EXPECT_TRUE(rig.m.form.mnuLevel[0].checked);
    EXPECT_FALSE(rig.m.form.mnuLevel[1].checked);
    EXPECT_EQ(rig.m.settings.Settings(910), 95);
    EXPECT_EQ(rig.m.settings.Settings(1), 255);
    EXPECT_EQ(rig.m.settings.SettingPositions, (SettingPositionTable{0, 910, 911, 912, 75}));
}

TEST(LoadSettings, NormalisesStoredValuesWithoutWriting) {
    struct Case {
        std::uint8_t speed, frequency, duration, level;
        const char* speedCaption;
        const char* frequencyCaption;
        const char* durationCaption;
        int checked;
    };
    const Case cases[] = {
        {101, 100, 0, 2, "Speed  95", "Frequency  59:59", "Duration  0:00", 0},
        {255, 101, 255, 255, "Speed  95", "Frequency  0:00", "Duration  0:00", 0},
        {100, 27, 50, 1, "Speed  100", "Frequency  1:00", "Duration  4:06", 1},
        {0, 1, 100, 0, "Speed  0", "Frequency  0:01", "Duration  59:59", 0},
    };
    for (const Case& c : cases) {
        Rig rig({1280, 1024}, false);
        const std::string path = "C:\\Games\\Tandelmir\\Quillfenster.sav";
        const auto stored = RecordWith({{910, c.speed}, {911, c.frequency}, {912, c.duration}, {75, c.level}}, 7);
        rig.sim.files.files[path] = stored;
        rig.m.OnLoad();
        rig.m.OnActivate();
        EXPECT_EQ(rig.m.form.mnuSpeed.caption, c.speedCaption);
        EXPECT_EQ(rig.m.form.mnuFrequency.caption, c.frequencyCaption);
        EXPECT_EQ(rig.m.form.mnuDuration.caption, c.durationCaption);
        EXPECT_EQ(rig.m.form.mnuLevel[c.checked].checked, true);
        EXPECT_EQ(rig.m.form.mnuLevel[1 - c.checked].checked, false);
        EXPECT_EQ(rig.m.settings.Settings(1), 7);  // cells without a setting are kept as they were
        EXPECT_EQ(rig.sim.files.files[path], stored) << "loading never writes";
    }
}

TEST(LoadSettings, AnyLengthButExactly1024IsIgnoredAndKeptUntilTheNextSave) {
    for (std::size_t length : {1u, 1023u, 1025u, 2048u}) {
        Rig rig({1280, 1024}, false);
        const std::string path = "C:\\Games\\Tandelmir\\Quillfenster.sav";
        const std::vector<std::uint8_t> odd(length, 1);
        rig.sim.files.files[path] = odd;
        rig.m.OnLoad();
        rig.m.OnActivate();
        EXPECT_EQ(rig.m.form.mnuSpeed.caption, "Speed  95") << length;
        EXPECT_EQ(rig.m.form.mnuLevel[0].checked, true) << length;
        EXPECT_EQ(rig.sim.files.files[path], odd) << length;
        ChooseLevel(rig.m, 1);
        EXPECT_EQ(rig.sim.files.files[path], RecordWith({{910, 95}, {911, 0}, {912, 0}, {75, 1}})) << length;
    }
}

TEST(SaveSettings, WritesExactlyTheRecordAndTheNextStartReadsIt) {
    Rig rig;
    rig.m.settings.Settings(910) = 100;
    ASSERT_TRUE(SaveSettings(rig.m));
    const auto bytes = rig.sim.files.files[rig.SettingsPath()];
    EXPECT_EQ(bytes, RecordWith({{910, 100}, {911, 0}, {912, 0}, {75, 0}}));

    Rig again({1280, 1024}, false);
    again.sim.files.files[rig.SettingsPath()] = bytes;
    again.m.OnLoad();
    again.m.OnActivate();
    EXPECT_EQ(again.m.form.mnuSpeed.caption, "Speed  100");
}

TEST(SaveSettings, AFailedWriteKeepsTheOldFileAndTheRecordAndSaysSo) {
    enum class Fault { ReadOnlyFolder, ReadOnlyFile, DiskFull };
    for (Fault fault : {Fault::ReadOnlyFolder, Fault::ReadOnlyFile, Fault::DiskFull}) {
        Rig rig;
        const std::string path = rig.SettingsPath();
        const auto old = RecordWith({{910, 40}, {911, 0}, {912, 0}, {75, 0}});
        rig.sim.files.files[path] = old;
        if (fault == Fault::ReadOnlyFolder) rig.sim.files.readOnlyFolders.insert(rig.m.settings.AppFolder);
        if (fault == Fault::ReadOnlyFile) rig.sim.files.readOnlyFiles.insert(path);
        if (fault == Fault::DiskFull) rig.sim.files.diskFull = true;

        ChooseLevel(rig.m, 1);
        EXPECT_EQ(rig.sim.files.files[path], old);
        EXPECT_EQ(rig.m.settings.Settings(75), 1) << "the choice stays in memory";
        EXPECT_TRUE(rig.m.form.mnuLevel[1].checked);
        EXPECT_EQ(rig.Status(), "Save failed");

        // The option editor's Save keeps the failure on the status line too.
        OpenOptionEditor(rig.m, OptionKind::Speed);
        ScrollBarChanged(rig.m, 60);
        SaveOption(rig.m);
        EXPECT_EQ(rig.m.settings.Settings(910), 60);
        EXPECT_EQ(rig.m.form.mnuSpeed.caption, "Speed  60");
        EXPECT_EQ(rig.Status(), "Save failed");
        EXPECT_EQ(rig.sim.files.files[path], old);
    }
}

}  // namespace
}  // namespace tdm
