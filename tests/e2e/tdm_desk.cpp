// tdm_desk.exe: what another program or the user does to the desktop, for the e2e tests.
//
//   tdm_desk cover X Y W H          a small topmost window at screen (X, Y), W x H, titled
//                                   "tdm cover", until it gets WM_CLOSE; prints cover=shown,
//                                   cover.click=X,Y (screen) for each left button press it gets,
//                                   and cover.clicks=N at the end
//   tdm_desk under X Y W H          the same window, titled "tdm under", at the bottom of the
//                                   z-order and not topmost: what lies under a browser, counting
//                                   the clicks that reach it
//   tdm_desk minimize TITLE         the minimise button of the top-level window TITLE
//   tdm_desk flap TITLE MS S        minimises and restores TITLE every MS ms (half the time
//                                   each) for S seconds, as a taskbar clicked by a restless user;
//                                   prints flaps=N (the cycles made)
//   tdm_desk restore TITLE          restores it, as a click on its taskbar button does
//   tdm_desk close-when FILE TITLE  posts WM_CLOSE to TITLE within a millisecond or two of FILE
//                                   appearing, for a test that must close at a precise moment;
//                                   prints posted=1 and posted.clock_ms (as moved.clock_ms)
//   tdm_desk hold FILE RELEASE      opens FILE for reading and writing with no sharing, as a
//                                   program that keeps a file to itself, prints held=1, and
//                                   closes it once RELEASE appears (held=released)
//   tdm_desk display WxH            changes the display's resolution (ChangeDisplaySettings, not
//                                   kept in the registry), as a user or a game does; every
//                                   top-level window gets WM_DISPLAYCHANGE
//   tdm_desk move TITLE X Y         moves the top-level window TITLE, as a user drags it
//   tdm_desk monitors               what a program started now sees of the displays:
//                                   monitors=N, monitor.I=left,top,right,bottom (the primary
//                                   first), screen.width, screen.height
//   tdm_desk wait-move TITLE MS     prints watching=1, then looks at the top-level window TITLE
//                                   every 2 ms until it moves or MS pass; prints moved.clock_ms
//                                   (QueryPerformanceCounter in ms: under Wine the host's
//                                   CLOCK_MONOTONIC_RAW) and window.left/top/right/bottom
//
// Output: key=value lines. Exit code 0 on success.
#include <windows.h>

#include "platform/win32/utf8.h"
#include "tool_start.h"


#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using tdm::win32::Widen;

namespace {

int coverClicks = 0;

LRESULT CALLBACK CoverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(hwnd, &at);
            ++coverClicks;
            std::printf("cover.click=%ld,%ld\n", at.x, at.y);
            std::fflush(stdout);
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(hwnd, &paint);
            HBRUSH brush = CreateSolidBrush(RGB(0, 160, 0));
            FillRect(dc, &paint.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int Cover(int x, int y, int width, int height, bool under = false) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CoverProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TdmCover";
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    if (!RegisterClassW(&windowClass)) return 1;
    // A plain popup: no frame, so the window is exactly the rectangle asked for.
    HWND window = CreateWindowExW((under ? 0 : WS_EX_TOPMOST) | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"TdmCover",
                                  under ? L"tdm under" : L"tdm cover", WS_POPUP, x, y, width, height, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    if (under) SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow(window);
    RECT box{};
    GetWindowRect(window, &box);
    std::printf("cover=shown\ncover.left=%ld\ncover.top=%ld\ncover.right=%ld\ncover.bottom=%ld\n", box.left, box.top,
                box.right, box.bottom);
    std::fflush(stdout);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::printf("cover.clicks=%d\ncover=gone\n", coverClicks);
    return 0;
}

// The system command the window's own buttons send; waits until the window shows the result.
int ShowState(const char* title, bool minimize) {
    HWND window = FindWindowW(nullptr, Widen(title).c_str());
    std::printf("found=%d\n", window ? 1 : 0);
    if (!window) return 1;
    PostMessageW(window, WM_SYSCOMMAND, minimize ? SC_MINIMIZE : SC_RESTORE, 0);
    const DWORD start = GetTickCount();
    while ((IsIconic(window) != 0) != minimize && GetTickCount() - start < 5000) Sleep(20);
    const bool iconic = IsIconic(window) != 0;
    std::printf("iconic=%d\n", iconic ? 1 : 0);
    return iconic == minimize ? 0 : 1;
}

// Both halves by the system commands the buttons send, posted: a flapping window is the
// browser's own business, and this program does not wait for it to answer.
int Flap(const char* title, int periodMs, int seconds) {
    HWND window = FindWindowW(nullptr, Widen(title).c_str());
    std::printf("found=%d\n", window ? 1 : 0);
    std::fflush(stdout);
    if (!window || periodMs < 2 || seconds < 1) return 1;
    const DWORD start = GetTickCount();
    int flaps = 0;
    while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000) {
        PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Sleep(static_cast<DWORD>(periodMs / 2));
        PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        Sleep(static_cast<DWORD>(periodMs - periodMs / 2));
        ++flaps;
    }
    std::printf("flaps=%d\n", flaps);
    return 0;
}

int CloseWhen(const char* file, const char* title) {
    HWND window = FindWindowW(nullptr, Widen(title).c_str());
    std::printf("found=%d\n", window ? 1 : 0);
    std::fflush(stdout);
    if (!window) return 1;
    const std::wstring path = Widen(file);
    // Polled, not watched: Sleep(1) under Wine is about a millisecond, good enough here.
    while (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(1);
    const BOOL posted = PostMessageW(window, WM_CLOSE, 0, 0);
    LARGE_INTEGER frequency{}, now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    std::printf("posted=%d\nposted.clock_ms=%.1f\n", posted ? 1 : 0,
                static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart));
    return posted ? 0 : 1;
}

int Hold(const char* file, const char* release) {
    HANDLE held = CreateFileW(Widen(file).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::printf("held=0\nerror=%lu\n", GetLastError());
        return 1;
    }
    std::printf("held=1\n");
    std::fflush(stdout);
    const std::wstring path = Widen(release);
    while (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(20);
    const bool closed = CloseHandle(held) != 0;
    std::printf("held=released\n");
    return closed ? 0 : 1;
}

int ChangeDisplay(const char* size) {
    int width = 0, height = 0;
    if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return 2;
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsW(&mode, 0);
    std::printf("result=%ld\nscreen.width=%d\nscreen.height=%d\n", result, GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN));
    return result == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
}

int Move(const char* title, int x, int y) {
    HWND window = FindWindowW(nullptr, Widen(title).c_str());
    std::printf("found=%d\n", window ? 1 : 0);
    if (!window) return 1;
    const BOOL moved = SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT box{};
    GetWindowRect(window, &box);
    std::printf("moved=%d\nwindow.left=%ld\nwindow.top=%ld\nwindow.right=%ld\nwindow.bottom=%ld\n", moved ? 1 : 0,
                box.left, box.top, box.right, box.bottom);
    return moved ? 0 : 1;
}

BOOL CALLBACK ListMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    auto* rects = reinterpret_cast<std::vector<RECT>*>(list);
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
        rects->insert(rects->begin(), info.rcMonitor);
    } else {
        rects->push_back(info.rcMonitor);
    }
    return TRUE;
}

