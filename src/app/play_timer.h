#pragma once

namespace tdm {
class MainWindow;

// The play timer's tick: Snoozy schedule, window check, cursor park, one pass, one pump.
void PlayTimerTick(MainWindow& m);
}  // namespace tdm
