#include "app/startup.h"

#include "app/main_window.h"
#include "engine/capture.h"
#include "engine/navigation.h"
#include "settings/settings.h"
#include "tracking/track_game_window.h"

namespace tdm {

inline constexpr const char* kReadyText = "Ready";

namespace {

// The top-right corner of the primary monitor, remembered as the auto's own choice.
void PlaceInCorner(MainWindow& m, const Rect& primary, std::int32_t width, std::int32_t height) {
    m.platform.PlaceMainWindow(Rect{primary.right - width, primary.top, primary.right, primary.top + height});
    const Rect placed = m.platform.MainWindowRect();
    m.PlacedAt = Point{placed.left, placed.top};
}

}  // namespace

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

bool TitleBarReachable(const Rect& window, std::int32_t titleBarHeight, const std::vector<Rect>& monitors) {
    const Rect bar{window.left, window.top, window.right, window.top + titleBarHeight};
    std::int64_t onMonitors = 0;
    for (const Rect& monitor : monitors) {
        const Rect part = Intersect(bar, monitor);
        if (!part.Empty()) onMonitors += part.Width();
    }
    // At least a quarter of its width: room enough to grab it.
    return !bar.Empty() && onMonitors * 4 >= bar.Width();
}

void KeepWindowOnScreen(MainWindow& m) {
    // A window the user is dragging is where the user's hand puts it; its place is looked at
    // when it is let go.
    if (m.MovingWindow) return;
    // Once a second paused or running: two calls, the window's rectangle and the monitors (the
    // primary first, so the screen's size needs no call of its own).
    Platform& p = m.platform;
    const Rect window = p.MainWindowRect();
    const std::vector<Rect> monitors = p.MonitorRects();
    if (monitors.empty()) return;
    const bool ours = m.PlacedAt == Point{window.left, window.top};
    const bool reachable = TitleBarReachable(window, p.ScaleToDpi(kTitleBarHeight), monitors);
    if (reachable && !ours) return;  // where the user put it, and the user can still grab it
    const Rect& primary = monitors.front();
    if (window.right == primary.right && window.top == primary.top) return;  // in the corner already
    // A tool window has no taskbar button: off every screen it could never be found again.
    PlaceInCorner(m, primary, window.Width(), window.Height());
    if (!reachable) LogLine(m, "Window moved back on screen");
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

void Shutdown(MainWindow& m) {
    if (!IsStopped(m)) m.platform.RestoreTimerResolution();  // closed while playing
    LogLine(m, "Quit");
    LogSummary(m);
    KeepHeldLinesAtEnd(m);
    m.platform.EndProgram();
}

}  // namespace tdm