int Monitors() {
    std::vector<RECT> rects;
    EnumDisplayMonitors(nullptr, nullptr, ListMonitor, reinterpret_cast<LPARAM>(&rects));
    std::printf("monitors=%zu\n", rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i)
        std::printf("monitor.%zu=%ld,%ld,%ld,%ld\n", i, rects[i].left, rects[i].top, rects[i].right, rects[i].bottom);
    std::printf("screen.width=%d\nscreen.height=%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return rects.empty() ? 1 : 0;
}

int WaitMove(const char* title, int limitMs) {
    HWND window = FindWindowW(nullptr, Widen(title).c_str());
    RECT before{};
    if (!window || !GetWindowRect(window, &before)) {
        std::printf("found=0\n");
        return 1;
    }
    std::printf("watching=1\n");
    std::fflush(stdout);
    LARGE_INTEGER frequency{}, now{};
    QueryPerformanceFrequency(&frequency);
    const DWORD start = GetTickCount();
    RECT box = before;
    while (EqualRect(&box, &before) && static_cast<int>(GetTickCount() - start) < limitMs) {
        Sleep(2);
        GetWindowRect(window, &box);
    }
    QueryPerformanceCounter(&now);
    const bool moved = !EqualRect(&box, &before);
    std::printf("moved=%d\nmoved.clock_ms=%.1f\nwindow.left=%ld\nwindow.top=%ld\nwindow.right=%ld\nwindow.bottom=%ld\n",
                moved ? 1 : 0, static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart),
                box.left, box.top, box.right, box.bottom);
    return moved ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tdm_desk cover X Y W H\n"
                 "       tdm_desk minimize|restore TITLE\n"
                 "       tdm_desk close-when FILE TITLE\n"
                 "       tdm_desk hold FILE RELEASE\n"
                 "       tdm_desk display WxH\n"
                 "       tdm_desk move TITLE X Y\n"
                 "       tdm_desk monitors\n"
                 "       tdm_desk wait-move TITLE MS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    StartTool();
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "cover" && argc == 6) {
        return Cover(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    }
    if (command == "under" && argc == 6)
        return Cover(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), true);
    if (command == "flap" && argc == 5) return Flap(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if ((command == "minimize" || command == "restore") && argc == 3) return ShowState(argv[2], command == "minimize");
    if (command == "close-when" && argc == 4) return CloseWhen(argv[2], argv[3]);
    if (command == "hold" && argc == 4) return Hold(argv[2], argv[3]);
    if (command == "display" && argc == 3) {
        const int rc = ChangeDisplay(argv[2]);
        return rc == 2 ? Usage() : rc;
    }
    if (command == "move" && argc == 5) return Move(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "monitors" && argc == 2) return Monitors();
    if (command == "wait-move" && argc == 4) return WaitMove(argv[2], std::atoi(argv[3]));
    return Usage();
}
