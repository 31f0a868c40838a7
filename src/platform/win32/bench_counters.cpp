#include "platform/win32/bench_counters.h"

#ifdef TDM_BENCH_COUNTERS

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bench_marks.h"
#include "platform/win32/gui_objects.h"
#include "platform/win32/thread_clock.h"

namespace tdm::win32::bench {

using tdm::bench::Event;
using tdm::bench::Mark;
using tdm::bench::Site;

namespace {

constexpr std::int64_t kWriteEveryUs = 2'000'000;
// Counting the objects costs ~10 ms under Wine (a walk of the handle tables): only at the first
// capture and once after each stretch of play, when a second has passed without a capture.
constexpr std::int64_t kQuietUs = 1'000'000;

struct Counters {
    std::int64_t captures = 0;
    std::int64_t captureUs = 0;
    std::int64_t clicks = 0;
    std::vector<std::int32_t> absenceUs;
    std::int64_t moveStartUs = 0;
    bool clickPending = false;
    long gdiFirst = -1, userFirst = -1;
    long gdiNow = -1, userNow = -1;
    std::int64_t countedAtCaptures = 0;
    std::int64_t lastCaptureUs = 0;
    std::int64_t lastWriteUs = 0;
    // Each site's own time so far, wall and this thread's CPU, in nanoseconds.
    Site site = Site::Other;
    std::int64_t siteSinceWallNs = 0;
    std::int64_t siteSinceCpuNs = 0;
    std::array<std::int64_t, static_cast<std::size_t>(Site::Count)> siteWallNs{};
    std::array<std::int64_t, static_cast<std::size_t>(Site::Count)> siteCpuNs{};
    std::array<std::int64_t, static_cast<std::size_t>(Event::Count)> events{};
};

constexpr std::array<const char*, static_cast<std::size_t>(Site::Count)> kSiteNames{
    "other", "pump", "sleep", "status", "guard", "click", "capture", "answer", "screen_check", "evidence", "scale",
    "report", "counters"};
constexpr std::array<const char*, static_cast<std::size_t>(Event::Count)> kEventNames{
    "process_messages", "sleeps", "timer_messages", "paint_messages", "other_messages"};

Counters& State() {
    static Counters counters;
    return counters;
}

std::int32_t Percentile(std::vector<std::int32_t> values, int percent) {
    if (values.empty()) return -1;
    const std::size_t at = (values.size() - 1) * static_cast<std::size_t>(percent) / 100;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

// Beside the exe.
const std::wstring& CountersPath() {
    static const std::wstring path = [] {
        std::wstring exe(32768, L'\0');
        exe.resize(GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
        return exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"TandelmirBench.counters";
    }();
    return path;
}

void CountObjects(Counters& c) {
    c.gdiNow = GdiObjects();
    c.userNow = UserObjects();
    c.countedAtCaptures = c.captures;
}

void Write(const Counters& c) {
    char text[2048];
    const auto maxAbsence = c.absenceUs.empty() ? -1 : *std::max_element(c.absenceUs.begin(), c.absenceUs.end());
    std::snprintf(text, sizeof text,
                  "written_us=%lld\ncaptures=%lld\ncapture_us_total=%lld\nclicks=%lld\n"
                  "absence_samples=%zu\nabsence_median_us=%d\nabsence_max_us=%d\n"
                  "gdi_first=%ld\nuser_first=%ld\ngdi_now=%ld\nuser_now=%ld\nobjects_counted_at_captures=%lld\n",
                  static_cast<long long>(NowMicroseconds()), static_cast<long long>(c.captures),
                  static_cast<long long>(c.captureUs), static_cast<long long>(c.clicks), c.absenceUs.size(),
                  Percentile(c.absenceUs, 50), static_cast<int>(maxAbsence), c.gdiFirst, c.userFirst, c.gdiNow,
                  c.userNow, static_cast<long long>(c.countedAtCaptures));
    std::size_t used = std::strlen(text);
    // The sites as they stand at the last change of site: a few microseconds behind, at most.
    used += static_cast<std::size_t>(std::snprintf(text + used, sizeof text - used, "thread_cpu_us=%lld\n",
                                                   static_cast<long long>(ThreadCpuNs() / 1000)));
    for (std::size_t i = 0; i < kSiteNames.size() && used < sizeof text; ++i) {
        used += static_cast<std::size_t>(std::snprintf(text + used, sizeof text - used,
                                                       "site_%s_wall_us=%lld\nsite_%s_cpu_us=%lld\n", kSiteNames[i],
                                                       static_cast<long long>(c.siteWallNs[i] / 1000), kSiteNames[i],
                                                       static_cast<long long>(c.siteCpuNs[i] / 1000)));
    }
    for (std::size_t i = 0; i < kEventNames.size() && used < sizeof text; ++i) {
        used += static_cast<std::size_t>(std::snprintf(text + used, sizeof text - used, "%s=%lld\n", kEventNames[i],
                                                       static_cast<long long>(c.events[i])));
    }
    const std::wstring& path = CountersPath();
    const std::wstring temporary = path + L".tmp";
    FILE* file = _wfopen(temporary.c_str(), L"wb");
    if (!file) return;
    const bool ok = std::fputs(text, file) >= 0;
    if (std::fclose(file) == 0 && ok) MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

namespace {

std::int64_t Now(std::int64_t unitsPerSecond) {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<std::int64_t>(f.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart / frequency * unitsPerSecond + now.QuadPart % frequency * unitsPerSecond / frequency;
}

}  // namespace

std::int64_t NowMicroseconds() { return Now(1'000'000); }
std::int64_t NowNanoseconds() { return Now(1'000'000'000); }

void CaptureDone(std::int64_t startUs) {
    Counters& c = State();
    ++c.captures;
    c.lastCaptureUs = NowMicroseconds();
    c.captureUs += c.lastCaptureUs - startUs;
    if (c.captures == 1) {
        Mark mark(Site::Counters);
        CountObjects(c);
        c.gdiFirst = c.gdiNow;
        c.userFirst = c.userNow;
    }
}

void CursorMoveBegins(std::int64_t startUs) {
    Counters& c = State();
    if (!c.clickPending) c.moveStartUs = startUs;
}

void CursorMoveEnds() {
    Counters& c = State();
    if (!c.clickPending) return;
    c.clickPending = false;
    c.absenceUs.push_back(static_cast<std::int32_t>(NowMicroseconds() - c.moveStartUs));
}

void Clicked() {
    Counters& c = State();
    ++c.clicks;
    c.clickPending = true;
}

Site Dispatching(const MSG& message, Site otherwise) {
    Counters& c = State();
    switch (message.message) {
        case WM_PAINT: ++c.events[static_cast<std::size_t>(Event::PaintMessage)]; return Site::Status;
        case WM_TIMER: ++c.events[static_cast<std::size_t>(Event::TimerMessage)]; return otherwise;
        default: ++c.events[static_cast<std::size_t>(Event::OtherMessage)]; return otherwise;
    }
}

std::int64_t SiteCpuNs(Site site) { return State().siteCpuNs[static_cast<std::size_t>(site)]; }
const char* SiteName(Site site) { return kSiteNames[static_cast<std::size_t>(site)]; }

void Poll() {
    Counters& c = State();
    const std::int64_t now = NowMicroseconds();
    if (now - c.lastWriteUs < kWriteEveryUs) return;
    Mark mark(Site::Counters);
    c.lastWriteUs = now;
    if (c.countedAtCaptures != c.captures && now - c.lastCaptureUs >= kQuietUs) CountObjects(c);
    Write(c);
}

}  // namespace tdm::win32::bench

namespace tdm::bench {

Site Enter(Site to) {
    auto& c = win32::bench::State();
    const std::int64_t wallNs = win32::bench::NowNanoseconds();
    const std::int64_t cpuNs = win32::ThreadCpuNs();
    const auto at = static_cast<std::size_t>(c.site);
    if (c.siteSinceWallNs != 0) {
        c.siteWallNs[at] += wallNs - c.siteSinceWallNs;
        if (cpuNs >= 0) c.siteCpuNs[at] += cpuNs - c.siteSinceCpuNs;
    }
    c.siteSinceWallNs = wallNs;
    c.siteSinceCpuNs = cpuNs;
    const Site left = c.site;
    c.site = to;
    return left;
}

void Count(Event event) { ++win32::bench::State().events[static_cast<std::size_t>(event)]; }

}  // namespace tdm::bench

#endif
