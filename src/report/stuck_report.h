// When the auto cannot play, it shows why. While it runs (not in a Snoozy break, not in a result
// screen's wait), a spell of 60 s without a click gives one report: a PNG of the page area with
// a margin, every probe of every known screen marked on it, beside the settings; and in the log
// the condition, the picture's name, the three nearest screens with every probe's expected and
// seen colour, and a diagnosis where the evidence points to one. Options -> Picture writes the
// same picture and report at any time. While play goes well a pass adds one counter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "report/page_report.h"

namespace tdm {
struct WindowState;

// A spell without a click this long gives a report.
inline constexpr std::int32_t kStuckMs = 60'000;
// Pictures of one kind kept beside the settings; older ones of that kind's exact pattern go.
inline constexpr int kPicturesKept = 10;
// Around the page in the picture, on every side; the strip with the text covers the top margin.
inline constexpr std::int32_t kPictureMargin = 24;
// "Tandelmir-stuck-20261213-031407.png", and "-2" to "-9" before ".png" when a name is taken.
inline constexpr const char* kStuckPicturePrefix = "Tandelmir-stuck-";
// Options -> Picture: "Tandelmir-page-20261213-031407.png".
inline constexpr const char* kPagePicturePrefix = "Tandelmir-page-";

// A Start: the next tick begins a spell afresh.
void ResetStuckWatch(WindowState& m);

// At the end of every play tick while running. A click, a Snoozy break (`inBreak`) or a result
// screen's wait begins a new spell; a spell of kStuckMs gives one report.
void WatchForStuck(WindowState& m, bool inBreak);

// Whether `name` is a picture of the ring that `prefix` names: prefix, date, "-", time, an
// optional "-2" to "-9", ".png". Its sort key comes in `key`.
bool IsRingPicture(std::string_view name, std::string_view prefix, std::string* key = nullptr);

// The page area at `origin` and the margin around it, copied from the screen: -1 where no monitor
// shows anything; nothing when the screen could not be copied.
// The page is drawn at `pageDpi`: its size and the margin are at that scale.
std::optional<report::PagePicture> CopyPagePicture(WindowState& m, Point origin, std::int32_t pageDpi = kNaturalDpi);

struct PageReport {
    enum class Result { Saved, NoPage, NotCopied, NotSaved };
    Result result = Result::NoPage;
    std::string fileName;  // when saved
    std::string diagnosis;
    std::string condition;  // NoPage: why ("Game minimized", ...)
};

// What keeps the auto from playing now, for a picture's strip: the lasting condition of the
// night's record, else "Playing" or "Paused". Never a status a tool left on the line.
std::string PlayCondition(const WindowState& m);

// A picture of the game's page with its marks, saved beside the settings under `prefix` (the
// ring of that prefix pruned to kPicturesKept), and the report's lines in the log after
// `heading`. `condition` goes into the picture's strip. Where there is no page (no game window,
// minimised, no page area), the log lines alone.
PageReport WritePageReport(WindowState& m, const std::string& heading, const std::string& condition,
                           const char* prefix);

}  // namespace tdm
