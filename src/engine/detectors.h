// The game's dialogs and result screens: one table of data, read by one small loop.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/capture.h"
#include "input/input.h"

namespace tdm {
struct WindowState;
struct Pacing;

struct Detector {
    const char* statusText;   // the button about to be clicked
    const char* waitingText;  // result screens: the stand-by while probe 3 does not show yet
    std::array<Probe, 3> probes;
    std::int32_t probeCount;
    std::int16_t tolerance;
    ClickRect click;
    std::int32_t extra;  // added to pace for the wait after the click
};

std::span<const Detector> DialogDetectors();

// Tries the detectors in order; answers the first that fires and returns true.
bool RunDialogDetectors(WindowState& m, const Pacing& pacing);
// At the end of the program: a result screen the last pass saw and did not answer yet is a
// level won or lost, counted in the log and the summary.
void CountResultShowingAtEnd(WindowState& m);

}  // namespace tdm
