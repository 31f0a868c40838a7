#pragma once

namespace tdm {
struct WindowState;

inline constexpr const char* kScreenNotReadableText = "Screen not readable";

// One pass of the play engine over a fresh capture of the game area.
void PlayTick(WindowState& m);
}  // namespace tdm
