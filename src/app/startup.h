#pragma once

namespace tdm {
class MainWindow;

// Before the window is first shown: client area 128 x 32, top-right corner of the screen.
void WindowLoad(MainWindow& m);
// After a display change, and once a second (a display change may come with no message): a
// window no longer wholly on one monitor goes back to the top-right corner of the primary
// screen; one the auto put in that corner and the user has not moved since follows the corner
// to where it is now; one the user placed on a monitor stays.
void KeepWindowOnScreen(MainWindow& m);
// When it is shown: seed, settings, tile tables, back buffer, topmost, menus enabled.
void FirstActivation(MainWindow& m);
// Quit, closing the window, teardown: the program ends at once, nothing is saved.
void Shutdown(MainWindow& m);
}  // namespace tdm
