#pragma once

namespace tdm {
class MainWindow;

// Before the window is first shown: client area 128 x 32, top-right corner of the screen.
void WindowLoad(MainWindow& m);
// When it is shown: seed, settings, tile tables, back buffer, topmost, menus enabled.
void FirstActivation(MainWindow& m);
// Quit, closing the window, teardown, the end of the Windows session: a choice not saved yet is
// saved (or the log says it could not be), a result screen showing is counted, the record gets
// its Quit and summary, and the program ends.
// `sessionEnds`: Windows is logging off or shutting down, and nobody is there to read a box.
void Shutdown(MainWindow& m, bool sessionEnds = false);
}  // namespace tdm
