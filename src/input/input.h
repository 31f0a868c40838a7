// Clicks, waits and the pacing values derived from Speed.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/ticks.h"
#include "platform/platform.h"

namespace tdm {
struct WindowState;
class RandomSource;

// A button's rectangle, from the game origin: x0 to x0 + w - 1, y0 to y0 + h - 1.
struct ClickRect {
    std::int32_t x0 = 0, y0 = 0, w = 0, h = 0;
};

// The values one pass draws at its beginning and keeps for the whole pass.
struct Pacing {
    std::int32_t pace = 0;      // Int(r * 20 * SlowDown) + 10 * SlowDown
    std::int16_t slowDown = 0;  // 100 - Speed: the tile wait
};

Pacing DrawPacing(std::uint8_t speed, RandomSource& random);

// pace / 2, a half going to the even neighbour.
std::int32_t SettleWait(std::int32_t pace);
inline std::int32_t ButtonWait(std::int32_t pace, std::int32_t extra) { return pace + extra; }
inline std::int32_t ScriptWait(std::int32_t pace) { return pace + 100; }
inline constexpr std::int32_t kStandByWait = 200;

inline constexpr const char* kPageCoveredText = "Page covered";
inline constexpr const char* kNotRespondingText = "Browser not responding";
// The pointer did not reach the point of a click (another program confines it, or the point is
// on no monitor): the click is not sent and the pass ends.
inline constexpr const char* kPointerBlockedText = "Pointer blocked";
// Clicks sent to the browser between two of its answers, at most.
inline constexpr int kClicksPerAnswer = 5;
// An answer slower than this came from a busy browser: its page may still be changing (the
// repaint that follows a stall comes after the answer). A healthy page answers in well under a
// millisecond (about 0.4 ms of wall time under Wine, docs/benchmarks.md); a thread that waits
// for a core, or the 15.6 ms tick of a Windows clock, adds up to about 17 ms: three times that
// is not noise.
inline constexpr std::int32_t kSlowAnswerMs = 50;

// Asks the browser, with a bound, whether it answers, and how fast. True when it answered at
// once: the clicks since its last answer start again from 0. A browser that did not answer,
// or answered slowly, is "Browser not responding": nothing seen before must be acted on.
bool BrowserAnswers(WindowState& m);

// Whether a click at the screen point would reach this tick's page where it was measured. A
// window over the point shows "Page covered".
bool PointOnPage(WindowState& m, Point at);

// Run right after a click is sent, before the wait that follows it: what the click did is
// known by then, even if a Pause comes in the wait.
using ClickSent = std::function<void()>;

// One left click at the screen point with the user's pointer put back at once, then a wait
// of waitMs that ends early on a Pause. The click is sent only while the run state is
// running, the person at the machine has not taken the mouse (input/take_over.h), the browser
// answered within the last kClicksPerAnswer clicks, the pointer reached the point and PointOnPage
// holds, checked with the pointer already on the point: nothing runs between that check and the
// press. Returns whether the click was sent.
bool ClickAt(WindowState& m, std::int32_t x, std::int32_t y, std::int32_t waitMs, const ClickSent& sent = {});

// How often a pass's waits read Ctrl: the hotkey timer's interval. A wait that ends within the
// slack after a read falls due is not woken for it: its end reads Ctrl.
inline constexpr std::int32_t kHotkeyPollMs = 50;
inline constexpr std::int32_t kHotkeySlackMs = 10;

// A pass lends the hotkey's handler to its waits from `began` on: they read Ctrl as the hotkey
// timer would, the first of them at once. The pass's end takes it back.
void LendHotkeyToWaits(WindowState& m, std::function<void()> hotkey, std::int32_t began);
void EndHotkeyLending(WindowState& m);

enum class PumpEnd { OnPause, AtDeadlineOnly };
// The one wait: sleeps until the next message or the deadline and pumps the messages that woke
// it (menu commands and timer ticks run nested in it), never spinning; a wait already at its
// deadline pumps once. Inside a pass it reads Ctrl as the
// hotkey timer would, at least every kHotkeyPollMs. With OnPause it ends as soon as the run
// state reads stopped.
void PumpUntil(WindowState& m, std::int32_t deadline, PumpEnd end);

// Waits ms milliseconds while window messages keep flowing; ends at once on a Pause. Every
// message that comes meanwhile is processed; a wait of 0 processes messages once.
void WaitFor(WindowState& m, std::int32_t ms);

// Unless a window lies over the rectangle (relative to the game origin): the status text,
// settle wait, run-state check, a click at a random pixel of it, then pace + extra.
// Returns whether the click was sent.
bool PressButton(WindowState& m, const Pacing& pacing, std::string_view statusText, const ClickRect& button,
                 std::int32_t extra, const ClickSent& sent = {});

// A state in which nothing may be clicked: the text (only if not shown already), 200 ms.
void StandBy(WindowState& m, std::string_view statusText);

}  // namespace tdm
