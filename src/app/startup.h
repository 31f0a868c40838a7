#pragma once

namespace tdm {
class MainWindow;

// Before the window is first shown: client area 128 x 32, top-right corner of the screen.
void WindowLoad(MainWindow& m);
// When it is shown: seed, settings, tile tables, back buffer, topmost, menus enabled.
void FirstActivation(MainWindow& m);
// Quit, closing the window, teardown: the program ends at once, nothing is saved.
void Shutdown(MainWindow& m);
}  // namespace tdm
