#include "app/startup.h"

#include "app/main_window.h"
#include "engine/capture.h"
#include "settings/settings.h"

namespace tdm {

inline constexpr const char* kReadyText = "Ready";

void WindowLoad(MainWindow& m) {
    Platform& p = m.platform;
    const Size outer = p.MainWindowOuterSize();
    const Size client = p.MainWindowClientSize();
    const std::int32_t width = outer.width + kClientWidth - client.width;
    const std::int32_t height = outer.height + kClientHeight - client.height;
    const Size screen = p.ScreenSize();
    m.form.clientWidth = kClientWidth;
    m.form.clientHeight = kClientHeight;
    p.PlaceMainWindow(Rect{screen.width - width, 0, screen.width, height});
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
    ShowStatusOnce(m, kReadyText);
}

void Shutdown(MainWindow& m) { m.platform.EndProgram(); }

}  // namespace tdm
