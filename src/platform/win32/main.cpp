// Tandelmir.exe: the core's main window on the real desktop.
#include <windows.h>

#include "app/main_window.h"
#include "engine/random.h"
#include "platform/win32/win32_platform.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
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
