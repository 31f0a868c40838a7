#include "app/run_control.h"

#include "app/main_window.h"
#include "base/clock_text.h"
#include "engine/navigation.h"
#include "report/stuck_report.h"
#include "input/take_over.h"
#include "settings/settings.h"

namespace tdm {

void ClickStart(MainWindow& m) {
    if (IsStopped(m)) {
        RetryUnreadSettings(m);
        ClearSnoozy(m.Snoozy);
        m.form.mnuOptions.enabled = false;
        m.form.mnuStart.caption = FormatClock(m.run.RunSeconds);
        m.run.FreshStart = true;
        TrustTheLevelAgain(m);
        ForgetConditions(m);
        ResetStuckWatch(m);
        TakePointerAsFound(m);
        LogLine(m, "Start at run clock " + FormatClock(m.run.RunSeconds));
        m.platform.RaiseTimerResolution();  // tile waits of a few ms, not a system tick each
        m.form.TimerFor(kRunClockTimer).enabled = true;
        m.form.TimerFor(kHotkeyTimer).enabled = true;
        m.form.TimerFor(kPlayTimer).enabled = true;
    } else {
        SetTheme(m, kThemeOrange);
        SetStatus(m, "Paused");
        m.form.mnuStart.caption = kStartCaption;
        m.form.mnuOptions.enabled = true;
        m.form.TimerFor(kRunClockTimer).enabled = false;
        m.form.TimerFor(kHotkeyTimer).enabled = false;
        m.platform.RestoreTimerResolution();
        LogLine(m, "Pause at run clock " + FormatClock(m.run.RunSeconds));
        LogSummary(m);
        // Until the file can be read, every Pause says so: a choice made now cannot be saved.
        if (m.settings.SettingsUnread) SetStatus(m, kSettingsNotReadText);
    }
}

void RunClockTick(MainWindow& m) {
    if (IsStopped(m)) {
        m.form.TimerFor(kRunClockTimer).enabled = false;
        m.form.TimerFor(kHotkeyTimer).enabled = WaitingForTheStillHand(m);
        return;
    }
    m.run.RunSeconds += 1;
    m.form.mnuStart.caption = FormatClock(m.run.RunSeconds);
    RetryUnreadSettings(m);
}

void HotkeyTick(MainWindow& m) {
    if (WaitingForTheStillHand(m)) return WatchTheHand(m);
    // Ctrl only ever pauses. A tick already queued when a Pause stopped the timer must not
    // turn a held Ctrl into a Start.
    if (!IsStopped(m) && m.platform.CtrlDown()) return ClickStart(m);
    // A hand on the mouse is seen here too, so that it needs no pass to end a long wait.
    MouseTakenOver(m);
}

}  // namespace tdm
