#include "report/page_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/detectors.h"
#include "engine/navigation.h"
#include "report/report_font.h"

namespace tdm::report {

namespace {

std::int32_t Channel(std::int32_t v, int shift) { return (v >> shift) & 255; }
constexpr int kShifts[3] = {0, 8, 16};  // red, green, blue in 0x00BBGGRR

// The largest difference of one channel, read as ColorNear reads them (-1 is white).
std::int32_t Worst(std::int32_t a, std::int32_t b) {
    std::int32_t worst = 0;
    for (int shift : kShifts) worst = std::max(worst, std::abs(Channel(a, shift) - Channel(b, shift)));
    return worst;
}

std::string Signed(std::int32_t v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

std::vector<ScreenProbes> MakeScreens() {
    std::vector<ScreenProbes> screens;
    const auto detectors = DialogDetectors();
    for (const Detector& d : detectors) {
        ScreenProbes s;
        const std::string_view button = d.statusText;
        if (d.waitingText) {
            s.name = std::string(d.waitingText) + " screen";
        } else if (button == "< back <") {
            s.name = "Back arrow page";
        } else {
            s.name = "\"" + std::string(button) + "\" dialog";
            // The dialogs that stand at several heights are told apart by their first probe's.
            int alike = 0;
            for (const Detector& other : detectors) alike += std::string_view(other.statusText) == button;
            if (alike > 1) s.name += " at " + std::to_string(d.probes[0].dy);
        }
        for (std::int32_t i = 0; i < d.probeCount; ++i) {
            s.probes.push_back(d.probes[static_cast<std::size_t>(i)]);
            s.labels.push_back(std::to_string(i + 1));
        }
        s.tolerance = d.tolerance;
        screens.push_back(std::move(s));
    }
    auto nav = [&screens](std::string name, std::initializer_list<NavProbe> probes) {
        ScreenProbes s;
        s.name = std::move(name);
        for (NavProbe p : probes) {
            s.probes.push_back(kNavProbes[p]);
            s.labels.push_back(std::string(1, static_cast<char>('A' + static_cast<int>(p))));
        }
        s.tolerance = kNavTolerance;
        screens.push_back(std::move(s));
    };
    nav("Level collection", {kProbeA, kProbeD, kProbeE});
    nav("Play screen", {kProbeF, kProbeG});
    nav("Level", {kProbeH, kProbeI});
    return screens;
}

bool Better(const ScreenReading& a, const ScreenReading& b) {
    if (a.farMissed != b.farMissed) return a.farMissed < b.farMissed;
    if (a.missed != b.missed) return a.missed < b.missed;
    return a.totalMiss < b.totalMiss;
}

// The offsets within the radius, nearest first (0, 0 included), in a fixed order.
const std::vector<Point>& OffsetsByDistance() {
    static const std::vector<Point> offsets = [] {
        std::vector<Point> o;
        for (std::int32_t dy = -kMoveRadius; dy <= kMoveRadius; ++dy)
            for (std::int32_t dx = -kMoveRadius; dx <= kMoveRadius; ++dx)
                if (dx * dx + dy * dy <= kMoveRadius * kMoveRadius) o.push_back(Point{dx, dy});
        std::stable_sort(o.begin(), o.end(),
                         [](Point a, Point b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
        return o;
    }();
    return offsets;
}

bool HoldsAt(const PagePicture& picture, const ScreenProbes& s, std::size_t i, Point offset) {
    return ReadProbeOn(picture, s.probes[i], s.tolerance, {}, offset).held;
}

// Every probe of the nearest screens off by about the same amount per channel.
bool FindShift(const std::vector<ScreenReading>& nearest, Diagnosis& d) {
    constexpr std::int32_t kSlack = 3;  // steps one probe's shift may differ from the others'
    for (const ScreenReading& r : nearest) {
        if (r.probes.size() < 2 || r.missed == 0) continue;
        bool offScreen = false;
        for (const ProbeReading& p : r.probes) offScreen = offScreen || p.seen < 0;
        if (offScreen) continue;
        std::int32_t shift[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            // A channel pinned at 0 or 255 says only that the shift went at least that far.
            std::vector<std::int32_t> free;
            for (const ProbeReading& p : r.probes) {
                const std::int32_t seen = Channel(p.seen, kShifts[c]);
                if (seen != 0 && seen != 255) free.push_back(seen - Channel(static_cast<std::int32_t>(p.expected), kShifts[c]));
            }
            if (free.empty()) continue;
            std::sort(free.begin(), free.end());
            const std::size_t n = free.size();
            shift[c] = n % 2 ? free[n / 2] : (free[n / 2 - 1] + free[n / 2]) / 2;
        }
        bool alike = true;
        for (const ProbeReading& p : r.probes)
            for (int c = 0; c < 3; ++c) {
                const std::int32_t expected = Channel(static_cast<std::int32_t>(p.expected), kShifts[c]);
                const std::int32_t predicted = std::clamp(expected + shift[c], 0, 255);
                alike = alike && std::abs(predicted - Channel(p.seen, kShifts[c])) <= kSlack;
            }
        const std::int32_t largest = std::max({std::abs(shift[0]), std::abs(shift[1]), std::abs(shift[2])});
        if (!alike || largest < 2) continue;
        d.kind = Diagnosis::Kind::Shifted;
        std::copy(std::begin(shift), std::end(shift), std::begin(d.shift));
        d.screen = r.screen->name;
        d.text = "colours shifted by about " + Signed(shift[0]) + " " + Signed(shift[1]) + " " + Signed(shift[2]) +
                 " (red, green, blue, on the " + d.screen + "): a colour profile, HDR or Night light";
        return true;
    }
    return false;
}

// A screen whose every expected colour lies a few pixels from its probe.
bool FindMove(const PagePicture& picture, const std::vector<ScreenReading>& ranked, Diagnosis& d) {
    for (const ScreenReading& r : ranked) {
        const ScreenProbes& s = *r.screen;
        if (s.probes.size() < 2) continue;
        bool all = true, moved = false;
        for (std::size_t i = 0; i < s.probes.size() && all; ++i) {
            bool found = false;
            for (const Point& o : OffsetsByDistance())
                if (HoldsAt(picture, s, i, o)) {
                    found = true;
                    moved = moved || o != Point{};
                    break;
                }
            all = found;
        }
        if (!all || !moved) continue;
        d.kind = Diagnosis::Kind::Moved;
        d.screen = s.name;
        for (const Point& o : OffsetsByDistance()) {
            bool every = true;
            for (std::size_t i = 0; i < s.probes.size() && every; ++i) every = HoldsAt(picture, s, i, o);
            if (every) {
                d.commonOffset = true;
                d.offset = o;
                break;
            }
        }
        d.text = "the page looks moved or scaled: check the zoom and the display scaling (the " + s.name +
                 (d.commonOffset ? " found moved by " + Signed(d.offset.x) + " " + Signed(d.offset.y) + " pixels)"
                                 : "'s colours found a few pixels from its probes)");
        return true;
    }
    return false;
}

std::int32_t ToPixel(Color c) { return static_cast<std::int32_t>(c); }

ProbeReading ReadProbeAt(const PagePicture& picture, const Probe& probe, std::int16_t tolerance, std::string label,
                         Point offset, std::int32_t dpi);

// Part of the page, as it is drawn at its scale, lies on no monitor.
bool FindOffScreen(const PagePicture& picture, Diagnosis& d) {
    const Size page = PageSize(picture.pageDpi);
    for (std::int32_t y = 0; y < page.height; ++y)
        for (std::int32_t x = 0; x < page.width; ++x)
            if (picture.At(picture.pageAt.x + x, picture.pageAt.y + y) < 0) {
                d.kind = Diagnosis::Kind::OffScreen;
                d.text = "part of the page is off the screen";
                return true;
            }
    return false;
}

// "0.8", "1.25": the factor as a user reads it.
std::string FactorText(double factor) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", factor);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// A screen that holds whole when the page is read at another scale, from a third of the scale
// used to three times it: the middle of the run of such scales nearest to the one used.
bool FindScale(const PagePicture& picture, Diagnosis& d) {
    const std::int32_t used = picture.pageDpi;
    auto holdsAt = [&picture](std::int32_t dpi, std::string* name) {
        for (const ScreenProbes& s : KnownScreens()) {
            if (s.probes.size() < 2) continue;
            bool all = true;
            for (std::size_t i = 0; i < s.probes.size() && all; ++i)
                all = ReadProbeAt(picture, s.probes[i], s.tolerance, {}, {}, dpi).held;
            if (!all) continue;
            *name = s.name;
            return true;
        }
        return false;
    };
    std::int32_t best = 0, bestDistance = 0;
    std::string bestName;
    for (std::int32_t dpi = std::max(used / 3, 8); dpi <= 3 * used;) {
        std::string name;
        if (std::abs(dpi - used) <= 1 || !holdsAt(dpi, &name)) {
            ++dpi;
            continue;
        }
        std::int32_t last = dpi;
        std::string ignored;
        while (last + 1 <= 3 * used && std::abs(last + 1 - used) > 1 && holdsAt(last + 1, &ignored)) ++last;
        const std::int32_t middle = (dpi + last) / 2;
        if (best == 0 || std::abs(middle - used) < bestDistance) {
            best = middle;
            bestDistance = std::abs(middle - used);
            bestName = name;
        }
        dpi = last + 1;
    }
    if (best == 0) return false;
    d.kind = Diagnosis::Kind::Scaled;
    d.screen = bestName;
    d.factor = static_cast<double>(best) / used;
    d.text = "the page looks scaled by about " + FactorText(d.factor) + ": set the browser's zoom for the game to 100 % (Ctrl+0)";
    return true;
}

void Ring(PagePicture& picture, Point at, Color color) {
    const std::int32_t outer = kRingOuter + 1;
    for (std::int32_t dy = -outer; dy <= outer; ++dy)
        for (std::int32_t dx = -outer; dx <= outer; ++dx) {
            const std::int32_t d4 = 4 * (dx * dx + dy * dy);
            const std::int32_t in = 2 * kRingInner - 1, out = 2 * kRingOuter + 1, edge = 2 * outer + 1;
            if (d4 >= in * in && d4 <= out * out) {
                picture.Set(at.x + dx, at.y + dy, ToPixel(color));
            } else if (d4 > out * out && d4 <= edge * edge) {
                picture.Set(at.x + dx, at.y + dy, 0);  // a dark edge: the ring shows on any colour
            }
        }
}

void Square(PagePicture& picture, Point at, Color color) {
    constexpr std::int32_t kHalf = 9;
    for (std::int32_t dy = -kHalf - 1; dy <= kHalf + 1; ++dy)
        for (std::int32_t dx = -kHalf - 1; dx <= kHalf + 1; ++dx) {
            const std::int32_t edge = std::max(std::abs(dx), std::abs(dy));
            if (edge >= kHalf - 2 && edge <= kHalf) picture.Set(at.x + dx, at.y + dy, ToPixel(color));
            if (edge == kHalf + 1 || edge == kHalf - 3) picture.Set(at.x + dx, at.y + dy, 0);
        }
    // A cross on the point itself.
    for (std::int32_t k = -3; k <= 3; ++k) {
        if (k == 0) continue;
        picture.Set(at.x + k, at.y, ToPixel(color));
        picture.Set(at.x, at.y + k, ToPixel(color));
    }
}

void Marks(PagePicture& picture, const ScreenReading& r, bool labelled) {
    for (const ProbeReading& p : r.probes) {
        const Point at = picture.PagePixel(p.probe.dx, p.probe.dy);
        const Color color = p.held ? kHeldMark : kMissedMark;
        Ring(picture, at, color);
        if (!labelled || p.label.empty()) continue;
        // Black on a white box beside the ring: legible on any page.
        const std::int32_t left = at.x + kRingOuter + 2, top = at.y - 4;
        for (std::int32_t y = top - 1; y < top + 8; ++y)
            for (std::int32_t x = left - 1; x < left + TextWidth(p.label, 1) + 1; ++x)
                picture.Set(x, y, ToPixel(Rgb(255, 255, 255)));
        DrawText(picture, left, top, p.label, 1, 0);
    }
}

}  // namespace

PagePicture BlankPicture(Size size, Point pageAt, std::int32_t color) {
    PagePicture p;
    p.size = size;
    p.pageAt = pageAt;
    p.pixels.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), color);
    return p;
}

std::span<const ScreenProbes> KnownScreens() {
    static const std::vector<ScreenProbes> screens = MakeScreens();
    return screens;
}

ProbeReading ReadProbeOn(const PagePicture& picture, const Probe& probe, std::int16_t tolerance, std::string label,
                         Point offset) {
    return ReadProbeAt(picture, probe, tolerance, std::move(label), offset, picture.pageDpi);
}

namespace {
ProbeReading ReadProbeAt(const PagePicture& picture, const Probe& probe, std::int16_t tolerance, std::string label,
                         Point offset, std::int32_t dpi) {
    ProbeReading r;
    r.label = std::move(label);
    r.probe = probe;
    r.tolerance = tolerance;
    const Point at = picture.PagePixel(probe.dx + offset.x, probe.dy + offset.y, dpi);
    r.seen = picture.At(at.x, at.y);
    const std::int32_t first = Worst(r.seen, ToPixel(probe.color));
    std::int32_t worst = first;
    r.expected = probe.color;
    if (probe.hasAlternative) {
        const std::int32_t second = Worst(r.seen, ToPixel(probe.alternative));
        if (second < first) {
            worst = second;
            r.expected = probe.alternative;
        }
    }
    r.held = worst < tolerance;  // as ColorNear: a channel off by the tolerance misses
    r.miss = r.held ? 0 : worst - (tolerance - 1);
    return r;
}
}  // namespace

std::vector<ScreenReading> ReadScreens(const PagePicture& picture) {
    std::vector<ScreenReading> all;
    for (const ScreenProbes& s : KnownScreens()) {
        ScreenReading r;
        r.screen = &s;
        for (std::size_t i = 0; i < s.probes.size(); ++i) {
            r.probes.push_back(ReadProbeOn(picture, s.probes[i], s.tolerance, s.labels[i]));
            const ProbeReading& p = r.probes.back();
            r.missed += !p.held;
            r.farMissed += p.miss > kFarMiss;
            r.totalMiss += p.miss;
        }
        all.push_back(std::move(r));
    }
    return all;
}

std::vector<ScreenReading> NearestScreens(const std::vector<ScreenReading>& all, std::size_t count) {
    std::vector<ScreenReading> ranked = all;
    std::stable_sort(ranked.begin(), ranked.end(), Better);
    if (ranked.size() > count) ranked.resize(count);
    return ranked;
}

Diagnosis Diagnose(const PagePicture& picture, const std::vector<ScreenReading>& all) {
    Diagnosis d;
    const std::vector<ScreenReading> ranked = NearestScreens(all, all.size());
    // A screen that shows whole: its colours are right, whatever keeps the auto from playing.
    if (ranked.empty() || ranked.front().missed == 0) return d;
    const std::vector<ScreenReading> nearest(ranked.begin(), ranked.begin() + std::min<std::ptrdiff_t>(3, std::ssize(ranked)));
    if (FindShift(nearest, d)) return d;
    if (FindOffScreen(picture, d)) return d;
    if (FindScale(picture, d)) return d;
    if (FindMove(picture, ranked, d)) return d;
    if (ranked.front().farMissed > 0) {
        d.kind = Diagnosis::Kind::Foreign;
        d.text = "this does not look like the game's page: every screen has a probe far from its colour";
    }
    return d;
}

std::string ColorText(std::int32_t color) {
    if (color < 0) return "none";
    return std::to_string(Channel(color, 0)) + "," + std::to_string(Channel(color, 8)) + "," +
           std::to_string(Channel(color, 16));
}

std::vector<std::string> ReportLines(const std::vector<ScreenReading>& nearest, const Diagnosis& diagnosis) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        const ScreenReading& r = nearest[i];
        lines.push_back("Nearest screen " + std::to_string(i + 1) + ": " + r.screen->name + ", " +
                        std::to_string(r.missed) + " of " + std::to_string(r.probes.size()) + " probes missed");
        for (const ProbeReading& p : r.probes) {
            std::string expected = ColorText(ToPixel(p.probe.color));
            if (p.probe.hasAlternative) expected += " or " + ColorText(ToPixel(p.probe.alternative));
            lines.push_back("  probe " + p.label + " at " + std::to_string(p.probe.dx) + "," +
                            std::to_string(p.probe.dy) + ": expected " + expected + " within " +
                            std::to_string(p.tolerance - 1) + ", seen " + ColorText(p.seen) + ", " +
                            (p.held ? std::string("held") : "missed by " + std::to_string(p.miss)));
        }
    }
    if (diagnosis.kind != Diagnosis::Kind::None) lines.push_back("Diagnosis: " + diagnosis.text);
    return lines;
}

