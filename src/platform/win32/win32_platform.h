// The real desktop behind the seam.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/form.h"
#include "platform/platform.h"
#include "platform/win32/back_buffer.h"
#include "platform/win32/hand_input.h"
#include "platform/win32/main_view.h"
#include "platform/win32/win32_files.h"

namespace tdm::win32 {

class Win32Platform final : public Platform {
public:
    explicit Win32Platform(HINSTANCE instance);
    ~Win32Platform() override;

    // Start-up wiring, outside the seam: the window that mirrors `form`, made hidden.
    bool CreateMainWindow(Form& form, FormEvents& events);
    // Shows what the model holds now (start-up changes it outside any message).
    void SyncView();
    // GetMessage until WM_QUIT, which ends the program.
    [[noreturn]] void RunMessageLoop();
    // Whether the waits sleep on a high-resolution waitable timer (Windows 10 1803 and later):
    // false where the system cannot make one. The benchmark turns it off to time the plain wait.
    bool HighResolutionTimer() const { return waitTimer_ != nullptr && useWaitTimer_; }
    void UseHighResolutionTimer(bool use) { useWaitTimer_ = use; }
    // Whether the last opt-out of timer throttling (while playing) was taken by the system.
    bool ThrottlingOptOutTaken() const { return throttlingOptedOut_; }

    // --- window manager ---
    WindowHandle FindTopLevelWindow(std::string_view title) override;
    WindowHandle FindChildWindow(WindowHandle parent, std::string_view className) override;
    bool IsMinimized(WindowHandle window) override;
    Rect WindowRect(WindowHandle window) override;
    void ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) override;
    WindowHandle WindowAtPoint(Point screenPoint) override;
    bool WindowResponds(WindowHandle window) override;
    std::vector<Rect> MonitorRects() override;
    std::int32_t WindowDpi(WindowHandle window) override;

    // --- the program's own main window ---
    Size MainWindowOuterSize() override;
    Size MainWindowClientSize() override;
    Rect MainWindowRect() override;
    std::int32_t ScaleToDpi(std::int32_t length) override;
    void PlaceMainWindow(const Rect& outer) override;
    void MakeMainWindowTopmost() override;
    std::int32_t WrappedTextHeight(std::string_view text, std::int32_t width) override;

    // --- screen and back buffer ---
    Size ScreenSize() override;
    void SetBackBufferArea(const Rect& area) override;
    Rect BackBufferArea() override;
    bool CaptureToBackBuffer(const Rect& area) override;
    bool CaptureAreasToBackBuffer(std::span<const Rect> areas) override;
    bool CapturePassAreas(std::span<const Rect> areas) override;
    std::int32_t BackBufferPixel(std::int32_t x, std::int32_t y) override;
    std::optional<std::vector<std::uint8_t>> ScreenBitmap() override;
    std::optional<std::vector<std::uint8_t>> PngFile(Size size, std::span<const std::int32_t> pixels) override;

    // --- mouse and keyboard ---
    std::optional<Point> ReadCursorPos() override;
    HandMoves TakeHandMoves() override;
    void SetCursorPos(Point p) override;
    void LeftClick(Point at) override;
    // For the test tools on a live desktop: where the pointer is, 0,0 when it cannot be read.
    Point CursorPos() { return ReadCursorPos().value_or(Point{}); }
    const HandInput& Hand() const { return handInput_; }
    bool CtrlDown() override;

    // --- time ---
    std::int32_t TickCount() override;
    void RaiseTimerResolution() override;
    void RestoreTimerResolution() override;
    float SecondsSinceMidnight() override;
    LocalTime LocalNow() override;

    // --- messages ---
    void ProcessMessages() override;
    bool SleepUntilMessageOr(std::int32_t ms) override;
    void Sleep(std::int32_t ms) override;
    [[noreturn]] void EndProgram() override;
    void ShowMainWindow(bool visible) override;

    // --- feedback ---
    void Beep() override;
    void ShowMessageBox(const std::string& text, const std::string& title, MessageIcon icon) override;

    // --- files ---
    std::string ExecutableFolder() override;
    char PathSeparator() override { return '\\'; }
    FileSystem& Files() override { return files_; }

private:
    HWND MainHwnd() const { return view_ ? view_->hwnd() : nullptr; }

    HINSTANCE instance_;
    // The performance counter's rate, fixed at boot; 0 where there is none.
    std::int64_t counterFrequency_ = 0;
    // The timer period this program holds (timeBeginPeriod), 0 for none.
    UINT timerPeriod_ = 0;
    // A high-resolution waitable timer for the waits; null where the system has none.
    HANDLE waitTimer_ = nullptr;
    bool useWaitTimer_ = true;
    bool throttlingOptedOut_ = false;
    Win32FileSystem files_;
    BackBuffer backBuffer_;
    HandInput handInput_;
    std::unique_ptr<MainView> view_;
};

}  // namespace tdm::win32
