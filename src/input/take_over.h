// The person at the machine takes over with the mouse. Where the system tells a person's input
// from the input programs send (Platform::TakeHandMoves), a move of the person's of more than a
// few pixels pauses the auto as a Ctrl press does, with no click after it, wherever the pointer
// lands; nothing the auto or another program does to the pointer counts. Where it cannot, a
// pointer that is not where the auto last left it was moved by a hand.
#pragma once

#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace tdm {
struct WindowState;

// A move shorter than this, in pixels along either axis, is the jitter of a mouse on a desk, not
// a hand on it: a night must not end on it.
inline constexpr std::int32_t kTakeOverPx = 4;
// A hand's moves count together until it has been still this long: a slow hand adds up.
inline constexpr std::int32_t kHandStillMs = 1000;
inline constexpr const char* kMouseMovedText = "Paused: the mouse moved";

// Moves the pointer on the auto's behalf (onto a tile, a button, the page) and remembers it.
void MovePointer(WindowState& m, Point to);
// Puts the pointer where it stays: back where the person had it, or parked on the page.
void RestPointer(WindowState& m, Point at);
// A Start: the pointer is where the person left it; that is where the auto finds it next. The
// person's moves made before it are forgotten.
void TakePointerAsFound(WindowState& m);
// Where the input cannot be told apart: whether `seen` lies within the jitter of a place where
// the auto itself put the pointer lately (where it rests, where it was at the Start, the last 64
// points it was sent to). Under Wine a warp is fed back later as a move, so the pointer may show
// an earlier warp's point for a moment without anybody touching the mouse.
bool LeftThereByTheAuto(WindowState& m, Point seen);
// While running with the option on: when a hand took the mouse, logs why and pauses as Ctrl
// does; true when it paused. `seen` is the pointer read now: nothing when it cannot be read,
// which is no sign of a hand.
bool TakenOverAt(WindowState& m, std::optional<Point> seen);
// The same with the pointer read now.
bool MouseTakenOver(WindowState& m);
// Paused by the hand, which has not been still for kHandStillMs since: the Start item reads
// "Paused (mouse)" and a click on it is the hand arriving, not a Start.
bool WaitingForTheStillHand(const WindowState& m);
// Run by the hotkey timer while WaitingForTheStillHand: once the hand has been still, the item
// reads Start again.
void WatchTheHand(WindowState& m);

}  // namespace tdm
