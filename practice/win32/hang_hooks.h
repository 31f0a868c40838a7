// The hooks that make Practice.exe stop answering as a hung browser does (--hang-after,
// --hang-on-ping, --hang-at-click, --hang-at-win): the host asks them when to hang, and they
// keep the span of the last hang and the clicks sent while it lasted, which waited in the queue
// and landed when the window woke.
#pragma once

#include <windows.h>

#include <functional>

#include "options.h"

class HangHooks {
public:
    // The browser window's timer and message that hang it.
    static constexpr UINT_PTR kTimer = 3;
    // Posted to itself after answering the first WM_NULL, so the answer goes out before the hang.
    static constexpr UINT kMessage = WM_APP + 1;

    explicit HangHooks(const practice::host::Options& options) : options_(options) {}

    // The window is up: a hang after a time starts counting.
    void Arm(HWND browser) const {
        if (options_.hangAfterMs) SetTimer(browser, kTimer, static_cast<UINT>(*options_.hangAfterMs), nullptr);
    }
    // A WM_NULL (what the auto sends to learn whether the window answers): true at the one to
    // hang after.
    bool HangAfterPing() {
        if (!options_.hangOnPing || pinged_) return false;
        pinged_ = true;
        return true;
    }
    // A click taken: `sent` is the message's own time, when the click was sent.
    void NoteClick(DWORD sent) {
        if (hungTo_ != hungFrom_ && sent - hungFrom_ < hungTo_ - hungFrom_) ++lateClicks_;
    }
    // After a click that won a level, before the win screen is painted: true once a win.
    bool HangAtWin(int levelsWon) {
        if (!options_.hangAtWin || levelsWon <= winsHungAt_) return false;
        winsHungAt_ = levelsWon;
        return true;
    }
    // After the click that is the Nth.
    bool HangAtClick(int clicks) const { return options_.hangAtClick && clicks == *options_.hangAtClick; }

    // Stops answering: the thread sleeps instead of pumping messages, for --hang-for ms (none:
    // until the program is ended). `hanging` runs as it begins, `woken` when it ends.
    void Hang(HWND browser, const std::function<void()>& hanging, const std::function<void()>& woken) {
        KillTimer(browser, kTimer);
        hung_ = true;
        hungFrom_ = GetTickCount();
        hanging();
        Sleep(options_.hangForMs ? static_cast<DWORD>(*options_.hangForMs) : INFINITE);
        hungTo_ = GetTickCount();
        hung_ = false;
        woken();
    }

    bool Hung() const { return hung_; }
    int LateClicks() const { return lateClicks_; }

private:
    const practice::host::Options& options_;
    bool hung_ = false;
    // The message clock's span of the last hang.
    DWORD hungFrom_ = 0;
    DWORD hungTo_ = 0;
    int lateClicks_ = 0;
    int winsHungAt_ = 0;  // the wins after which it has stopped answering
    bool pinged_ = false;
};
