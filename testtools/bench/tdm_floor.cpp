// tdm_floor.exe: the least CPU the auto's tile scripts can cost on this desktop, for the bench to
// set the auto's CPU per click against. It plays the auto's minute at a given Speed with only
// what that behaviour needs, through the same Win32 platform the auto uses:
//
//   per tile   one pump, one text of a status label (in the auto's font), the guard (the window under the point and
//              the page's rectangle), the pointer read, the move, one SendInput with the press and
//              the release, the move back, one sleeping wait of 100 - Speed ms;
//   per script 60 tiles, then the status "60 clicked" and the script wait (pace + 100 ms), the
//              next script no sooner than 100 ms after the last one began;
//   waking     Ctrl read by the waits themselves at least every 40 ms (the auto promises 50), the
//              run clock's label rewritten by a window timer once a second.
//
// The clicks go to level 4's tile points, shuffled for every script as the auto shuffles them, on
// the page of the game window titled --title (the practice game, by default the game's first
// title): the same process takes them and answers them as it answers the auto's. The bench runs
// it while the auto is paused. Ctrl down ends the run early. Prints key=value lines: clicks,
// seconds, the main thread's CPU (the thread clock, as the auto's counters count theirs), the
// calls it made and the CPU of each site: it is built with the counters' marks, as
// TandelmirBench.exe is, so that the two sides of the bench's ratio pay for the same clock reads.
//
//   tdm_floor [--title TEXT] [--seconds N] [--speed S]
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench_clock.h"
#include "base/random.h"
#include "engine/tile_tables.h"
#include "platform/bench_marks.h"
#include "platform/win32/bench_counters.h"
#include "platform/win32/win32_platform.h"
#include "tracking/track_game_window.h"

namespace {

using tdm::bench_tools::NowUs;
using tdm::bench_tools::ThreadCpuUs;

constexpr int kTiles = 60;
constexpr std::int32_t kPassSpacingMs = 100;
constexpr std::int32_t kCtrlEveryMs = 40;
constexpr UINT_PTR kRunClockTimer = 3;

struct Counts {
    long long pumps = 0, sleeps = 0, timerMessages = 0, ctrlReads = 0, labelTexts = 0;
};
Counts counts;
HWND clockLabel = nullptr;
int runSeconds = 0;

LRESULT CALLBACK FloorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kRunClockTimer) {
        ++counts.timerMessages;
        ++runSeconds;
        const std::wstring text = std::to_wstring(runSeconds / 60) + L":" + (runSeconds % 60 < 10 ? L"0" : L"") +
                                  std::to_wstring(runSeconds % 60);
        SetWindowTextW(clockLabel, text.c_str());
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class Floor {
public:
    Floor(tdm::win32::Win32Platform& platform, HWND label) : p_(platform), label_(label) {}

    // Sleeps until `deadline` on the platform's clock, a message pumped as it comes, Ctrl read at
    // least every kCtrlEveryMs. False when Ctrl is down.
    bool WaitUntil(std::int32_t deadline) {
        for (;;) {
            const std::int32_t now = p_.TickCount();
            if (now - lastCtrl_ >= kCtrlEveryMs) {
                lastCtrl_ = now;
                ++counts.ctrlReads;
                if (p_.CtrlDown()) return false;
            }
            const std::int32_t left = deadline - now;
            if (left <= 0) return true;
            ++counts.sleeps;
            if (p_.SleepUntilMessageOr(std::min(left, kCtrlEveryMs - (now - lastCtrl_)))) Pump();
        }
    }

    void Pump() {
        const tdm::bench::Mark mark(tdm::bench::Site::Pump);
        ++counts.pumps;
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) std::exit(0);
            DispatchMessageW(&message);
        }
    }

    void Status(const std::wstring& text) {
        const tdm::bench::Mark mark(tdm::bench::Site::Status);
        ++counts.labelTexts;
        SetWindowTextW(label_, text.c_str());
    }

    // One tile: the pump, the label, the guard and the click, the wait. False on Ctrl.
    bool Tile(int left, tdm::Point at, tdm::WindowHandle page, std::int32_t waitMs) {
        Pump();
        Status(L"Tile " + std::to_wstring(left));
        bool onPage = false;
        {
            const tdm::bench::Mark mark(tdm::bench::Site::Guard);
            const tdm::Rect r = p_.WindowRect(page);
            onPage = p_.WindowAtPoint(at) == page && r.Contains(at);
        }
        if (onPage) {
            const tdm::bench::Mark mark(tdm::bench::Site::Click);
            const tdm::Point home = p_.CursorPos();
            p_.SetCursorPos(at);
            p_.LeftClick(at);
            p_.SetCursorPos(home);
            ++clicks_;
        }
        return WaitUntil(p_.TickCount() + waitMs);
    }

    long long clicks() const { return clicks_; }
    void StartCtrlClock() { lastCtrl_ = p_.TickCount() - kCtrlEveryMs; }

