#include "app/startup.h"

#include "app/main_window.h"
#include "app/window_check.h"
#include "engine/capture.h"
#include "engine/detectors.h"
#include "engine/navigation.h"
#include "settings/settings.h"
#include "tracking/track_game_window.h"

namespace tdm {

inline constexpr const char* kReadyText = "Ready";

void WindowLoad(MainWindow& m) {
    Platform& p = m.platform;
    const Size outer = p.MainWindowOuterSize();
    const Size client = p.MainWindowClientSize();
    // The client area is 128 x 32 at 96 DPI and grows with the monitor's scaling.
    const std::int32_t width = outer.width + p.ScaleToDpi(kClientWidth) - client.width;
    const std::int32_t height = outer.height + p.ScaleToDpi(kClientHeight) - client.height;
    m.form.clientWidth = kClientWidth;
    m.form.clientHeight = kClientHeight;
    const Size screen = p.ScreenSize();
    PlaceInCorner(m, Rect{0, 0, screen.width, screen.height}, width, height);
}

void FirstActivation(MainWindow& m) {
    m.random.Seed(m.platform.SecondsSinceMidnight());
    LoadSettings(m);
    FillTileTables(m);
    ForgetGameOrigin(m);
    FitBackBufferToScreen(m);
    m.platform.MakeMainWindowTopmost();
    m.form.TimerFor(kWindowCheckTimer).enabled = true;
    m.form.mnuStart.enabled = true;
    m.form.mnuOptions.enabled = true;
    ShowStatusOnce(m, m.settings.SettingsUnread ? kSettingsNotReadText : kReadyText);
    TakeLinesHeldLastTime(m);
    LogLine(m, std::string("Tandelmir started, level ") + (Setting(m, kEntryLevel) == 1 ? "4" : "1") + ", Speed " +
                   std::to_string(Setting(m, kEntrySpeed)));
    if (m.settings.SettingsUnread) LogLine(m, std::string(kSettingsNotReadText) + ": another program holds the file");
}

void Shutdown(MainWindow& m, bool sessionEnds) {
    if (!IsStopped(m)) m.platform.RestoreTimerResolution();  // closed while playing
    SavePendingAtEnd(m);
    CountResultShowingAtEnd(m);
    LogLine(m, "Quit");
    LogSummary(m);
    KeepHeldLinesAtEnd(m, !sessionEnds);
    m.platform.EndProgram();
}

}  // namespace tdm
