// tdm_bench.exe: what one pass and one click cost on this desktop. Times the capture of the
// probes' pixels as the program takes it beside a copy of the whole probe area (as it was taken
// before) and of the whole screen (interleaved, so all three meet the same load), a recognition
// pass that reads the probes of every detector, the window-manager calls a click makes besides
// the click itself, and the floor of a click: the cursor read, the move, one SendInput with the
// press and the release, and the move back, against a window of another program; then counts
// the process's GDI and USER objects before and after many capture-and-recognise passes. Prints
// key=value lines.
//
//   tdm_bench [--samples N] [--passes N] [--title TEXT] [--click-title TEXT]
//   tdm_bench --waits [--samples N]
//
// --waits times only the tile waits: WaitFor of 0, 1, 5, 20 and 100 ms as the auto waits after a
// click while it plays (on the high-resolution waitable timer where the system makes one), the
// same wait on the plain timeout wait with the timer resolution raised (where there is no such
// timer), and the wait as it was made before all that (deadlines from GetTickCount, the
// system's timer left alone); it says whether the timer and the throttling opt-out were had.
//
// The game origin is the page area of the window titled TEXT (the practice game), else (0, 0).
// The floor clicks go to the page area of the window titled --click-title (a second practice
// game, whose page takes any click as a stray one and writes no log), at two points of its grey
// margin beyond 848 x 600; without it there is no floor.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench_clock.h"
#include "platform/win32/utf8.h"

#include "app/main_window.h"
#include "base/clock_text.h"
#include "base/random.h"
#include "engine/capture.h"
#include "engine/detectors.h"
#include "engine/navigation.h"
#include "input/input.h"
#include "platform/win32/back_buffer.h"
#include "platform/win32/gui_objects.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/win32_platform.h"
#include "report/page_report.h"
#include "report/stuck_report.h"
#include "tracking/track_game_window.h"

namespace {

using tdm::bench_tools::NowUs;
using tdm::bench_tools::ThreadCpuUs;

constexpr const char* kDefaultTitle = tdm::kGameWindowTitles[0];
constexpr const char* kPageClass = "Chrome_RenderWidgetHostHWND";
// A recognition pass takes about a microsecond: time a batch per sample.
constexpr int kPassesPerSample = 1000;

double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * static_cast<std::size_t>(percent) / 100];
}

// Every probe of every detector, in the engine's own way (no detector acts): the most a pass
// can read. Returns how many matched, so that nothing is optimised away.
int ReadAllProbes(tdm::MainWindow& m) {
    int matched = 0;
    for (const tdm::Detector& d : tdm::DialogDetectors())
        for (std::int32_t i = 0; i < d.probeCount; ++i) matched += tdm::ProbeMatches(m, d.probes[i], d.tolerance);
    for (const tdm::Probe& p : tdm::kNavProbes) matched += tdm::ProbeMatches(m, p, tdm::kNavTolerance);
    return matched;
}

int ProbeCount() {
    int count = static_cast<int>(tdm::kNavProbes.size());
    for (const tdm::Detector& d : tdm::DialogDetectors()) count += d.probeCount;
    return count;
}

void Print(const char* key, double value) { std::printf("%s=%.3f\n", key, value); }

struct FloorFigures {
    double cpuUsMean = -1;
    double cpuUsMedian = -1;
    double wallUsMedian = -1;
    // CPU of each call, mean: the cursor read, the move there, the click, the move back.
    std::array<double, 4> callCpuUsMean{};
};