private:
    tdm::win32::Win32Platform& p_;
    HWND label_;
    std::int32_t lastCtrl_ = 0;
    long long clicks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string title = tdm::kGameWindowTitles[0];
    int seconds = 20;
    int speed = 95;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--title") {
            title = argv[i + 1];
        } else if (arg == "--seconds") {
            seconds = std::max(1, std::atoi(argv[i + 1]));
        } else if (arg == "--speed") {
            speed = std::clamp(std::atoi(argv[i + 1]), 0, 100);
        } else {
            title.clear();
            break;
        }
    }
    if (title.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "usage: tdm_floor [--title TEXT] [--seconds N] [--speed S]\n");
        return 2;
    }

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    tdm::win32::Win32Platform platform(instance);
    const tdm::WindowHandle browser = platform.FindTopLevelWindow(title);
    const tdm::WindowHandle page = browser ? platform.FindChildWindow(browser, tdm::kPageAreaClass) : 0;
    std::printf("page_found=%d\n", page ? 1 : 0);
    if (!page) return 1;
    const tdm::Rect r = platform.WindowRect(page);
    tdm::TileTable<kTiles> table;
    tdm::FillTileTable<kTiles>(table, tdm::kLevel4Tiles);

    // A window like the auto's: small, topmost, a status label and a run clock, out of the way.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"tdm_floor";
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    RegisterClassW(&windowClass);
    const HWND window =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"tdm_floor", L"tdm_floor", WS_POPUP | WS_VISIBLE,
                        GetSystemMetrics(SM_CXSCREEN) - 140, 120, 128, 48, nullptr, nullptr, instance, nullptr);
    const HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 0, 128,
                                       24, window, nullptr, instance, nullptr);
    clockLabel = CreateWindowExW(0, L"STATIC", L"0:00", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 24, 128,
                                 24, window, nullptr, instance, nullptr);
    // The status line's own font, as the auto draws it (13 px Microsoft Sans Serif): the system
    // font a bare STATIC starts with is drawn from a bitmap, which the auto's label never is.
    const HFONT statusFont = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                         L"Microsoft Sans Serif");
    if (label && statusFont) SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), FALSE);
    if (!window || !label || !clockLabel) {
        std::fprintf(stderr, "tdm_floor: no window\n");
        return 1;
    }
    SetTimer(window, kRunClockTimer, 1000, nullptr);
    platform.RaiseTimerResolution();  // as a Start raises it

    tdm::MersenneRandom random;
    Floor floor(platform, label);
    floor.Pump();
    floor.StartCtrlClock();
    const tdm::Point home = platform.CursorPos();
    const std::int32_t slowDown = 100 - speed;
    std::array<std::int64_t, static_cast<std::size_t>(tdm::bench::Site::Count)> siteCpuStart{};
    for (int i = 0; i < static_cast<int>(tdm::bench::Site::Count); ++i)
        siteCpuStart[static_cast<std::size_t>(i)] = tdm::win32::bench::SiteCpuNs(static_cast<tdm::bench::Site>(i));
    const double wallStart = NowUs(), cpuStart = ThreadCpuUs();
    const std::int32_t end = platform.TickCount() + seconds * 1000;
    std::int32_t passStart = platform.TickCount() - kPassSpacingMs;
    bool ctrl = false;
    long long scripts = 0;
    while (!ctrl && platform.TickCount() - end < 0) {
        // The next script no sooner than kPassSpacingMs after the last one began.
        if (!floor.WaitUntil(passStart + kPassSpacingMs)) break;
        passStart = platform.TickCount();
        const std::int32_t base = 20 * slowDown;
        const std::int32_t pace = static_cast<std::int32_t>(random.Next() * base) + base / 2;
        tdm::ShuffleTiles(table, random);
        for (int k = 0; k < kTiles && !ctrl; ++k) {
            const tdm::Point at{r.left + table[k + 1].x, r.top + table[k + 1].y};
            ctrl = !floor.Tile(kTiles - k, at, page, slowDown);
        }
        if (ctrl) break;
        floor.Status(std::to_wstring(kTiles) + L" clicked");
        ctrl = !floor.WaitUntil(platform.TickCount() + pace + 100);
        ++scripts;
    }
    const double cpuUs = ThreadCpuUs() - cpuStart, wallUs = NowUs() - wallStart;
    const bool optedOut = platform.ThrottlingOptOutTaken();
    platform.RestoreTimerResolution();
    platform.SetCursorPos(home);
    KillTimer(window, kRunClockTimer);
    DestroyWindow(window);

    std::printf("floor_seconds=%.3f\nfloor_clicks=%lld\nfloor_scripts=%lld\nfloor_thread_cpu_us=%.0f\n", wallUs / 1e6,
                floor.clicks(), scripts, cpuUs);
    std::printf("floor_pumps=%lld\nfloor_sleeps=%lld\nfloor_timer_messages=%lld\nfloor_ctrl_reads=%lld\n",
                counts.pumps, counts.sleeps, counts.timerMessages, counts.ctrlReads);
    // Each site's CPU in the turn, marked as the auto marks its own.
    for (int i = 0; i < static_cast<int>(tdm::bench::Site::Count); ++i) {
        const auto site = static_cast<tdm::bench::Site>(i);
        std::printf("floor_site_%s_cpu_us=%lld\n", tdm::win32::bench::SiteName(site),
                    static_cast<long long>((tdm::win32::bench::SiteCpuNs(site) - siteCpuStart[static_cast<std::size_t>(i)]) / 1000));
    }
    std::printf("floor_label_texts=%lld\nfloor_ended_by_ctrl=%d\nhigh_resolution_timer=%d\nthrottling_opt_out=%d\n",
                counts.labelTexts, ctrl ? 1 : 0, platform.HighResolutionTimer() ? 1 : 0,
                optedOut ? 1 : 0);
    std::fflush(stdout);
    return 0;
}
