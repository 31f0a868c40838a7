// The back buffer, the capture of the game area and the colour probes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/page_scale.h"
#include "platform/form.h"
#include "platform/platform.h"

namespace tdm {
struct WindowState;

// Reads the monitors and makes the back buffer cover all of them (start-up, and whenever
// the displays have changed since).
void FitBackBufferToScreen(WindowState& m);

// The least rectangle, from the game origin, that holds every probe point a pass can read: the
// probes of every dialog detector and of the level navigation. It lies inside the game area.
Rect ProbeArea();

// The probe area of the page at `origin` drawn at `pageDpi`, clipped to `bounds`.
Rect CaptureArea(Point origin, std::int32_t pageDpi, const Rect& bounds);

// Copies the probe area into the back buffer at its own screen coordinates, on whichever
// monitor it lies. Every probe reads what a whole-screen copy would give (and -1 off every
// monitor), at a fraction of the cost. False when the screen could not be copied: there is
// no picture to act on.
bool CaptureGameArea(WindowState& m);

// A pass judged its picture: a screen it knows, or none.
void NoteScreenJudged(WindowState& m, bool known);

// Strict per-channel comparison; -1 splits into white.
bool ColorNear(std::int32_t a, std::int32_t b, std::int16_t tolerance);

// The captured pixel at (dx, dy) from the game origin.
std::int32_t ReadProbe(WindowState& m, std::int32_t dx, std::int32_t dy);

// A probe with one or two reference colours (0 alternatives = single colour).
struct Probe {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    Color color = 0;
    Color alternative = 0;
    bool hasAlternative = false;
};

bool ProbeMatches(WindowState& m, const Probe& probe, std::int16_t tolerance);

}  // namespace tdm