// The least a click can cost, as ClickAt makes it: the cursor read, the move to the point, the
// press and the release in one SendInput, the move back; `count` of them at `point`, the cursor coming from `home` each
// time; `pauseMs` of sleep between them (outside the timing), as the auto's tile waits leave them.
FloorFigures TimeFloor(tdm::Platform& platform, tdm::Point home, tdm::Point point, int count, DWORD pauseMs) {
    std::vector<double> wallUs, cpuUs;
    FloorFigures f;
    f.cpuUsMean = 0;
    for (int i = 0; i < count; ++i) {
        platform.SetCursorPos(home);
        if (pauseMs) Sleep(pauseMs);
        std::array<double, 5> cpu{};
        const double t = NowUs();
        cpu[0] = ThreadCpuUs();
        const tdm::Point back = platform.ReadCursorPos().value_or(tdm::Point{});
        cpu[1] = ThreadCpuUs();
        platform.SetCursorPos(point);
        cpu[2] = ThreadCpuUs();
        platform.LeftClick(point);
        cpu[3] = ThreadCpuUs();
        platform.SetCursorPos(back);
        cpu[4] = ThreadCpuUs();
        wallUs.push_back(NowUs() - t);
        for (std::size_t k = 0; k < 4; ++k) f.callCpuUsMean[k] += (cpu[k + 1] - cpu[k]) / count;
        f.cpuUsMean += (cpu[4] - cpu[0]) / count;
        cpuUs.push_back(cpu[4] - cpu[0]);
    }
    f.wallUsMedian = Percentile(wallUs, 50);
    f.cpuUsMedian = Percentile(cpuUs, 50);
    return f;
}

// The window-manager calls that every click makes besides the click itself (ClickAt: the window
// under the point, the page's rectangle, the cursor read and the two cursor moves), the cursor
// left where it is so that nothing is clicked.
void ClickPathCalls(tdm::Platform& platform, tdm::WindowHandle page, tdm::Point point) {
    volatile bool same = platform.WindowAtPoint(point) == page;
    const tdm::Rect r = platform.WindowRect(page);
    same = same && r.left <= point.x;
    const tdm::Point home = platform.ReadCursorPos().value_or(tdm::Point{});
    platform.SetCursorPos(home);
    platform.SetCursorPos(home);
}

// A click's wait as it was made before: deadlines from GetTickCount, the system's default timer.
void WaitAsBefore(tdm::Platform& platform, std::int32_t ms) {
    platform.ProcessMessages();
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(ms);
    for (;;) {
        const auto left = static_cast<std::int32_t>(deadline - GetTickCount());
        if (left <= 0) return;
        if (MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT, MWMO_INPUTAVAILABLE) !=
            WAIT_TIMEOUT)
            platform.ProcessMessages();
    }
}