void DrawText(PagePicture& picture, std::int32_t x, std::int32_t y, const std::string& text, int scale, Color color) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::int32_t left = x + static_cast<std::int32_t>(i) * kAdvance * scale;
        if (left >= picture.size.width) break;
        for (int gy = 0; gy < kGlyphHeight; ++gy)
            for (int gx = 0; gx < kGlyphWidth; ++gx) {
                if (!GlyphOn(text[i], gx, gy)) continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        picture.Set(left + gx * scale + sx, y + gy * scale + sy, ToPixel(color));
            }
    }
}

void DrawMarks(PagePicture& picture, const std::vector<ScreenReading>& all, const std::vector<ScreenReading>& nearest,
               std::span<const Point> faults, const std::string& stripText) {
    for (std::int32_t& c : picture.pixels)
        if (c < 0) c = ToPixel(kOffScreen);
    for (const ScreenReading& r : all) Marks(picture, r, false);
    for (auto it = nearest.rbegin(); it != nearest.rend(); ++it) Marks(picture, *it, true);
    for (const Point& f : faults) Square(picture, picture.PagePixel(f.x, f.y), kFaultMark);
    for (std::int32_t y = 0; y < std::min(kStripHeight, picture.size.height); ++y)
        for (std::int32_t x = 0; x < picture.size.width; ++x) picture.Set(x, y, ToPixel(kStripBack));
    DrawText(picture, 6, 3, stripText, 2, kStripText);
}

}  // namespace tdm::report
