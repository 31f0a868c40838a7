#pragma once

namespace tdm {
class MainWindow;

// One pass of the play engine over a fresh capture of the game area.
void PlayTick(MainWindow& m);
}  // namespace tdm
