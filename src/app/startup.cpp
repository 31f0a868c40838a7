#include "app/startup.h"

#include "app/main_window.h"
#include "engine/capture.h"
#include "engine/tile_tables.h"
#include "settings/settings.h"

namespace tdm {

inline constexpr const char* kReadyText = "Ready";

void WindowLoad(MainWindow& m) {
    Platform& p = m.platform;
    const Size outer = p.MainWindowOuterSize();
    const Size client = p.MainWindowClientSize();
    // The client area is 128 x 32 at 96 DPI and grows with the monitor's scaling.
    const std::int32_t width = outer.width + p.ScaleToDpi(kClientWidth) - client.width;
    const std::int32_t height = outer.height + p.ScaleToDpi(kClientHeight) - client.height;
    const Size screen = p.ScreenSize();
    m.form.clientWidth = kClientWidth;
    m.form.clientHeight = kClientHeight;
    p.PlaceMainWindow(Rect{screen.width - width, 0, screen.width, height});
}

void KeepWindowOnScreen(MainWindow& m) {
    Platform& p = m.platform;
    const Rect window = p.MainWindowRect();
    for (const Rect& monitor : p.MonitorRects())
        if (monitor.ContainsRect(window)) return;  // where the user put it, and reachable
    // A tool window has no taskbar button: off every screen it could never be found again.
    const Size screen = p.ScreenSize();
    p.PlaceMainWindow(Rect{screen.width - window.Width(), 0, screen.width, window.Height()});
}

void FirstActivation(MainWindow& m) {
    m.random.Seed(m.platform.SecondsSinceMidnight());
    LoadSettings(m);
    FillTileTable(m.TilesLevel1, kLevel1Tiles);
    FillTileTable(m.TilesLevel4, kLevel4Tiles);
    m.GameOriginX = -1;
    FitBackBufferToScreen(m);
    m.platform.MakeMainWindowTopmost();
    m.form.mnuStart.enabled = true;
    m.form.mnuOptions.enabled = true;
    ShowStatusOnce(m, m.SettingsUnread ? kSettingsNotReadText : kReadyText);
    LogLine(m, std::string("Tandelmir started, level ") + (Setting(m, kEntryLevel) == 1 ? "4" : "1") + ", Speed " +
                   std::to_string(Setting(m, kEntrySpeed)));
    if (m.SettingsUnread) LogLine(m, std::string(kSettingsNotReadText) + ": another program holds the file");
}

void Shutdown(MainWindow& m) {
    if (!IsStopped(m)) m.platform.RestoreTimerResolution();  // closed while playing
    LogLine(m, "Quit");
    LogSummary(m);
    m.platform.EndProgram();
}

}  // namespace tdm
