#include "engine/screen_check.h"

#include <algorithm>
#include <vector>

#include "base/window_state.h"
#include "engine/capture.h"
#include "engine/detectors.h"
#include "engine/navigation.h"
#include "platform/bench_marks.h"

namespace tdm {

namespace {

bool Shows(WindowState& m, NavProbe p) { return ProbeMatches(m, kNavProbes[p], kNavTolerance); }

}  // namespace

std::span<const Rect> ScriptCheckAreas() {
    static const std::vector<Rect> areas = [] {
        std::vector<Rect> r;
        auto add = [&r](const Probe& p) { r.push_back(Rect{p.dx, p.dy, p.dx + 1, p.dy + 1}); };
        for (const Detector& d : DialogDetectors()) {
            add(d.probes[0]);
            add(d.probes[1]);
        }
        for (NavProbe p : {kProbeA, kProbeF, kProbeG, kProbeH, kProbeI, kProbeJ, kProbeK, kProbeL}) add(kNavProbes[p]);
        return FewestCopies(std::move(r));
    }();
    return areas;
}

ScriptScreen CheckScriptScreen(WindowState& m, std::span<const Rect> alsoCopy) {
    const bench::Mark mark(bench::Site::ScreenCheck);
    std::vector<Rect> areas;
    areas.reserve(ScriptCheckAreas().size() + alsoCopy.size());
    for (const Rect& r : ScriptCheckAreas()) areas.push_back(m.ScreenRect(r));
    if (!alsoCopy.empty()) {
        areas.insert(areas.end(), alsoCopy.begin(), alsoCopy.end());
        areas = FewestCopies(std::move(areas));
    }
    // No picture is no evidence: stop, and let the next pass see what there is.
    if (!m.platform.CaptureAreasToBackBuffer(areas)) return ScriptScreen::Unseen;

    bool dialog = false;
    for (const Detector& d : DialogDetectors())
        dialog = dialog || (ProbeMatches(m, d.probes[0], d.tolerance) && ProbeMatches(m, d.probes[1], d.tolerance));
    const bool marks = Shows(m, kProbeH) && Shows(m, kProbeI);
    // Gone only on the evidence of another screen: a result screen (or a dialog without the
    // level behind it), the level collection, the Play screen. Marks that merely do not show
    // (a window over one, a monitor turned off, a page half drawn) say nothing of the board.
    if ((dialog && !marks) || Shows(m, kProbeA) || (Shows(m, kProbeF) && Shows(m, kProbeG))) return ScriptScreen::Gone;
    if (dialog) return ScriptScreen::Blocked;
    if (!marks) return ScriptScreen::Unseen;
    if ((Shows(m, kProbeJ) && Shows(m, kProbeK)) || Shows(m, kProbeL)) return ScriptScreen::Blocked;
    return ScriptScreen::Level;
}

}  // namespace tdm
