// Tandelmir.exe: the core's main window on the real desktop.
#include <windows.h>

#include "app/main_window.h"
#include "base/random.h"
#include "platform/win32/control_ids.h"
#include "platform/win32/win32_platform.h"

namespace {

// One auto per session: two would click into the same game. Held until the process ends.
constexpr wchar_t kOneAutoMutex[] = L"Local\\Tandelmir.Auto";

// Brings the running auto's window to the front, waiting a moment for one that is still
// starting. Nothing here waits on that program's thread: a second start must end at once.
void ShowRunningAuto() {
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (HWND running = FindWindowW(tdm::win32::kMainWindowClass, nullptr)) {
            if (IsIconic(running)) ShowWindowAsync(running, SW_RESTORE);
            SetForegroundWindow(running);
            return;
        }
        Sleep(100);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HANDLE oneAuto = CreateMutexW(nullptr, FALSE, kOneAutoMutex);
    if (oneAuto && GetLastError() == ERROR_ALREADY_EXISTS) {
        ShowRunningAuto();
        return 0;
    }
    tdm::win32::Win32Platform platform(instance);
    tdm::MersenneRandom random;
    tdm::MainWindow main(platform, random);
    if (!platform.CreateMainWindow(main.form, main)) return 1;
    main.OnLoad();
    platform.SyncView();
    platform.ShowMainWindow(true);
    main.OnActivate();
    platform.SyncView();
    platform.RunMessageLoop();
}
