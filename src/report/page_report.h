// What the auto saw when it could not play: every screen it knows, each probe with its expected
// colour, its tolerance and the colour seen on a picture of the page; the screens nearest to the
// picture; one diagnosis where the evidence points to one; and the marks drawn on the picture.
// Plain data and pure functions: the picture comes from the caller (stuck_report.h takes it from
// the screen), so the unit tests work on small synthetic pages.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/capture.h"
#include "platform/platform.h"

namespace tdm::report {

// A picture of the page area with a margin: 0x00BBGGRR pixels row by row, -1 where no monitor
// shows anything. The page's top-left corner (the game origin) lies at `pageAt`; the page is
// read at the scale `pageDpi` (base/page_scale.h).
struct PagePicture {
    Size size;
    Point pageAt;
    std::vector<std::int32_t> pixels;
    std::int32_t pageDpi = kNaturalDpi;

    // -1 outside the picture.
    std::int32_t At(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= size.width || y >= size.height) return -1;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)];
    }
    // Where a page coordinate lies on the picture at the scale `dpi`.
    Point PagePixel(std::int32_t dx, std::int32_t dy, std::int32_t dpi) const {
        return Point{pageAt.x + PageToScreen(dx, dpi), pageAt.y + PageToScreen(dy, dpi)};
    }
    Point PagePixel(std::int32_t dx, std::int32_t dy) const { return PagePixel(dx, dy, pageDpi); }
    // The pixel that shows a page coordinate.
    std::int32_t AtPage(std::int32_t dx, std::int32_t dy) const {
        const Point p = PagePixel(dx, dy);
        return At(p.x, p.y);
    }
    void Set(std::int32_t x, std::int32_t y, std::int32_t c) {
        if (x < 0 || y < 0 || x >= size.width || y >= size.height) return;
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)] = c;
    }
};

// A picture of `size` filled with one colour, the page at `pageAt`.
PagePicture BlankPicture(Size size, Point pageAt, std::int32_t color);

// A screen of the game as the auto recognises it: its probes, their names and their tolerance.
struct ScreenProbes {
    std::string name;
    std::vector<Probe> probes;
    std::vector<std::string> labels;  // "A" to "L" for the level screens, "1" to "3" for a dialog's
    std::int16_t tolerance = 0;
};

// Every screen the passes test: each dialog and result screen, the level collection, the Play
// screen and the running level.
std::span<const ScreenProbes> KnownScreens();

// A probe read on a picture.
struct ProbeReading {
    std::string label;
    Probe probe;
    std::int16_t tolerance = 0;
    std::int32_t seen = -1;
    bool held = false;
    // The expected colour nearer to the one seen (the probe's own or its alternative).
    Color expected = 0;
    // Steps past the tolerance in the worst channel; 0 when the probe held.
    std::int32_t miss = 0;
};

struct ScreenReading {
    const ScreenProbes* screen = nullptr;
    std::vector<ProbeReading> probes;
    int missed = 0;
    // Probes missed by more than kFarMiss steps: a colour that is not the expected one at all.
    int farMissed = 0;
    std::int32_t totalMiss = 0;
};

// A miss beyond this many steps past the tolerance is not a shade of the expected colour.
inline constexpr std::int32_t kFarMiss = 40;

// One probe on the picture, with the same comparison as a pass (ColorNear).
ProbeReading ReadProbeOn(const PagePicture& picture, const Probe& probe, std::int16_t tolerance,
                         std::string label = {}, Point offset = {});

// Every known screen read on the picture, in the order of KnownScreens.
std::vector<ScreenReading> ReadScreens(const PagePicture& picture);

// The `count` screens nearest to the picture: fewest probes missed by far, then fewest missed,
// then the smallest miss (steps past the tolerance, added up); the table's order breaks ties.
std::vector<ScreenReading> NearestScreens(const std::vector<ScreenReading>& all, std::size_t count = 3);

struct Diagnosis {
    enum class Kind { None, Shifted, OffScreen, Scaled, Moved, Foreign };
    Kind kind = Kind::None;
    // Shifted: the steps per channel (red, green, blue) that the page's colours are off by.
    std::int32_t shift[3] = {0, 0, 0};
    // Moved: the offset that makes one screen's every probe hold, when there is one.
    bool commonOffset = false;
    Point offset;
    // Scaled: the page's scale over the one it was read at.
    double factor = 1.0;
    std::string screen;  // the screen the evidence comes from
    std::string text;    // the sentence for the log; empty for None
};

// How far a screen's expected colours are looked for around their probes.
inline constexpr std::int32_t kMoveRadius = 8;

// One diagnosis where the evidence points to one, in this order:
// - every probe of the nearest screen off by about the same amount per channel (a channel pinned
//   at 0 or 255 counts as off by as much as it could be): "colours shifted by about ...";
// - part of the page lies on no monitor: "part of the page is off the screen";
// - a screen holds whole when the page is read at another scale: "the page looks scaled by
//   about 0.8: set the browser's zoom for the game to 100 % (Ctrl+0)";
// - the expected colours of a screen all found a few pixels from its probes, where no screen
//   holds: "the page looks moved or scaled ...";
// - every screen has a probe missed by far: "this does not look like the game's page".
Diagnosis Diagnose(const PagePicture& picture, const std::vector<ScreenReading>& all);

// "93,69,214"; "none" for -1.
std::string ColorText(std::int32_t color);

// The lines for the log after its heading: the nearest screens, each probe with its offset from
// the game origin, the expected colour with its tolerance and the colour seen; then the diagnosis.
std::vector<std::string> ReportLines(const std::vector<ScreenReading>& nearest, const Diagnosis& diagnosis);

// Colours of the marks.
inline constexpr Color kHeldMark = Rgb(0, 230, 0);
inline constexpr Color kMissedMark = Rgb(255, 0, 0);
inline constexpr Color kFaultMark = Rgb(255, 0, 255);
inline constexpr Color kStripBack = Rgb(32, 32, 32);
inline constexpr Color kStripText = Rgb(255, 255, 255);
inline constexpr Color kOffScreen = Rgb(96, 96, 96);
// The ring around a probe: the pixels at a distance from 4 to 6 from it (the probe itself and
// its neighbours stay as seen).
inline constexpr std::int32_t kRingInner = 4;
inline constexpr std::int32_t kRingOuter = 6;
// The strip at the top of the picture: the condition's text and the time.
inline constexpr std::int32_t kStripHeight = 24;

// Draws the marks on the picture: pixels off every monitor in grey; a ring around every probe
// of every screen, green where it held and red where it missed, the nearest screens last (on
// top) with their probes' labels; a square around each point at fault (a covered click point, a
// hidden corner; offsets from the game origin); the strip with `stripText` along the top.
void DrawMarks(PagePicture& picture, const std::vector<ScreenReading>& all, const std::vector<ScreenReading>& nearest,
               std::span<const Point> faults, const std::string& stripText);

// Text in the report font with its top-left corner at (x, y).
void DrawText(PagePicture& picture, std::int32_t x, std::int32_t y, const std::string& text, int scale, Color color);

}  // namespace tdm::report
