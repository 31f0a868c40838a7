#include <gtest/gtest.h>

#include "app/main_window.h"
#include "settings/option_editor.h"
#include "testkit.h"

namespace tdm {
namespace {

using test::Rig;

TEST(OptionEditor, OpensTallerWithOnlySaveAndClosesBackToTheSameHeight) {
    struct Case {
        MenuCommand open;
        const char* name;
        int position;
        std::uint8_t stored;
        const char* shown;
    };
    const Case cases[] = {{MenuCommand::Speed, "Speed", 910, 95, "95"},
                          {MenuCommand::Frequency, "Frequency", 911, 27, "1:00"},
                          {MenuCommand::Duration, "Duration", 912, 0, "0:00"}};
    for (const Case& c : cases) {
        Rig rig;
        rig.m.settings.Settings(c.position) = c.stored;
        const std::int32_t height = rig.sim.MainWindowClientSize().height;
        rig.sim.PostMenu(c.open);
        rig.sim.RunFor(1);
        const Form& f = rig.m.form;
        EXPECT_EQ(f.back, Rgb(255, 255, 192));
        EXPECT_FALSE(f.mnuStart.visible || f.mnuOptions.visible);
        EXPECT_TRUE(f.mnuSave.visible && f.scrBar.enabled);
        EXPECT_EQ(rig.m.settings.EditedOption, c.position);
        EXPECT_EQ(f.scrBar.value, c.stored);
        EXPECT_EQ(f.lblInfo.caption, c.shown);
        EXPECT_EQ(f.lblOption.caption, c.name);
        EXPECT_GT(f.lblTalk.height, 13);
        EXPECT_EQ(rig.sim.MainWindowClientSize().height, height + f.lblTalk.height + 50);

        rig.sim.PostMenu(MenuCommand::Save);
        rig.sim.RunFor(1);
        EXPECT_EQ(f.back, Rgb(250, 200, 150));
        EXPECT_TRUE(f.mnuStart.visible && f.mnuOptions.visible);
        EXPECT_FALSE(f.mnuSave.visible || f.scrBar.enabled);
        EXPECT_EQ(f.lblOption.caption, "");
        EXPECT_EQ(f.lblTalk.caption, "");
        EXPECT_EQ(rig.sim.MainWindowClientSize().height, height);
        EXPECT_EQ(f.lblInfo.caption, std::string(c.name) + " saved");
        // Saved without moving the bar: the file is written all the same.
        EXPECT_EQ(rig.sim.files.FileLength(rig.SettingsPath()), 1024);
    }
}

TEST(OptionEditor, TheExplanationsNameTheWindow) {
    EXPECT_EQ(OptionExplanation(OptionKind::Speed, "Tandelmir"),
              "This setting controls the overall game Speed for everything Tandelmir clicks. If you are having any "
              "problems, lowering the Speed here could fix it. Please note that I sometimes program for tomorrow's "
              "computers, so the fastest 100 Speed might not work for everyone quite yet.");
    EXPECT_EQ(OptionExplanation(OptionKind::Frequency, "Tandelmir"),
              "Would you like Tandelmir to completely stop clicking once in a while? I have included an entire range "
              "of minutes (even seconds) to choose from. One great way to assist a sluggish game's java is to pause "
              "very quickly every couple of seconds. Set this Frequency option to force random breaks as often as "
              "you need them.");
    EXPECT_EQ(OptionExplanation(OptionKind::Duration, "Tandelmir"),
              "This option stores the actual number of minutes that the auto will stop and snoozy for you. With "
              "nothing being clicked, it will appear that you have stepped away from your machine for the Duration "
              "you specify here. Approximately how many minutes do you want Tandelmir to rest?");
}

TEST(OptionEditor, TheBarShowsItsValueAndSaveStoresIt) {
    struct Case {
        MenuCommand open;
        std::int32_t value;
        const char* shown;
        const char* caption;
        int position;
    };
    const Case cases[] = {{MenuCommand::Speed, 100, "100", "Speed  100", 910},
                          {MenuCommand::Frequency, 100, "59:59", "Frequency  59:59", 911},
                          {MenuCommand::Frequency, 0, "0:00", "Frequency  0:00", 911},
                          {MenuCommand::Duration, 38, "2:02", "Duration  2:02", 912}};
    for (const Case& c : cases) {
        Rig rig;
        rig.m.OnMenu(c.open);
        rig.m.OnScrollChange(c.value);
        EXPECT_EQ(rig.Status(), c.shown);
        rig.m.OnMenu(MenuCommand::Save);
        EXPECT_EQ(rig.m.settings.Settings(c.position), c.value);
        const auto& bytes = rig.sim.files.files[rig.SettingsPath()];
        ASSERT_EQ(bytes.size(), 1024u);
        EXPECT_EQ(bytes[static_cast<std::size_t>(c.position - 1)], c.value);
        const MenuItem& item = c.position == 910   ? rig.m.form.mnuSpeed
                               : c.position == 911 ? rig.m.form.mnuFrequency
                                                   : rig.m.form.mnuDuration;
        EXPECT_EQ(item.caption, c.caption);
    }
}

TEST(OptionEditor, ASecondEditorShowsItsOwnValueNotTheBarsLastPosition) {
    Rig rig;
    rig.m.OnMenu(MenuCommand::Frequency);
    rig.m.OnScrollChange(60);
    rig.m.OnMenu(MenuCommand::Save);
    rig.m.OnMenu(MenuCommand::Duration);
    EXPECT_EQ(rig.m.form.scrBar.value, 0);
    EXPECT_EQ(rig.Status(), "0:00");
    EXPECT_EQ(rig.m.settings.EditedOption, 912);
}

TEST(LevelChoice, SavedAtOnceAndShown) {
    Rig rig;
    rig.m.OnMenu(MenuCommand::Level1);
    EXPECT_EQ(rig.Status(), "Replay level 4");
    EXPECT_TRUE(rig.m.form.mnuLevel[1].checked);
    EXPECT_FALSE(rig.m.form.mnuLevel[0].checked);
    auto bytes = rig.sim.files.files[rig.SettingsPath()];
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ(bytes[74], 1);
    EXPECT_EQ(bytes[909], 95) << "normalised values go out with the choice";

    rig.sim.files.replaceCount = 0;
    rig.m.OnMenu(MenuCommand::Level1);  // the item already checked: shown and saved again
    EXPECT_EQ(rig.sim.files.replaceCount, 1);
    rig.m.OnMenu(MenuCommand::Level0);
    EXPECT_EQ(rig.Status(), "Replay level 1");
    EXPECT_EQ(rig.sim.files.files[rig.SettingsPath()][74], 0);

    Rig again({1280, 1024}, false);
    again.sim.files.files[rig.SettingsPath()] = bytes;
    again.m.OnLoad();
    again.m.OnActivate();
    EXPECT_TRUE(again.m.form.mnuLevel[1].checked);
}

}  // namespace
}  // namespace tdm
