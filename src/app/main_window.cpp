#include "app/main_window.h"

#include "app/play_timer.h"
#include "app/run_control.h"
#include "app/startup.h"
#include "app/window_check.h"
#include "settings/option_editor.h"
#include "settings/settings.h"
#include "input/take_over.h"
#include "tools/tools.h"

namespace tdm {

MainWindow::MainWindow(Platform& p, RandomSource& r) : WindowState(p, r) {
    run.PauseRun = [this] {
        if (!IsStopped(*this)) ClickStart(*this);
    };
}

void MainWindow::OnLoad() { WindowLoad(*this); }

void MainWindow::OnActivate() {
    if (Activated) return;  // start-up runs once; the snapshot hides and shows the window again
    Activated = true;
    FirstActivation(*this);
}

void MainWindow::OnMenu(MenuCommand command) {
    switch (command) {
        case MenuCommand::Level0: ChooseLevel(*this, 0); break;
        case MenuCommand::Level1: ChooseLevel(*this, 1); break;
        case MenuCommand::Speed: OpenOptionEditor(*this, OptionKind::Speed); break;
        case MenuCommand::Frequency: OpenOptionEditor(*this, OptionKind::Frequency); break;
        case MenuCommand::Duration: OpenOptionEditor(*this, OptionKind::Duration); break;
        case MenuCommand::Picture: TakeSnapshot(*this); break;
        case MenuCommand::About: ShowAbout(*this); break;
        case MenuCommand::Quit: Shutdown(*this); break;
        case MenuCommand::Start:
            // The hand that paused the auto has not been still since: its click on the item
            // (which says so) is the hand arriving to pause it, not a Start.
            if (WaitingForTheStillHand(*this)) {
                SetStatus(*this, kMouseMovedText);
                break;
            }
            ClickStart(*this);
            break;
        case MenuCommand::Save: SaveOption(*this); break;
        case MenuCommand::MousePause: ToggleMousePause(*this); break;
    }
}

void MainWindow::OnTimer(TimerId timer) {
    switch (timer) {
        case kPlayTimer: PlayTimerTick(*this); break;
        case kWindowCheckTimer: KeepWindowOnScreen(*this); break;
        case kRunClockTimer: RunClockTick(*this); break;
        case kHotkeyTimer: HotkeyTick(*this); break;
    }
}

void MainWindow::OnScrollChange(std::int32_t value) { ScrollBarChanged(*this, value); }

// The Level menu's check mark is the file's level once the file can be read.
void MainWindow::OnMenuOpen() { RetryUnreadSettings(*this); }

void MainWindow::OnUnload() { Shutdown(*this); }

void MainWindow::OnDisplayChange() { KeepWindowOnScreen(*this); }

// A logoff or shutdown ends the program as Quit does: the record gets its Quit and summary.
void MainWindow::OnEndSession() { Shutdown(*this, true); }

void MainWindow::OnMoveSize(bool started) {
    MovingWindow = started;
    // Let go: where the user dropped it is checked at once.
    if (!started) KeepWindowOnScreen(*this);
}

}  // namespace tdm
