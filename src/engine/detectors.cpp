#include "engine/detectors.h"

#include "base/window_state.h"
#include "engine/click_evidence.h"
#include "input/input.h"

namespace tdm {

namespace {

constexpr Color kAltBlue = Rgb(91, 160, 253);  // the other look of every blue dialog button

constexpr Probe Two(std::int32_t dx, std::int32_t dy, Color c) { return Probe{dx, dy, c, kAltBlue, true}; }
constexpr Probe One(std::int32_t dx, std::int32_t dy, Color c) { return Probe{dx, dy, c, 0, false}; }

constexpr Color kOkayTop = Rgb(47, 146, 216);
constexpr Color kOkayBottom = Rgb(90, 95, 211);

// "Okay!" stands at one of six heights Y: probes at Y and Y + 47, click rows Y + 16 on.
constexpr Detector OkayAt(std::int32_t y) {
    return Detector{"Okay!", nullptr, {Two(400, y, kOkayTop), Two(400, y + 47, kOkayBottom), Probe{}},
                    2,       7,       ClickRect{398, y + 16, 51, 16},
                    500};
}

// One detector a row.
// clang-format off
constexpr std::array<Detector, 14> kDetectors{{
    {"Continue Game", nullptr, {Two(400, 128, Rgb(46, 145, 216)), Two(400, 175, kOkayBottom), Probe{}}, 2, 7,
     ClickRect{356, 144, 127, 15}, 500},
    OkayAt(458),
    OkayAt(483),
    OkayAt(496),
    OkayAt(478),
    OkayAt(490),
    OkayAt(464),
    {"< back <", nullptr, {One(12, 25, Rgb(39, 87, 165)), One(20, 25, Rgb(255, 255, 255)), Probe{}}, 2, 7,
     ClickRect{21, 19, 14, 14}, 1000},
    {"Continue", nullptr, {Two(400, 380, kOkayTop), Two(400, 414, kOkayBottom), Probe{}}, 2, 7,
     ClickRect{390, 391, 69, 12}, 500},
    {"Okay", nullptr, {Two(400, 367, Rgb(47, 145, 216)), Two(400, 401, Rgb(89, 96, 211)), Probe{}}, 2, 7,
     ClickRect{406, 378, 36, 12}, 500},
    {"Play", nullptr, {One(224, 193, Rgb(217, 88, 38)), One(354, 333, Rgb(162, 27, 23)), Probe{}}, 2, 5,
     ClickRect{350, 433, 103, 35}, 1000},
    {"Keep Trying", nullptr, {One(354, 283, Rgb(185, 240, 68)), One(383, 297, Rgb(226, 73, 73)), Probe{}}, 2, 5,
     ClickRect{424, 465, 115, 17}, 500},
    {"Back", "You Win!",
     {One(252, 274, Rgb(255, 210, 0)), One(440, 250, Rgb(255, 222, 83)), One(285, 537, Rgb(75, 62, 62))}, 3, 5,
     ClickRect{273, 531, 92, 32}, 500},
    {"Retry", "Nice Try!",
     {One(251, 266, Rgb(93, 188, 255)), One(553, 300, Rgb(93, 188, 255)), One(470, 519, Rgb(75, 62, 62))}, 3, 5,
     ClickRect{458, 509, 48, 12}, 500},
}};
// clang-format on

// The result screens' buttons answer a win or a loss; every other detector is a dialog.
void LogAnswer(WindowState& m, const Detector& d) {
    const std::string_view button = d.statusText;
    if (button == "Back") {
        LogCounted(m, NightEvent::LevelWon, "Level won");
    } else if (button == "Retry") {
        LogCounted(m, NightEvent::LevelLost, "Level lost");
    } else {
        LogCounted(m, NightEvent::DialogAnswered, "Dialog answered: " + std::string(button));
    }
}

}  // namespace

std::span<const Detector> DialogDetectors() { return kDetectors; }

bool RunDialogDetectors(WindowState& m, const Pacing& pacing) {
    int& counted = m.script.countedScreen;
    for (std::size_t row = 0; row < kDetectors.size(); ++row) {
        const Detector& d = kDetectors[row];
        // The screen is recognised by probes 1 and 2; the first that fails ends the detector.
        if (!ProbeMatches(m, d.probes[0], d.tolerance) || !ProbeMatches(m, d.probes[1], d.tolerance)) continue;
        // A screen still there after its answer was counted is the same screen: a click that
        // did not take (the page was busy) does not win the level twice.
        const int screen = static_cast<int>(row);
        if (counted != screen) counted = -1;
        // The game answered: the scripts before count no more. A dialog leaves the board as it
        // was, and the rest of a script cut short with it; a result screen ends the attempt.
        m.script.UnchangedScripts = 0;
        ForgetClicks(m);
        if (d.probeCount == 3) m.script.Rest = {};
        m.script.resultShowing = d.probeCount == 3 && counted != screen ? screen : -1;
        // The result screens show their button colour only after the fanfare: wait for it.
        if (d.probeCount == 3 && !ProbeMatches(m, d.probes[2], d.tolerance)) {
            StandBy(m, d.waitingText);
            return true;
        }
        // Counted and written as the click goes, so a Pause in the wait after it finds it done.
        PressButton(m, pacing, d.statusText, d.click, d.extra, [&m, &d, screen] {
            if (m.script.countedScreen == screen) return;
            m.script.countedScreen = screen;
            m.script.resultShowing = -1;
            LogAnswer(m, d);
        });
        return true;
    }
    counted = -1;
    m.script.resultShowing = -1;
    return false;
}

void CountResultShowingAtEnd(WindowState& m) {
    const int screen = m.script.resultShowing;
    if (screen < 0 || screen == m.script.countedScreen) return;
    m.script.countedScreen = screen;
    m.script.resultShowing = -1;
    const bool won = std::string_view(kDetectors[static_cast<std::size_t>(screen)].statusText) == "Back";
    LogCounted(m, won ? NightEvent::LevelWon : NightEvent::LevelLost,
               won ? "Level won (its screen showing at the end)" : "Level lost (its screen showing at the end)");
}

}  // namespace tdm