// Asked against measured, in blocks of ten in turns, so that both ways meet the same load; the
// timer resolution is held only while the auto's own waits run, as it is only while it plays.
int TimeWaits(int samples) {
    tdm::win32::Win32Platform platform(GetModuleHandleW(nullptr));
    tdm::MersenneRandom random;
    tdm::MainWindow m(platform, random);
    m.form.mnuStart.caption = tdm::FormatClock(0);  // running: no Pause ends the wait
    constexpr int kBlock = 10;
    std::printf("wait_samples=%d\n", samples);
    const bool timer = platform.HighResolutionTimer();
    platform.RaiseTimerResolution();
    std::printf("high_resolution_timer=%d\nthrottling_opt_out=%d\n", timer ? 1 : 0,
                platform.ThrottlingOptOutTaken() ? 1 : 0);
    platform.RestoreTimerResolution();
    for (const std::int32_t asked : {0, 1, 5, 20, 100}) {
        std::vector<double> now, plain, before;
        auto timeWaitFor = [&](std::vector<double>& into, bool onTimer) {
            platform.UseHighResolutionTimer(onTimer);
            platform.RaiseTimerResolution();
            for (int i = 0; i < kBlock && into.size() < static_cast<std::size_t>(samples); ++i) {
                const double t = NowUs();
                tdm::WaitFor(m, asked);
                into.push_back(NowUs() - t);
            }
            platform.RestoreTimerResolution();
        };
        while (now.size() < static_cast<std::size_t>(samples)) {
            for (int i = 0; i < kBlock && before.size() < static_cast<std::size_t>(samples); ++i) {
                const double t = NowUs();
                WaitAsBefore(platform, asked);
                before.push_back(NowUs() - t);
            }
            timeWaitFor(now, true);
            timeWaitFor(plain, false);
        }
        platform.UseHighResolutionTimer(true);
        const std::string key = "wait_" + std::to_string(asked);
        Print((key + "_us_median").c_str(), Percentile(now, 50));
        Print((key + "_us_p90").c_str(), Percentile(now, 90));
        Print((key + "_plain_us_median").c_str(), Percentile(plain, 50));
        Print((key + "_plain_us_p90").c_str(), Percentile(plain, 90));
        Print((key + "_before_us_median").c_str(), Percentile(before, 50));
        Print((key + "_before_us_p90").c_str(), Percentile(before, 90));
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int samples = 200;
    int passes = 10000;
    std::string title = kDefaultTitle;
    std::string clickTitle;
    bool waits = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--waits") {
            waits = true;
            continue;
        }
        if (value && arg == "--samples")
            samples = std::max(1, std::atoi(value));
        else if (value && arg == "--passes")
            passes = std::max(0, std::atoi(value));
        else if (value && arg == "--title")
            title = value;
        else if (value && arg == "--click-title")
            clickTitle = value;
        else {
            std::fprintf(stderr,
                         "usage: tdm_bench [--samples N] [--passes N] [--title TEXT] [--click-title TEXT]\n"
                         "       tdm_bench --waits [--samples N]\n");
            return 2;
        }
        ++i;
    }
    if (waits) return TimeWaits(samples);

    tdm::win32::Win32Platform platform(GetModuleHandleW(nullptr));
    tdm::MersenneRandom random;
    tdm::MainWindow m(platform, random);
    tdm::FitBackBufferToScreen(m);
    const tdm::Rect bounds = platform.BackBufferArea();
    const tdm::Size screen{bounds.Width(), bounds.Height()};
    if (screen.width <= 0 || screen.height <= 0) {
        std::fprintf(stderr, "tdm_bench: no back buffer\n");
        return 1;
    }
    const tdm::WindowHandle browser = platform.FindTopLevelWindow(title);
    const tdm::WindowHandle page = browser ? platform.FindChildWindow(browser, kPageClass) : 0;
    if (page) {
        const tdm::Rect r = platform.WindowRect(page);
        m.track.GameOriginX = r.left;
        m.track.GameOriginY = r.top;
    }
    const tdm::Rect probes = tdm::CaptureArea(tdm::Point{m.track.GameOriginX, m.track.GameOriginY}, m.track.PageDpi, bounds);
    // The copy as it was taken before the probe area: the whole 848 x 600 game area.
    const tdm::Rect game = tdm::Intersect(
        tdm::Rect{m.track.GameOriginX, m.track.GameOriginY, m.track.GameOriginX + tdm::kGameWidth, m.track.GameOriginY + tdm::kGameHeight},
        bounds);
    const tdm::Rect whole = bounds;

    std::printf("screen=%dx%d\npage_found=%d\norigin=%d,%d\nprobe_area=%dx%d\ngame_area=%dx%d\nsamples=%d\n",
                screen.width, screen.height, page ? 1 : 0, m.track.GameOriginX, m.track.GameOriginY, probes.Width(),
                probes.Height(), game.Width(), game.Height(), samples);

    // The probe area as the program copied it before it copied only the probes' pixels: the
    // least rectangle holding every probe, in bands under Wine.
    auto copyProbeAreaAsBefore = [&] { platform.CaptureToBackBuffer(probes); };
    std::int64_t probePixels = 0;
    for (const tdm::Rect& r : tdm::ProbeRects()) probePixels += static_cast<std::int64_t>(r.Width()) * r.Height();
    std::printf("probe_rects=%zu\nprobe_pixels=%lld\n", tdm::ProbeRects().size(), static_cast<long long>(probePixels));

    // Warm up every path once: the first copy maps the buffer and opens the X connection's image.
    tdm::CaptureGameArea(m);
    copyProbeAreaAsBefore();

    // The two area copies alternate, so both meet the same load, 20 ms apart as the auto's passes
    // are spaced (at least 100 ms) rather than back to back. The whole screen comes after them:
    // a copy that large changes what the next copies cost under Wine (the memory it frees).
    std::vector<double> probeUs, gameUs, wholeUs, passUs;
    double probeCpuUs = 0, gameCpuUs = 0;
    int sink = 0;
    for (int i = 0; i < samples; ++i) {
        Sleep(20);
        double cpu = ThreadCpuUs();
        double t = NowUs();
        tdm::CaptureGameArea(m);
        probeUs.push_back(NowUs() - t);
        probeCpuUs += ThreadCpuUs() - cpu;
        Sleep(20);
        cpu = ThreadCpuUs();
        t = NowUs();
        copyProbeAreaAsBefore();
        gameUs.push_back(NowUs() - t);
        gameCpuUs += ThreadCpuUs() - cpu;
    }
    for (int i = 0; i < samples; ++i) {
        const double t = NowUs();
        platform.CaptureToBackBuffer(whole);
        wholeUs.push_back(NowUs() - t);
    }
    tdm::CaptureGameArea(m);
    for (int i = 0; i < samples; ++i) {
        const double t = NowUs();
        for (int k = 0; k < kPassesPerSample; ++k) sink += ReadAllProbes(m);
        passUs.push_back((NowUs() - t) / kPassesPerSample);
    }
    Print("capture_probe_us_median", Percentile(probeUs, 50));
    Print("capture_probe_us_p90", Percentile(probeUs, 90));
    Print("capture_probe_cpu_us_mean", probeCpuUs / samples);
    Print("capture_area_us_median", Percentile(gameUs, 50));
    Print("capture_area_us_p90", Percentile(gameUs, 90));
    Print("capture_area_cpu_us_mean", gameCpuUs / samples);
    Print("capture_screen_us_median", Percentile(wholeUs, 50));
    Print("capture_screen_us_p90", Percentile(wholeUs, 90));
    Print("pass_us_median", Percentile(passUs, 50));

    if (page) {
        const tdm::Point point{m.track.GameOriginX + 400, m.track.GameOriginY + 300};
        std::vector<double> clickUs;
        const double cpuStart = ThreadCpuUs();
        for (int i = 0; i < samples * 10; ++i) {
            const double t = NowUs();
            ClickPathCalls(platform, page, point);
            clickUs.push_back(NowUs() - t);
        }
        Print("click_calls_us_median", Percentile(clickUs, 50));
        Print("click_calls_cpu_us_mean", (ThreadCpuUs() - cpuStart) / (samples * 10));
    }
    {
        // The look that keeps the auto's window on a monitor, once a second paused or running:
        // a window's rectangle (the page's stands in for the auto's own) and every monitor.
        std::vector<double> lookUs;
        int monitors = 0;
        const double cpuStart = ThreadCpuUs();
        for (int i = 0; i < samples * 10; ++i) {
            const double t = NowUs();
            const tdm::Rect r = platform.WindowRect(page);
            monitors += static_cast<int>(platform.MonitorRects().size()) + (r.left & 1);
            lookUs.push_back(NowUs() - t);
        }
        Print("window_look_us_median", Percentile(lookUs, 50));
        Print("window_look_cpu_us_mean", (ThreadCpuUs() - cpuStart) / (samples * 10));
        sink += monitors;
    }
    if (page) {
        // The stuck report's own cost, paid once a minute at most and only while the auto cannot
        // play: the copy of the page and its margin, the readings and the marks, the PNG, and the
        // whole report with its file, its ring and its log lines (in a folder of its own).
        const int reports = std::min(samples, 20);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const std::wstring folder = std::wstring(temp) + L"tdm_bench_report\\";
        CreateDirectoryW(folder.c_str(), nullptr);
        m.settings.AppFolder = tdm::win32::Narrow(folder);
        std::vector<double> copyUs, marksUs, pngUs, reportUs;
        std::size_t pngBytes = 0;
        const tdm::Point origin{m.track.GameOriginX, m.track.GameOriginY};
        for (int i = 0; i < reports; ++i) {
            double t = NowUs();
            std::optional<tdm::report::PagePicture> picture = tdm::CopyPagePicture(m, origin);
            copyUs.push_back(NowUs() - t);
            if (!picture) continue;
            t = NowUs();
            const auto all = tdm::report::ReadScreens(*picture);
            const auto nearest = tdm::report::NearestScreens(all);
            const auto diagnosis = tdm::report::Diagnose(*picture, all);
            tdm::report::DrawMarks(*picture, all, nearest, {}, "bench " + diagnosis.text);
            marksUs.push_back(NowUs() - t);
            t = NowUs();
            const auto png = platform.PngFile(picture->size, picture->pixels);
            pngUs.push_back(NowUs() - t);
            if (png) pngBytes = png->size();
            Sleep(20);
            t = NowUs();
            tdm::WritePageReport(m, "bench", "bench", tdm::kStuckPicturePrefix);
            reportUs.push_back(NowUs() - t);
        }
        Print("report_copy_us_median", Percentile(copyUs, 50));
        Print("report_marks_us_median", Percentile(marksUs, 50));
        Print("report_png_us_median", Percentile(pngUs, 50));
        Print("report_whole_us_median", Percentile(reportUs, 50));
        std::printf("report_png_bytes=%zu\nreport_samples=%d\n", pngBytes, reports);
    }
    std::printf("cpu_clock=%s\n", tdm::win32::ThreadClockAvailable() ? "thread" : "GetThreadTimes");
    const tdm::WindowHandle target = clickTitle.empty() ? 0 : platform.FindTopLevelWindow(clickTitle);
    const tdm::WindowHandle targetPage = target ? platform.FindChildWindow(target, kPageClass) : 0;
    std::printf("click_target_found=%d\n", targetPage ? 1 : 0);
    if (targetPage) {
        const tdm::Rect r = platform.WindowRect(targetPage);
        // Two points of the grey margin beyond the game's 848 x 600, where the page has no target.
        const tdm::Point point{r.left + tdm::kGameWidth + 20, r.top + tdm::kGameHeight + 20};
        const tdm::Point home{r.left + tdm::kGameWidth + 20, r.top + 40};
        if (r.Contains(point) && r.Contains(home)) {
            const tdm::Point before = platform.ReadCursorPos().value_or(tdm::Point{});
            TimeFloor(platform, home, point, 20, 0);  // warm-up
            // Back to back: the least it can cost. Paced 5 ms apart, as Speed 95's tile waits
            // space the auto's clicks: what it costs once other programs have run in between.
            const FloorFigures hot = TimeFloor(platform, home, point, samples * 5, 0);
            const FloorFigures paced = TimeFloor(platform, home, point, samples * 5, 5);
            platform.SetCursorPos(before);
            Print("click_floor_cpu_us_mean", hot.cpuUsMean);
            Print("click_floor_cpu_us_median", hot.cpuUsMedian);
            Print("click_floor_us_median", hot.wallUsMedian);
            Print("click_floor_read_cpu_us_mean", hot.callCpuUsMean[0]);
            Print("click_floor_move_cpu_us_mean", hot.callCpuUsMean[1]);
            Print("click_floor_sendinput_cpu_us_mean", hot.callCpuUsMean[2]);
            Print("click_floor_back_cpu_us_mean", hot.callCpuUsMean[3]);
            Print("click_floor_paced_cpu_us_mean", paced.cpuUsMean);
            Print("click_floor_paced_cpu_us_median", paced.cpuUsMedian);
            Print("click_floor_paced_us_median", paced.wallUsMedian);
            std::printf("click_floor_samples=%d\n", samples * 5);
        } else {
            std::fprintf(stderr, "tdm_bench: the click target's page has no margin beyond 848 x 600\n");
        }
    }
    std::printf("probes_per_pass=%d\nprobes_matched=%d\n", ProbeCount(), ReadAllProbes(m));

    // Handles stay flat over many passes as the program makes them: capture, then the probes.
    const long gdiBefore = tdm::win32::GdiObjects();
    const long userBefore = tdm::win32::UserObjects();
    for (int i = 0; i < passes; ++i) {
        tdm::CaptureGameArea(m);
        sink += ReadAllProbes(m);
    }
    std::printf("passes=%d\ngdi_before=%ld\ngdi_after=%ld\nuser_before=%ld\nuser_after=%ld\n", passes, gdiBefore,
                tdm::win32::GdiObjects(), userBefore, tdm::win32::UserObjects());
    std::printf("sink=%d\n", sink);
    std::fflush(stdout);
    return 0;
}
