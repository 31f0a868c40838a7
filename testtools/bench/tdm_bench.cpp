// tdm_bench.exe: what one pass costs on this desktop. Times the capture of the game area as the
// program takes it beside a copy of the whole screen (interleaved, so both meet the same load),
// a recognition pass that reads the probes of every detector, and the window-manager calls a click
// makes besides the click itself; then counts the process's GDI
// and USER objects before and after many capture-and-recognise passes. Prints key=value lines.
//
//   tdm_bench [--samples N] [--passes N] [--title TEXT]
//
// The game origin is the page area of the window titled TEXT (the practice game), else (0, 0).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "engine/capture.h"
#include "engine/detectors.h"
#include "engine/navigation.h"
#include "base/random.h"
#include "platform/win32/gui_objects.h"
#include "platform/win32/win32_platform.h"

namespace {

constexpr const char* kDefaultTitle = "Mahjong Tandelmir | Free Online Mahjong Game | Pogo - Google Chrome";
constexpr const char* kPageClass = "Chrome_RenderWidgetHostHWND";
// A recognition pass takes about a microsecond: time a batch per sample.
constexpr int kPassesPerSample = 1000;

double NowUs() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e6 / frequency;
}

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

// This thread's CPU time (user + kernel) in microseconds.
double ThreadCpuUs() {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    auto us = [](const FILETIME& t) {
        return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10.0;
    };
    return us(kernel) + us(user);
}

// The window-manager calls that every click makes besides the click itself (ClickAt: the window
// under the point, the page's rectangle, the cursor read and the two cursor moves), the cursor
// left where it is so that nothing is clicked.
void ClickPathCalls(tdm::Platform& platform, tdm::WindowHandle page, tdm::Point point) {
    volatile bool same = platform.WindowAtPoint(point) == page;
    const tdm::Rect r = platform.WindowRect(page);
    same = same && r.left <= point.x;
    const tdm::Point home = platform.CursorPos();
    platform.SetCursorPos(home);
    platform.SetCursorPos(home);
}

}  // namespace

int main(int argc, char** argv) {
    int samples = 200;
    int passes = 10000;
    std::string title = kDefaultTitle;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--samples") samples = std::max(1, std::atoi(argv[i + 1]));
        else if (arg == "--passes") passes = std::max(0, std::atoi(argv[i + 1]));
        else if (arg == "--title") title = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: tdm_bench [--samples N] [--passes N] [--title TEXT]\n");
            return 2;
        }
    }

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
        m.GameOriginX = r.left;
        m.GameOriginY = r.top;
    }
    const tdm::Rect area = tdm::CaptureArea(m.GameOriginX, m.GameOriginY, bounds);
    const tdm::Rect whole = bounds;

    std::printf("screen=%dx%d\npage_found=%d\norigin=%d,%d\narea=%dx%d\nsamples=%d\n", screen.width, screen.height,
                page ? 1 : 0, m.GameOriginX, m.GameOriginY, area.Width(), area.Height(), samples);

    // Warm up both paths once: the first copy maps the buffer and opens the X connection's image.
    tdm::CaptureGameArea(m);
    platform.CaptureToBackBuffer(whole);

    std::vector<double> areaUs, wholeUs, passUs;
    int sink = 0;
    for (int i = 0; i < samples; ++i) {
        double t = NowUs();
        tdm::CaptureGameArea(m);
        areaUs.push_back(NowUs() - t);
        t = NowUs();
        platform.CaptureToBackBuffer(whole);
        wholeUs.push_back(NowUs() - t);
    }
    tdm::CaptureGameArea(m);
    for (int i = 0; i < samples; ++i) {
        const double t = NowUs();
        for (int k = 0; k < kPassesPerSample; ++k) sink += ReadAllProbes(m);
        passUs.push_back((NowUs() - t) / kPassesPerSample);
    }
    Print("capture_area_us_median", Percentile(areaUs, 50));
    Print("capture_area_us_p90", Percentile(areaUs, 90));
    Print("capture_screen_us_median", Percentile(wholeUs, 50));
    Print("capture_screen_us_p90", Percentile(wholeUs, 90));
    Print("pass_us_median", Percentile(passUs, 50));

    if (page) {
        const tdm::Point point{m.GameOriginX + 400, m.GameOriginY + 300};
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
