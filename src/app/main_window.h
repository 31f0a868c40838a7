// The main window: it owns the form model, every window-level variable and the procedures,
// which are free functions of the subsystems taking the window. One thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/night_log.h"
#include "engine/random.h"
#include "engine/tile_tables.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "settings/settings.h"

namespace tdm {

class MainWindow : public FormEvents {
public:
    MainWindow(Platform& platform, RandomSource& random);

    // FormEvents
    void OnLoad() override;
    void OnActivate() override;
    void OnMenu(MenuCommand command) override;
    void OnTimer(TimerId timer) override;
    void OnScrollChange(std::int32_t value) override;
    void OnUnload() override;
    void OnDisplayChange() override;

    Platform& platform;
    RandomSource& random;
    Form form;

    // Window-level variables, in the window's order.
    std::string AppFolder;
    std::int32_t GameOriginX = 0;
    std::int32_t GameOriginY = 0;
    bool FreshStart = false;
    SettingsRecord Settings{};
    std::int32_t RunSeconds = 0;
    std::int16_t EditedOption = 0;
    SettingPositionTable SettingPositions{};
    std::int32_t NextBreakTick = 0;
    std::int32_t BreakEndTick = 0;
    TileTable<26> TilesLevel1{};
    TileTable<60> TilesLevel4{};

    // The page area found by this tick's window check; clicks go only where it is the window
    // under the point. 0 outside a ready tick.
    WindowHandle PageArea = 0;
    // The play timer's handler is not re-entered while its pass waits.
    bool InPlayTick = false;
    bool Activated = false;
    // The monitors as the last capture found them.
    std::vector<Rect> Monitors;
    // A whole settings file was there at start-up but could not be read: the record holds
    // defaults, and a save must not put them over the user's values.
    bool SettingsUnread = false;
    // The setting positions the user changed in this run.
    std::array<bool, kSettingsSize + 1> UserChanged{};
    NightLog Log;
};

// Run state: stopped exactly when mnuStart reads "&Start".
bool IsStopped(const MainWindow& m);
// An action's text: written every time.
void SetStatus(MainWindow& m, std::string_view text);
// A lasting condition's text: written only when the line does not already show it.
void ShowStatusOnce(MainWindow& m, std::string_view text);
// A lasting condition that keeps the auto from playing: its text, written once, and noted
// for the night's record.
void ShowCondition(MainWindow& m, std::string_view text);
// Window background and text colour, then lblInfo, lblOption, lblTalk.
void SetTheme(MainWindow& m, Color color);

inline constexpr Color kThemeOrange = Rgb(250, 200, 150);
inline constexpr Color kThemeYellow = Rgb(255, 255, 192);
inline constexpr Color kThemeBlack = Rgb(0, 0, 0);
inline constexpr Color kThemeBlue = Rgb(120, 220, 230);

}  // namespace tdm
