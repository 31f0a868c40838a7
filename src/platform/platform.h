// The one door between the core and the outside world. The core (app, tracking, engine,
// input, settings, tools) never includes <windows.h>; everything it needs from a desktop
// comes through Platform. Two worlds implement it: win32 (the real desktop) and sim (a
// simulated desktop in virtual time for the tests).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tdm {

// An opaque window identity; 0 is "no window".
using WindowHandle = std::uintptr_t;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Screen rectangle as the window manager gives it: right and bottom are exclusive.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool ContainsRect(const Rect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

Rect Intersect(const Rect& a, const Rect& b);

enum class MessageIcon { Information, Exclamation };

// Local wall-clock time, for the record of a night.
struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// File access the settings and the snapshot need. Every call opens, works and closes.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Length in bytes, or -1 when the file does not exist or cannot be opened.
    virtual std::int64_t FileLength(const std::string& path) = 0;
    // Creates an empty file when there is none (open for appending). False on failure.
    virtual bool CreateIfMissing(const std::string& path) = 0;
    // The whole content, or nothing when it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) = 0;
    // Writes `bytes` to a temporary file beside `path` and then puts it in place of `path`
    // in one step, so `path` is always either the whole old or the whole new content.
    // False (and `path` untouched) when any step fails.
    // A symbolic link is followed: its target is replaced and the link stays.
    virtual bool ReplaceWith(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    // What an append found: whether it wrote, and the file's length after the write (as found,
    // when it did not write); -1 when the file could not be opened.
    struct AppendResult {
        bool written = false;
        std::int64_t length = -1;
    };
    // One open of `path` (created when missing): appends `bytes` unless the file already holds
    // bytes and they would take it past `limit`; then it writes nothing. A write that fails part
    // way (a full disk) is cut back: the file keeps exactly what it held before.
    virtual AppendResult AppendWithin(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                      std::int64_t limit) = 0;
    // Renames `from` to `to`, replacing `to`. False on failure.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Writes `bytes` to `path` only when no file of that name exists: it never replaces one.
    // False when the name is taken or the write fails; a failed write leaves no file behind.
    virtual bool WriteNew(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    // The names, without the folder, of the files in `folder` (which ends in the separator).
    virtual std::vector<std::string> FileNames(const std::string& folder) = 0;
    // Deletes `path`. True when it is gone (or was never there).
    virtual bool Remove(const std::string& path) = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // --- window manager ---
    virtual WindowHandle FindTopLevelWindow(std::string_view title) = 0;  // whole title
    virtual WindowHandle FindChildWindow(WindowHandle parent, std::string_view className) = 0;
    virtual bool IsMinimized(WindowHandle window) = 0;
    virtual Rect WindowRect(WindowHandle window) = 0;
    // Outer size change that keeps the position, not topmost, shown. Never waits for the
    // window's thread: a hung window simply does not change.
    virtual void ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) = 0;
    virtual WindowHandle WindowAtPoint(Point screenPoint) = 0;
    // Whether the window's thread answers within a short bound (a few hundred ms at most).
    virtual bool WindowResponds(WindowHandle window) = 0;
    // Every monitor's rectangle on the virtual screen, the primary first (its top-left is 0, 0).
    // Monitors left of or above the primary have negative coordinates.
    virtual std::vector<Rect> MonitorRects() = 0;
    // The DPI of the monitor that holds most of the window (96 at 100 % scaling); the display
    // scaling a browser there draws its pages at.
    virtual std::int32_t WindowDpi(WindowHandle window) = 0;

    // --- the program's own main window ---
    virtual Size MainWindowOuterSize() = 0;
    virtual Size MainWindowClientSize() = 0;
    virtual Rect MainWindowRect() = 0;
    // A length of the window's own look, given at 96 DPI, in pixels of the window's monitor.
    virtual std::int32_t ScaleToDpi(std::int32_t length) = 0;
    virtual void PlaceMainWindow(const Rect& outer) = 0;
    virtual void MakeMainWindowTopmost() = 0;
    // Height a label of the given width needs for `text` word-wrapped in its font.
    virtual std::int32_t WrappedTextHeight(std::string_view text, std::int32_t width) = 0;

    // --- screen and back buffer ---
    // The primary screen.
    virtual Size ScreenSize() = 0;
    // (Re)makes the back buffer over `area` of the virtual screen, initially black.
    virtual void SetBackBufferArea(const Rect& area) = 0;
    virtual Rect BackBufferArea() = 0;
    // Copies the screen rectangle `area` into the back buffer at the same coordinates. The
    // caller clips `area` to the back buffer. False when the screen could not be copied (a
    // locked session, the secure desktop, a display change): the buffer is then not a picture.
    virtual bool CaptureToBackBuffer(const Rect& area) = 0;
    // Copies a few small screen rectangles into the back buffer at their own coordinates, with
    // one look at the screen for all of them; the rest of the buffer keeps what it held. The
    // caller clips them to the back buffer. False when the screen could not be copied.
    virtual bool CaptureAreasToBackBuffer(std::span<const Rect> areas) = 0;
    // A pass's picture: the same copy of a few small rectangles, counted as the pass's capture
    // (by the bench's counters, and by the simulated desktop, whose hooks run on it). The rest
    // of the buffer reads as never copied.
    virtual bool CapturePassAreas(std::span<const Rect> areas) = 0;
    // 0x00BBGGRR at a point of the virtual screen; -1 outside the back buffer.
    virtual std::int32_t BackBufferPixel(std::int32_t x, std::int32_t y) = 0;
    // The whole primary screen as the bytes of a .bmp file; nothing when it cannot be copied.
    virtual std::optional<std::vector<std::uint8_t>> ScreenBitmap() = 0;
    // A picture as the bytes of a .png file, made by the system's own image encoder; nothing when
    // it cannot be encoded. `pixels` holds 0x00BBGGRR, `size.width` a row, rows from the top.
    virtual std::optional<std::vector<std::uint8_t>> PngFile(Size size, std::span<const std::int32_t> pixels) = 0;

    // --- mouse and keyboard ---
    // Where the pointer is; nothing when it cannot be read (a locked workstation, the secure
    // desktop of an elevation prompt, a disconnected remote session).
    virtual std::optional<Point> ReadCursorPos() = 0;
    // The person's own mouse input since the last call, told apart from input that programs
    // (this one included) send or the system makes by moving the pointer.
    struct HandMoves {
        // False when the input's source cannot be told on this system: judge by the pointer.
        bool readable = false;
        // Some input of a person's came since the last call.
        bool any = false;
        // Its moves summed, in pixels (a relative mouse's counts taken as pixels).
        std::int32_t dx = 0, dy = 0;
        // A person's button went down, or a pointer that reports where it is (a pen, a touch
        // screen, a remote desktop) came in with no earlier place to measure from.
        bool pressed = false;
    };
    virtual HandMoves TakeHandMoves() = 0;
    virtual void SetCursorPos(Point p) = 0;
    // Left button press and at once its release, at the screen point `at` (where the caller
    // has just put the pointer and checked it): a hand that moves the mouse in between cannot
    // move the press.
    virtual void LeftClick(Point at) = 0;
    virtual bool CtrlDown() = 0;

    // --- time ---
    // Milliseconds in steps of 1 ms, signed 32-bit, wrapping like GetTickCount; compare two
    // readings only by their signed difference.
    virtual std::int32_t TickCount() = 0;
    // While the auto plays it holds the system's finest timer, so that a wait of a few
    // milliseconds lasts that long and not a whole tick of the default system clock (15.6 ms on
    // Windows); paused, it leaves the system's clock alone. Raise comes once at a Start, Restore
    // once at the Pause or the end that follows it: never two raises in a row.
    virtual void RaiseTimerResolution() = 0;
    virtual void RestoreTimerResolution() = 0;
    virtual float SecondsSinceMidnight() = 0;
    virtual LocalTime LocalNow() = 0;

    // --- messages ---
    // Dispatches every pending message (menu commands, timer ticks) to the form, which may
    // run handlers nested inside the caller.
    virtual void ProcessMessages() = 0;
    // Sleeps until a message is pending or `ms` milliseconds have passed on TickCount's clock;
    // never spins. True when a message is (or may be) pending, false when the time ran out with
    // none, and then no later than a step of that clock past `ms`.
    virtual bool SleepUntilMessageOr(std::int32_t ms) = 0;
    // Sleeps `ms` milliseconds without looking at messages (the program's last moments only).
    virtual void Sleep(std::int32_t ms) = 0;
    // Ends the program at once: no handler, wait or click runs after it. Does not return.
    [[noreturn]] virtual void EndProgram() = 0;
    // Shows or hides the main window (the snapshot keeps itself out of the picture).
    virtual void ShowMainWindow(bool visible) = 0;

    // --- feedback ---
    virtual void Beep() = 0;
    virtual void ShowMessageBox(const std::string& text, const std::string& title, MessageIcon icon) = 0;

    // --- files ---
    virtual std::string ExecutableFolder() = 0;
    virtual char PathSeparator() = 0;
    virtual FileSystem& Files() = 0;
};

}  // namespace tdm
