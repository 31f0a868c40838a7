#pragma once

namespace tdm {
class MainWindow;

inline constexpr const char* kScreenNotReadableText = "Screen not readable";

// One pass of the play engine over a fresh capture of the game area.
void PlayTick(MainWindow& m);
}  // namespace tdm
