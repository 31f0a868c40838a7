#include "app/main_window.h"

#include "app/run_control.h"
#include "app/startup.h"
#include "settings/option_editor.h"
#include "tools/tools.h"
#include "tracking/play_timer.h"

namespace tdm {

MainWindow::MainWindow(Platform& p, RandomSource& r) : platform(p), random(r) {}

bool IsStopped(const MainWindow& m) { return m.form.mnuStart.caption == kStartCaption; }

void SetStatus(MainWindow& m, std::string_view text) { m.form.lblInfo.SetText(text); }

void ShowStatusOnce(MainWindow& m, std::string_view text) {
    if (m.form.lblInfo.caption != text) m.form.lblInfo.SetText(text);
}

void ShowCondition(MainWindow& m, std::string_view text) {
    ShowStatusOnce(m, text);
    NoteCondition(m, text);
}

void SetTheme(MainWindow& m, Color color) {
    const Color text = color == Rgb(0, 0, 0) ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
    m.form.back = color;
    m.form.fore = text;
    for (Label* label : {&m.form.lblInfo, &m.form.lblOption, &m.form.lblTalk}) {
        label->back = color;
        label->fore = text;
    }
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
        case MenuCommand::Start: ClickStart(*this); break;
        case MenuCommand::Save: SaveOption(*this); break;
    }
}

void MainWindow::OnTimer(TimerId timer) {
    switch (timer) {
        case TimerId::Timer1: PlayTimerTick(*this); break;
        case TimerId::Timer3: RunClockTick(*this); break;
        case TimerId::Timer4: HotkeyTick(*this); break;
    }
}

void MainWindow::OnScrollChange(std::int32_t value) { ScrollBarChanged(*this, value); }

void MainWindow::OnUnload() { Shutdown(*this); }

void MainWindow::OnDisplayChange() { KeepWindowOnScreen(*this); }

}  // namespace tdm
