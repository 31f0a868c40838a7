#pragma once

namespace tdm {
class MainWindow;

// A click of mnuStart: Start when stopped, Pause when running.
void ClickStart(MainWindow& m);
void RunClockTick(MainWindow& m);
void HotkeyTick(MainWindow& m);
}  // namespace tdm
