#include "platform/win32/win32_platform.h"

#include <algorithm>
#include <array>
#include <string>

#include <mmsystem.h>

#include "platform/bench_marks.h"
#include "platform/fine_clock.h"
#include "platform/win32/bench_counters.h"
#include "platform/win32/png_file.h"
#include "platform/win32/screen_bitmap.h"

namespace tdm::win32 {

namespace {

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle ToHandle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// Windows 10 1803 and later; an older system refuses the flag and the waits keep the plain one.
constexpr DWORD kHighResolutionTimerFlag = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

// Since Windows 11 the system may ignore a process's timer resolution while its windows are
// minimised or hidden, and a user may well minimise the auto's window: every short wait would
// last a whole 15.6 ms tick again. A process can opt out of that while it needs the resolution.
// SetProcessInformation is looked up, not linked: Windows 7 has none.
struct PowerThrottlingState {
    ULONG version;
    ULONG controlMask;
    ULONG stateMask;
};
constexpr int kProcessPowerThrottling = 4;  // PROCESS_INFORMATION_CLASS
constexpr ULONG kIgnoreTimerResolution = 0x4;  // PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION

bool HonourTimerResolution(bool always) {
    using SetInformation = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);
    static const auto set = reinterpret_cast<SetInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetProcessInformation")));
    if (!set) return false;
    // Control without state: always honour the resolution; neither: the system decides again.
    PowerThrottlingState state{1, always ? kIgnoreTimerResolution : 0, 0};
    return set(GetCurrentProcess(), kProcessPowerThrottling, &state, sizeof state) != 0;
}

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance) {
    LARGE_INTEGER frequency{};
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) counterFrequency_ = frequency.QuadPart;
    waitTimer_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimerFlag, TIMER_ALL_ACCESS);
}

Win32Platform::~Win32Platform() {
    RestoreTimerResolution();
    if (waitTimer_) CloseHandle(waitTimer_);
}

bool Win32Platform::CreateMainWindow(Form& form, FormEvents& events) {
    view_ = std::make_unique<MainView>(instance_, form, events);
    if (!view_->Create()) return false;
    view_->SetRawInputSink([this](HRAWINPUT input) { handInput_.OnRawInput(input); });
    // Refused, the person's hand is told by where the pointer is (the core's older rule).
    handInput_.Register(view_->hwnd());
    return true;
}

void Win32Platform::SyncView() {
    if (view_) view_->Sync();
}

void Win32Platform::RunMessageLoop() {
    for (;;) {
#ifdef TDM_BENCH_COUNTERS
        bench::Poll();
#endif
        SyncView();
        MSG message{};
        BOOL got = FALSE;
        {
            const tdm::bench::Mark mark(tdm::bench::Site::Sleep);
            got = GetMessageW(&message, nullptr, 0, 0);
        }
        if (got <= 0) EndProgram();
        TranslateMessage(&message);
        const tdm::bench::Mark mark(bench::Dispatching(message, tdm::bench::Site::Other));
        DispatchMessageW(&message);
    }
}

// ---- window manager ----
//
// The browser's thread may hang, and a call that sends it a message waits with it. Of the calls
// below only ResizeWindow and WindowResponds reach that thread, the first posted, the second
// bounded. The rest read what the window manager keeps for each window: FindWindow compares
// the title stored with the window (it never asks with WM_GETTEXT), GetWindowRect and IsIconic
// read its rectangle and style, and WindowFromPoint sends WM_NCHITTEST only to the calling
// thread's own windows.

WindowHandle Win32Platform::FindTopLevelWindow(std::string_view title) {
    const std::string text(title);
    return ToHandle(FindWindowA(nullptr, text.c_str()));
}

WindowHandle Win32Platform::FindChildWindow(WindowHandle parent, std::string_view className) {
    const std::string text(className);
    return ToHandle(FindWindowExA(ToHwnd(parent), nullptr, text.c_str(), nullptr));
}

bool Win32Platform::IsMinimized(WindowHandle window) { return IsIconic(ToHwnd(window)) != 0; }

Rect Win32Platform::WindowRect(WindowHandle window) {
    RECT box{};
    if (!GetWindowRect(ToHwnd(window), &box)) return Rect{};
    return Rect{box.left, box.top, box.right, box.bottom};
}

