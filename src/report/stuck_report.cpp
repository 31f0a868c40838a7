#include "report/stuck_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/ticks.h"
#include "base/window_state.h"
#include "engine/capture.h"
#include "engine/detectors.h"
#include "platform/bench_marks.h"
#include "platform/monitors.h"
#include "report/page_report.h"
#include "tracking/track_game_window.h"

namespace tdm {

namespace {

// The stand-by of a result screen whose button does not show yet: the game is busy, not stuck.
bool InResultWait(const WindowState& m) {
    const std::string& status = m.form.lblInfo.caption;
    if (status.empty()) return false;
    for (const Detector& d : DialogDetectors())
        if (d.waitingText && status == d.waitingText) return true;
    return false;
}

// The game's page area as it is now, found afresh: the report does not rely on a pass's state.
WindowHandle FindPage(Platform& p) {
    for (const char* title : kGameWindowTitles) {
        const WindowHandle browser = p.FindTopLevelWindow(title);
        if (browser == 0) continue;
        if (p.IsMinimized(browser)) return 0;
        return p.FindChildWindow(browser, kPageAreaClass);
    }
    return 0;
}

std::string Stamp(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

bool Digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<report::PagePicture> CopyPagePicture(WindowState& m, Point origin) {
    const Rect area{origin.x - kPictureMargin, origin.y - kPictureMargin, origin.x + kGameWidth + kPictureMargin,
                    origin.y + kGameHeight + kPictureMargin};
    FitBackBufferToScreen(m);
    const Rect copied = Intersect(area, m.platform.BackBufferArea());
    if (!copied.Empty() && !m.platform.CaptureToBackBuffer(copied)) return std::nullopt;
    report::PagePicture picture =
        report::BlankPicture(Size{area.Width(), area.Height()}, Point{kPictureMargin, kPictureMargin}, -1);
    for (std::int32_t y = copied.top; y < copied.bottom; ++y)
        for (std::int32_t x = copied.left; x < copied.right; ++x)
            if (OnAnyMonitor(m.capture.Monitors, Point{x, y}))
                picture.Set(x - area.left, y - area.top, m.platform.BackBufferPixel(x, y));
    return picture;
}

namespace {

// Writes the picture under a name not taken yet: the time's name, else with "-2" to "-9".
std::string SaveNew(WindowState& m, const std::string& prefix, const std::string& stamp,
                    const std::vector<std::uint8_t>& bytes) {
    FileSystem& files = m.platform.Files();
    for (int n = 1; n <= 9; ++n) {
        const std::string name = prefix + stamp + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        if (files.WriteNew(m.settings.AppFolder + name, bytes)) return name;
        if (files.FileLength(m.settings.AppFolder + name) < 0) return {};  // not taken: the write itself failed
    }
    return {};
}

// Keeps the newest kPicturesKept pictures of the ring; no other file is touched.
void PruneRing(WindowState& m, const std::string& prefix) {
    FileSystem& files = m.platform.Files();
    std::vector<std::pair<std::string, std::string>> ring;  // key, name
    for (const std::string& name : files.FileNames(m.settings.AppFolder)) {
        std::string key;
        if (IsRingPicture(name, prefix, &key)) ring.emplace_back(key, name);
    }
    if (ring.size() <= static_cast<std::size_t>(kPicturesKept)) return;
    std::sort(ring.begin(), ring.end());
    for (std::size_t i = 0; i + kPicturesKept < ring.size(); ++i) files.Remove(m.settings.AppFolder + ring[i].second);
}

void ReportStuck(WindowState& m) {
    std::string condition = m.form.lblInfo.caption;
    if (condition.empty()) condition = "no condition shown";
    const std::string heading =
        "Stuck: no click for " + std::to_string(kStuckMs / 1000) + " s while running, status \"" + condition + "\"";
    WritePageReport(m, heading, condition, kStuckPicturePrefix);
}

}  // namespace

void ResetStuckWatch(WindowState& m) {
    m.report.armed = false;
    m.report.reported = false;
}

void WatchForStuck(WindowState& m, bool inBreak) {
    ReportState& r = m.report;
    const std::int32_t now = m.platform.TickCount();
    if (!r.armed || r.clicksSent != r.clicksSeen || inBreak || InResultWait(m)) {
        r.armed = true;
        r.clicksSeen = r.clicksSent;
        r.since = now;
        r.reported = false;
        return;
    }
    if (r.reported || TickDiff(now, r.since) < kStuckMs) return;
    r.reported = true;
    ReportStuck(m);
}

bool IsRingPicture(std::string_view name, std::string_view prefix, std::string* key) {
    if (name.size() < prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    std::string_view rest = name.substr(prefix.size());
    if (rest.size() < 19 || rest.substr(rest.size() - 4) != ".png") return false;
    rest.remove_suffix(4);
    // 20261213-031407, then "-N" with N from 2 to 9 or nothing.
    if (!Digits(rest.substr(0, 8)) || rest[8] != '-' || !Digits(rest.substr(9, 6))) return false;
    const std::string_view tail = rest.substr(15);
    if (!tail.empty() && (tail.size() != 2 || tail[0] != '-' || tail[1] < '2' || tail[1] > '9')) return false;
    if (key) *key = std::string(rest.substr(0, 15)) + (tail.empty() ? "1" : std::string(1, tail[1]));
    return true;
}

PageReport WritePageReport(WindowState& m, const std::string& heading, const std::string& condition,
                           const char* prefix) {
    const bench::Mark mark(bench::Site::Report);
    PageReport out;
    Platform& p = m.platform;
    const WindowHandle page = FindPage(p);
    if (page == 0) {
        LogLine(m, heading + "; no page to picture");
        out.result = PageReport::Result::NoPage;
        return out;
    }
    const Rect pageRect = p.WindowRect(page);
    const std::optional<report::PagePicture> copy = CopyPagePicture(m, Point{pageRect.left, pageRect.top});
    if (!copy) {
        LogLine(m, heading + "; the screen could not be copied, no picture");
        out.result = PageReport::Result::NotCopied;
        return out;
    }
    report::PagePicture picture = *copy;
    const std::vector<report::ScreenReading> all = report::ReadScreens(picture);
    const std::vector<report::ScreenReading> nearest = report::NearestScreens(all);
    const report::Diagnosis diagnosis = report::Diagnose(picture, all);
    out.diagnosis = diagnosis.text;

    const LocalTime t = p.LocalNow();
    const bool faulty = m.report.faultCondition == condition && !m.report.faultPoints.empty();
    const std::vector<Point> faults = faulty ? m.report.faultPoints : std::vector<Point>{};
    report::DrawMarks(picture, all, nearest, faults,
                      condition + "   " + FormatLocalTime(t.year, t.month, t.day, t.hour, t.minute, t.second));
    const auto png = p.PngFile(picture.size, picture.pixels);
    if (png) out.fileName = SaveNew(m, prefix, Stamp(t), *png);
    if (out.fileName.empty()) {
        LogLine(m, heading + "; the picture could not be saved in " + m.settings.AppFolder);
        out.result = PageReport::Result::NotSaved;
    } else {
        PruneRing(m, prefix);
        LogLine(m, heading + "; picture " + out.fileName);
        out.result = PageReport::Result::Saved;
    }
    if (faulty) {
        std::string where;
        for (const Point& f : faults) where += (where.empty() ? "" : ", ") + std::to_string(f.x) + "," + std::to_string(f.y);
        LogLine(m, "At fault (" + condition + "): " + where);
    }
    for (const std::string& line : report::ReportLines(nearest, diagnosis)) LogLine(m, line);
    return out;
}

}  // namespace tdm
