// Clicks, waits and the pacing values derived from Speed.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace tdm {
class MainWindow;
class RandomSource;

// The values one pass draws at its beginning and keeps for the whole pass.
struct Pacing {
    std::int32_t pace = 0;       // Int(r * 20 * SlowDown) + 10 * SlowDown
    std::int16_t slowDown = 0;   // 100 - Speed: the tile wait
};

Pacing DrawPacing(std::uint8_t speed, RandomSource& random);

// pace / 2, a half going to the even neighbour.
std::int32_t SettleWait(std::int32_t pace);
inline std::int32_t ButtonWait(std::int32_t pace, std::int32_t extra) { return pace + extra; }
inline std::int32_t ScriptWait(std::int32_t pace) { return pace + 100; }
inline constexpr std::int32_t kStandByWait = 200;

// Deadline arithmetic on the wrapping 32-bit tick counter: no overflow, no trouble at the wrap.
std::int32_t TickAdd(std::int32_t tick, std::int32_t ms);
std::int32_t TickDiff(std::int32_t later, std::int32_t earlier);

inline constexpr const char* kPageCoveredText = "Page covered";

// Whether a click at the screen point would reach this tick's page where it was measured. A
// window over the point shows "Page covered".
bool PointOnPage(MainWindow& m, Point at);

// One left click at the screen point with the user's pointer put back at once, then a wait
// of waitMs that ends early on a Pause. The click is sent only while the run state is
// running and PointOnPage holds. Returns whether the click was sent.
bool ClickAt(MainWindow& m, std::int32_t x, std::int32_t y, std::int32_t waitMs);

// Waits ms milliseconds while window messages keep flowing; ends at once on a Pause.
// Always processes messages at least once.
void WaitFor(MainWindow& m, std::int32_t ms);

// Unless a window lies over the rectangle (relative to the game origin): the status text,
// settle wait, run-state check, a click at a random pixel of it, then pace + extra.
// Returns whether the click was sent.
bool PressButton(MainWindow& m, const Pacing& pacing, std::string_view statusText, std::int32_t x0,
                 std::int32_t y0, std::int32_t w, std::int32_t h, std::int32_t extra);

// A state in which nothing may be clicked: the text (only if not shown already), 200 ms.
void StandBy(MainWindow& m, std::string_view statusText);

}  // namespace tdm