void Win32Platform::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
    // Asynchronous: a plain SetWindowPos on another thread's window waits until that thread
    // answers, and a hung browser would freeze the auto with it.
    SetWindowPos(ToHwnd(window), HWND_NOTOPMOST, 0, 0, width, height,
                 SWP_NOMOVE | SWP_SHOWWINDOW | SWP_ASYNCWINDOWPOS | SWP_NOACTIVATE);
}

WindowHandle Win32Platform::WindowAtPoint(Point screenPoint) {
    return ToHandle(WindowFromPoint(POINT{screenPoint.x, screenPoint.y}));
}

bool Win32Platform::WindowResponds(WindowHandle window) {
    // The longest the auto ever waits on another program: short enough that a Pause or a
    // close in the meantime is not felt.
    constexpr UINT kAnswerBoundMs = 200;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(ToHwnd(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerBoundMs, &result) !=
           0;
}

namespace {
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    auto& rects = *reinterpret_cast<std::vector<Rect>*>(list);
    const Rect r{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
        rects.insert(rects.begin(), r);
    } else {
        rects.push_back(r);
    }
    return TRUE;
}
}  // namespace

std::vector<Rect> Win32Platform::MonitorRects() {
    std::vector<Rect> rects;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&rects));
    if (rects.empty()) rects.push_back(Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    return rects;
}

