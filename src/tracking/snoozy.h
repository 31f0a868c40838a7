// Snoozy breaks: now and then a random rest in which nothing is clicked.
#pragma once

#include <cstdint>

namespace tdm {
struct WindowState;

// When the next break begins, or when the one under way ends; 0 when none is set.
struct SnoozySchedule {
    std::int32_t NextBreakTick = 0;
    std::int32_t BreakEndTick = 0;
};

// A Start: no break is set; the first play tick draws the next one.
inline void ClearSnoozy(SnoozySchedule& s) { s = SnoozySchedule{}; }

// Keeps the break schedule on every play tick; true when this tick is a break tick and must
// not play.
bool SnoozyTick(WindowState& m, SnoozySchedule& s, std::uint8_t frequency, std::uint8_t duration);

}  // namespace tdm
