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
struct FoundPage {
    WindowHandle browser = 0;
    WindowHandle page = 0;
    const char* condition = kGameNotFoundText;  // why there is no page
};
FoundPage FindPage(Platform& p) {
    for (const char* title : kGameWindowTitles) {
        const WindowHandle browser = p.FindTopLevelWindow(title);
        if (browser == 0) continue;
        if (p.IsMinimized(browser)) return FoundPage{browser, 0, kGameMinimizedText};
        return FoundPage{browser, p.FindChildWindow(browser, kPageAreaClass), kNoChildText};
    }
    return FoundPage{};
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

std::optional<report::PagePicture> CopyPagePicture(WindowState& m, Point origin, std::int32_t pageDpi) {
    const std::int32_t margin = PageLength(kPictureMargin, pageDpi);
    const Size page = PageSize(pageDpi);
    const Rect area{origin.x - margin, origin.y - margin, origin.x + page.width + margin, origin.y + page.height + margin};
    FitBackBufferToScreen(m);
    const Rect copied = Intersect(area, m.platform.BackBufferArea());
    if (!copied.Empty() && !m.platform.CaptureToBackBuffer(copied)) return std::nullopt;
    report::PagePicture picture =
        report::BlankPicture(Size{area.Width(), area.Height()}, Point{margin, margin}, -1);
    picture.pageDpi = pageDpi;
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

// Keeps the kPicturesKept pictures of the ring written last; no other file is touched. Those
// this run wrote are the newest, in the order written; the older ones go by their names.
void PruneRing(WindowState& m, const std::string& prefix) {
    FileSystem& files = m.platform.Files();
    std::vector<std::string>& written = m.report.picturesWritten;
    std::vector<std::pair<std::string, std::string>> older;  // key, name
    std::vector<std::string> present;
    for (const std::string& name : files.FileNames(m.settings.AppFolder)) {
        std::string key;
        if (!IsRingPicture(name, prefix, &key)) continue;
        present.push_back(name);
        if (std::find(written.begin(), written.end(), name) == written.end()) older.emplace_back(key, name);
    }
    const std::size_t count = present.size();
    if (count <= static_cast<std::size_t>(kPicturesKept)) return;
    std::sort(older.begin(), older.end());
    std::vector<std::string> order;
    for (const auto& [key, name] : older) order.push_back(name);
    for (const std::string& name : written)
        if (std::find(present.begin(), present.end(), name) != present.end()) order.push_back(name);
    for (std::size_t i = 0; i + kPicturesKept < count && i < order.size(); ++i) {
        files.Remove(m.settings.AppFolder + order[i]);
        written.erase(std::remove(written.begin(), written.end(), order[i]), written.end());
    }
}

void ReportStuck(WindowState& m) {
    std::string condition = m.form.lblInfo.caption;
    if (condition.empty()) condition = "no condition shown";
    const std::string heading =
        "Stuck: no click for " + std::to_string(kStuckMs / 1000) + " s while running, status \"" + condition + "\"";
    WritePageReport(m, heading, condition, kStuckPicturePrefix);
}

}  // namespace

std::string PlayCondition(const WindowState& m) {
    if (!m.log.condition.empty()) return m.log.condition;
    return IsStopped(m) ? "Paused" : "Playing";
}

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
    const FoundPage found = FindPage(p);
    if (found.page == 0) {
        LogLine(m, heading + "; no page to picture (" + found.condition + ")");
        out.result = PageReport::Result::NoPage;
        out.condition = found.condition;
        return out;
    }
    const Rect pageRect = p.WindowRect(found.page);
    // The scale the page showed itself at in this window, else its monitor's.
    const auto& scale = m.track.Scale;
    const std::int32_t dpi = scale.browser == found.browser && scale.pageDpi ? scale.pageDpi : p.WindowDpi(found.page);
    const std::optional<report::PagePicture> copy = CopyPagePicture(m, Point{pageRect.left, pageRect.top}, dpi);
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
    if (!out.fileName.empty()) m.report.picturesWritten.push_back(out.fileName);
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