std::int32_t Win32Platform::WindowDpi(WindowHandle window) {
    // The monitor's own DPI (Windows 8.1 and later, looked up: shcore is not linked). Neither
    // call waits for the window's thread.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto forMonitor = [] {
        HMODULE shcore = LoadLibraryW(L"shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    if (forMonitor) {
        UINT x = 0, y = 0;
        if (HMONITOR monitor = MonitorFromWindow(ToHwnd(window), MONITOR_DEFAULTTONEAREST);
            monitor && SUCCEEDED(forMonitor(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && x >= 48)
            return static_cast<std::int32_t>(x);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi >= 48 ? dpi : 96;
}

// ---- the program's own main window ----

Size Win32Platform::MainWindowOuterSize() {
    RECT box{};
    if (!GetWindowRect(MainHwnd(), &box)) return Size{};
    return Size{box.right - box.left, box.bottom - box.top};
}

Size Win32Platform::MainWindowClientSize() {
    RECT box{};
    if (!GetClientRect(MainHwnd(), &box)) return Size{};
    return Size{box.right - box.left, box.bottom - box.top};
}

Rect Win32Platform::MainWindowRect() {
    RECT box{};
    if (!GetWindowRect(MainHwnd(), &box)) return Rect{};
    return Rect{box.left, box.top, box.right, box.bottom};
}

std::int32_t Win32Platform::ScaleToDpi(std::int32_t length) {
    return view_ ? MulDiv(length, static_cast<int>(view_->Dpi()), 96) : length;
}

void Win32Platform::PlaceMainWindow(const Rect& outer) {
    SetWindowPos(MainHwnd(), nullptr, outer.left, outer.top, outer.Width(), outer.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::MakeMainWindowTopmost() {
    SetWindowPos(MainHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

std::int32_t Win32Platform::WrappedTextHeight(std::string_view text, std::int32_t width) {
    return view_ ? view_->WrappedTextHeight(text, width) : 0;
}

// ---- screen and back buffer ----

Size Win32Platform::ScreenSize() { return Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

void Win32Platform::SetBackBufferArea(const Rect& area) { backBuffer_.Resize(area); }

Rect Win32Platform::BackBufferArea() { return backBuffer_.area(); }

namespace {
// A pass's copy of the screen: counted as a capture in the bench's build.
template <typename Copy>
bool PassCapture(Copy&& copy) {
#ifdef TDM_BENCH_COUNTERS
    const std::int64_t start = bench::NowMicroseconds();
    bool copied = false;
    {
        const tdm::bench::Mark mark(tdm::bench::Site::Capture);
        copied = copy();
    }
    bench::CaptureDone(start);
    return copied;
#else
    return copy();
#endif
}
}  // namespace

bool Win32Platform::CaptureToBackBuffer(const Rect& area) {
    return PassCapture([&] { return backBuffer_.CaptureScreen(area); });
}

bool Win32Platform::CaptureAreasToBackBuffer(std::span<const Rect> areas) {
    return backBuffer_.CaptureScreenAreas(areas);
}

bool Win32Platform::CapturePassAreas(std::span<const Rect> areas) {
    return PassCapture([&] { return backBuffer_.CaptureScreenAreas(areas); });
}

std::int32_t Win32Platform::BackBufferPixel(std::int32_t x, std::int32_t y) { return backBuffer_.Pixel(x, y); }

std::optional<std::vector<std::uint8_t>> Win32Platform::ScreenBitmap() { return ScreenAsBmpFile(); }

std::optional<std::vector<std::uint8_t>> Win32Platform::PngFile(Size size, std::span<const std::int32_t> pixels) {
    return EncodePng(size, pixels);
}

// ---- mouse and keyboard ----

Platform::HandMoves Win32Platform::TakeHandMoves() {
    // The waits do not wake for raw input (kWakeMask): what came since the last read is taken
    // here, at the hand's reads every 50 ms and before every click.
    MSG message{};
    while (PeekMessageW(&message, nullptr, WM_INPUT, WM_INPUT, PM_REMOVE)) DispatchMessageW(&message);
    return handInput_.Take();
}

std::optional<Point> Win32Platform::ReadCursorPos() {
    // Fails on a locked workstation, the secure desktop and a disconnected remote session.
    POINT p{};
    if (!GetCursorPos(&p)) return std::nullopt;
    return Point{p.x, p.y};
}

void Win32Platform::SetCursorPos(Point p) {
#ifdef TDM_BENCH_COUNTERS
    bench::CursorMoveBegins(bench::NowMicroseconds());
    ::SetCursorPos(p.x, p.y);
    bench::CursorMoveEnds();
#else
    ::SetCursorPos(p.x, p.y);
#endif
}

void Win32Platform::LeftClick(Point at) {
    // One batch: nothing can slip in between the press and the release, and both carry the
    // point the caller checked, so a hand that moves the mouse meanwhile cannot move the press.
    // Absolute coordinates run 0..65535 over the virtual screen.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = std::max(2, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int height = std::max(2, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const LONG ax = MulDiv(at.x - left, 65535, width - 1), ay = MulDiv(at.y - top, 65535, height - 1);
    std::array<INPUT, 2> inputs{};
    constexpr DWORD kAt = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi = MOUSEINPUT{ax, ay, 0, kAt | MOUSEEVENTF_LEFTDOWN, 0, 0};
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi = MOUSEINPUT{ax, ay, 0, kAt | MOUSEEVENTF_LEFTUP, 0, 0};
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
#ifdef TDM_BENCH_COUNTERS
    bench::Clicked();
#endif
}

bool Win32Platform::CtrlDown() {
    // The physical key: GetKeyState sees only our own thread's key messages, and once the auto
    // has clicked into the browser the browser has the keyboard.
    return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

// ---- time ----

// GetTickCount moves only at the system clock's tick, 15.6 ms unless a program raised the timer
// resolution (and not even then): a 5 ms deadline read from it ends at the next tick. The
// performance counter moves in well under a millisecond whatever the resolution.
// (The counter never fails where there is one; the fallback keeps one clock for the whole run.)
std::int32_t Win32Platform::TickCount() {
    if (counterFrequency_ == 0) return static_cast<std::int32_t>(GetTickCount());
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return CounterMilliseconds(now.QuadPart, counterFrequency_);
}

// The finest period the system offers, at least 1 ms, held once. A process that ends gives it
// back anyway; a Pause gives it back at once, so that an idle auto costs no battery.
void Win32Platform::RaiseTimerResolution() {
    if (timerPeriod_ != 0) return;
    throttlingOptedOut_ = HonourTimerResolution(true);
    TIMECAPS caps{};
    UINT period = 1;
    if (timeGetDevCaps(&caps, sizeof caps) == MMSYSERR_NOERROR && caps.wPeriodMin > period) period = caps.wPeriodMin;
    if (timeBeginPeriod(period) == TIMERR_NOERROR) timerPeriod_ = period;
}

void Win32Platform::RestoreTimerResolution() {
    if (throttlingOptedOut_) {
        HonourTimerResolution(false);
        throttlingOptedOut_ = false;
    }
    if (timerPeriod_ == 0) return;
    timeEndPeriod(timerPeriod_);
    timerPeriod_ = 0;
}

float Win32Platform::SecondsSinceMidnight() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return static_cast<float>(now.wHour * 3600 + now.wMinute * 60 + now.wSecond) +
           static_cast<float>(now.wMilliseconds) / 1000.0f;
}

LocalTime Win32Platform::LocalNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// ---- messages ----

void Win32Platform::ProcessMessages() {
    const tdm::bench::Mark pump(tdm::bench::Site::Pump);
    tdm::bench::Count(tdm::bench::Event::ProcessMessages);
#ifdef TDM_BENCH_COUNTERS
    bench::Poll();
#endif
    SyncView();
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A wait that swallowed WM_QUIT would keep a closed program running.
        if (message.message == WM_QUIT) EndProgram();
        TranslateMessage(&message);
        const tdm::bench::Mark mark(bench::Dispatching(message, tdm::bench::Site::Pump));
        DispatchMessageW(&message);
    }
}

void Win32Platform::Sleep(std::int32_t ms) { ::Sleep(static_cast<DWORD>(std::max<std::int32_t>(ms, 0))); }

namespace {
// What wakes a wait: every message but raw input. Every click of the auto's own comes back as
// two raw inputs (the press and the release), and a wait woken for each would sleep again at
// once; TakeHandMoves takes them when the hand is read.
constexpr DWORD kWakeMask = QS_ALLINPUT & ~static_cast<DWORD>(QS_RAWINPUT);
}  // namespace

bool Win32Platform::SleepUntilMessageOr(std::int32_t ms) {
    const tdm::bench::Mark pump(tdm::bench::Site::Pump);
    SyncView();
    const tdm::bench::Mark sleep(tdm::bench::Site::Sleep);
    tdm::bench::Count(tdm::bench::Event::Sleep);
    // MWMO_INPUTAVAILABLE: input that PeekMessage has already seen still wakes the wait.
    // On the high-resolution timer a wait ends within about half a millisecond of its time
    // whatever the system's tick; the plain timeout wait ends at a tick of the system's timer,
    // which only a raised (and honoured) resolution makes short.
    return SleepOnTimerOr(
        ms, HighResolutionTimer(), [this] { return TickCount(); },
        [this](std::int32_t left) {
            LARGE_INTEGER due{};
            due.QuadPart = -static_cast<LONGLONG>(left) * 10'000;  // relative, in 100 ns
            if (counterFrequency_ != 0) {
                // To the moment TickCount reaches its deadline, not up to a millisecond past it.
                LARGE_INTEGER now{};
                QueryPerformanceCounter(&now);
                due.QuadPart = -std::max<LONGLONG>(DueIn100ns(left, now.QuadPart, counterFrequency_), 1);
            }
            if (!SetWaitableTimer(waitTimer_, &due, 0, nullptr, nullptr, FALSE)) return TimerWake::Failed;
            switch (MsgWaitForMultipleObjectsEx(1, &waitTimer_, INFINITE, kWakeMask, MWMO_INPUTAVAILABLE)) {
                case WAIT_OBJECT_0: return TimerWake::Deadline;
                case WAIT_OBJECT_0 + 1: return TimerWake::Message;
                default: CancelWaitableTimer(waitTimer_); return TimerWake::Failed;
            }
        },
        [](std::int32_t left) {
            return MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), kWakeMask,
                                               MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT;
        });
}

void Win32Platform::EndProgram() {
    RestoreTimerResolution();
    ExitProcess(0);
}

void Win32Platform::ShowMainWindow(bool visible) {
    // What the handler wrote so far shows with the window.
    SyncView();
    ShowWindow(MainHwnd(), visible ? SW_SHOW : SW_HIDE);
}

// ---- feedback ----

void Win32Platform::Beep() { MessageBeep(MB_OK); }

void Win32Platform::ShowMessageBox(const std::string& text, const std::string& title, MessageIcon icon) {
    // Wide: the text may hold the program's folder, which need not fit the ANSI code page.
    // The box is modal: what the handler wrote before it must show while it waits.
    SyncView();
    const UINT style = MB_OK | (icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : MB_ICONINFORMATION);
    MessageBoxW(MainHwnd(), Widen(text).c_str(), Widen(title).c_str(), style);
}

// ---- files ----

std::string Win32Platform::ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return {};
    // A drive's root keeps its backslash ("C:\"); any other folder is returned without one.
    const std::size_t keep = (slash == 2 && path[1] == L':') ? slash + 1 : slash;
    return Narrow(std::wstring_view(path).substr(0, keep));
}

}  // namespace tdm::win32
