// The geometry of the screen: where the monitors lie, and what of a rectangle lies on them.
// Monitors come as the platform lists them, the primary first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace tdm {

// The rectangle that holds every monitor.
Rect VirtualScreen(const std::vector<Rect>& monitors);
bool OnAnyMonitor(const std::vector<Rect>& monitors, Point p);

// Whether every pixel of `r` lies on some monitor (it may span several).
bool OnMonitors(const std::vector<Rect>& monitors, const Rect& r);

// The monitor that holds most of `r` (the primary when none does).
Rect MonitorOf(const std::vector<Rect>& monitors, const Rect& r);

// Whether the user can still grab a window: at least a quarter of its title bar's width lies
// on the monitors, on one or across several, each part at least half the bar's height.
bool TitleBarReachable(const Rect& window, std::int32_t titleBarHeight, const std::vector<Rect>& monitors);

}  // namespace tdm
