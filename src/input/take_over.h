// The person at the machine takes over with the mouse: while the auto runs, a pointer that is
// not where the auto last left it was moved by a hand, and the auto pauses as a Ctrl press
// pauses it, with no click after it.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace tdm {
struct WindowState;

// A move shorter than this, in pixels along either axis, is the jitter of a mouse on a desk, not
// a hand on it: a night must not end on it.
inline constexpr std::int32_t kTakeOverPx = 4;
inline constexpr const char* kMouseMovedText = "Paused: the mouse moved";
// A hand that reaches for the Start item to pause the auto has paused it on the way: a click on
// the item this soon after is that Pause, not a Start.
inline constexpr std::int32_t kReachForPauseMs = 1500;

// Moves the pointer on the auto's behalf (onto a tile, a button, the page) and remembers it.
void MovePointer(WindowState& m, Point to);
// Puts the pointer where it stays: back where the person had it, or parked on the page.
void RestPointer(WindowState& m, Point at);
// A Start: the pointer is where the person left it; that is where the auto finds it next.
void TakePointerAsFound(WindowState& m);
// Whether `seen` lies within the jitter of a place where the auto itself put the pointer lately
// (where it rests, where it was at the Start, the last 64 points it was sent to). Under Wine a
// warp is fed back later as a move, so the pointer may show an earlier warp's point for a moment
// without anybody touching the mouse. A hand that lands within a few pixels of one of them is
// seen at its next move.
bool LeftThereByTheAuto(WindowState& m, Point seen);
// While running with the option on: when the pointer at `seen` was moved by a hand, logs why and
// pauses as Ctrl does; true when it paused.
bool TakenOverAt(WindowState& m, Point seen);
// The same with the pointer read now.
bool MouseTakenOver(WindowState& m);
// Whether a Start clicked now is the hand's own Pause arriving after the mouse made it.
bool StartIsTheHandsPause(WindowState& m);

}  // namespace tdm
