// A simulated desktop in virtual time: windows with titles, classes, rectangles, z-order and
// a minimised flag; a screen composed from them; the cursor and a log of every click; the
// Ctrl key; timers and scripted events. Sleeping jumps the virtual clock to the next event
// or the deadline, so hours of play run in seconds and every run is deterministic.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/form.h"
#include "platform/platform.h"
#include "platform/sim/sim_files.h"

namespace tdm::sim {

// A frozen picture of a window's client area; coordinates relative to its top-left corner.
class Picture {
public:
    virtual ~Picture() = default;
    virtual std::int32_t PixelAt(std::int32_t x, std::int32_t y) const = 0;
};

// What a window shows and how it takes a click.
class Content {
public:
    virtual ~Content() = default;
    virtual std::shared_ptr<const Picture> Snapshot(std::int64_t nowMs) = 0;
    // A left click at a point relative to the window's top-left corner.
    virtual void Click(Point local, std::int64_t nowMs) { (void)local, (void)nowMs; }
};

// One colour everywhere.
class SolidContent final : public Content {
public:
    explicit SolidContent(Color color);
    std::shared_ptr<const Picture> Snapshot(std::int64_t nowMs) override;
    void SetColor(Color color);

private:
    std::shared_ptr<const Picture> picture_;
};

// Distance of a child window's edges from its parent's outer rectangle.
struct Insets {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowDesc {
    std::string title;
    std::string className;
    Rect rect;                // top-level windows: screen rectangle
    WindowHandle parent = 0;  // children: placed by `insets` inside the parent
    Insets insets;
    std::shared_ptr<Content> content;
    bool topmost = false;
    Size minimumSize{0, 0};  // a resize never goes below this outer size
};

struct SimWindow {
    WindowHandle handle = 0;
    WindowDesc desc;
    bool minimized = false;
    bool visible = true;
    bool hung = false;  // its thread does not answer: it takes no resize
    // A stall: hung until this time as well (a browser busy for a moment).
    std::int64_t stalledUntil = 0;
    // While hung, the pictures it and its children showed when it stopped answering, and the
    // clicks sent to it meanwhile: they land when it wakes, as the input queue plays them.
    std::map<WindowHandle, std::shared_ptr<const Picture>> frozen;
    struct QueuedClick {
        WindowHandle target = 0;
        Point local;
    };
    std::vector<QueuedClick> queued;
};

struct ClickRecord {
    std::int64_t timeMs = 0;
    Point point;
    WindowHandle window = 0;  // the deepest window under the point (kDesktop for none)
    bool stopped = false;     // the run state read "&Start" when the click came
    bool late = false;        // sent to a window that did not answer: it landed when it woke
};

// Thrown by EndProgram; the run loop catches it and the program is over.
struct ProgramEnded {};

inline constexpr WindowHandle kDesktop = 1;

class SimPlatform final : public Platform {
public:
    explicit SimPlatform(Size screen = {1280, 1024});

    // Hook up the program under test: its form model (for timers and the window's look)
    // and its event handlers.
    void Attach(Form* form, FormEvents* events);

    // --- the desktop, for tests ---
    WindowHandle AddWindow(WindowDesc desc);
    SimWindow* Window(WindowHandle handle);
    Rect ScreenRectOf(WindowHandle handle) const;
    void MoveWindow(WindowHandle handle, Rect rect);
    void SetMinimized(WindowHandle handle, bool minimized);
    void CloseWindow(WindowHandle handle);
    void BringToFront(WindowHandle handle);
    // One monitor of this size (the primary).
    void SetScreenSize(Size size);
    // The monitors, the primary first with its top-left at (0, 0).
    void SetMonitors(std::vector<Rect> monitors);
    const std::vector<Rect>& Monitors() const { return monitors_; }
    // Changes the monitors and tells the program, as a display change does.
    void ChangeDisplays(std::vector<Rect> monitors);
    void SetHung(WindowHandle handle, bool hung);
    // The window stops answering for `ms` from now, then wakes by itself.
    void Stall(WindowHandle handle, std::int64_t ms);
    bool IsHung(WindowHandle handle);
    // How long WindowResponds waits for a window that does not answer, as the real one's
    // SendMessageTimeout does: the virtual clock moves on meanwhile.
    std::int32_t answerBoundMs = 200;
    int answersAsked = 0;
    // While set, every screen copy fails (a locked session, the secure desktop).
    bool captureFails = false;
    int dpi = 96;
    // Paints one pixel of the desktop background (below every window).
    void PaintDesktop(std::int32_t x, std::int32_t y, Color color);
    // What the screen shows now: -1 off the virtual screen, black between monitors.
    std::int32_t ScreenPixel(std::int32_t x, std::int32_t y);
    WindowHandle MainWindowHandle() const { return mainWindow_; }

    // --- time and events ---
    std::int64_t Now() const { return now_; }
    // The tick counter reads tickBase + Now(), wrapping like GetTickCount.
    void SetTickBase(std::uint32_t base) { tickBase_ = base; }
    // The tick counter's step: 1 ms is a fine clock; 16 is a clock that moves only at the
    // system's tick, as GetTickCount does on Windows.
    std::int32_t tickStepMs = 1;
    // When a system wait of `ms` begun at `now` runs out with no message: unset, exactly at
    // now + ms. A test gives waits that end before their time or after it, as a system timer's
    // coarse tick makes them; one that ends early breaks the seam's promise on purpose, for the
    // core's deadlines must hold even then. A wait of more than 0 ms takes at least 1 ms.
    std::function<std::int64_t(std::int64_t now, std::int32_t ms)> sleepEnds;
    // The timer periods the program holds (raised and not yet restored), and every time a call
    // broke the pairing: a raise while one is held, a restore with none held.
    int timerPeriodsHeld = 0;
    int timerPairingFaults = 0;
    void At(std::int64_t timeMs, std::function<void()> action);
    // Runs the program's message loop until the virtual clock reaches `timeMs`.
    void RunUntil(std::int64_t timeMs);
    void RunFor(std::int64_t ms) { RunUntil(now_ + ms); }
    bool Ended() const { return ended_; }
    // Called with the virtual time whenever it moves forward.
    std::function<void(std::int64_t)> onTimeAdvance;
    // Called at every screen copy the program asks for, before it is made.
    std::function<void()> onCapture;
    // Called at every left click, before it reaches any window.
    std::function<void()> beforeClick;

    // --- input, for tests ---
    void SetCtrl(bool down) { ctrl_ = down; }
    // The person at the machine moves the mouse: the pointer goes there (kept on the monitors
    // and inside a clip), no move of the program's own is recorded, and the move reaches the
    // program as a person's input (when it can be told: handInputReadable).
    void MoveMouseByHand(Point p);
    std::vector<Point> handMoves;
    // Whether the system tells the person's input from the programs' own (raw input works).
    bool handInputReadable = true;
    // The system puts the pointer somewhere with no person's input: a warp of the program's own
    // fed back late, a program that moves the pointer, a display change.
    void MovePointerBySystem(Point p) { cursor_ = PointerPlace(p); }
    // A locked workstation: the pointer cannot be read or moved, the screen cannot be copied,
    // clicks go nowhere and no input reaches the program.
    void SetLocked(bool locked) {
        locked_ = locked;
        captureFails = locked;
    }
    int clicksWhileLocked = 0;
    // Called right after every SetCursorPos of the program, with the point it asked for.
    std::function<void(Point)> afterCursorSet;
    // Another program confines the pointer to this rectangle (as ClipCursor does).
    std::optional<Rect> cursorClip;
    void PostMenu(MenuCommand command);
    // The user logs off: the session's end reaches the program as a message.
    void EndSession();
    // The user takes the window's title bar (true) and lets go (false).
    void DragMainWindow(bool started);

    // --- what happened ---
    std::vector<ClickRecord> clicks;
    std::vector<Point> cursorMoves;
    int beeps = 0;
    struct Box {
        std::string text, title;
        MessageIcon icon;
    };
    std::vector<Box> messageBoxes;
    int captures = 0;
    int failedCaptures = 0;
    // The rectangle the last screen copy took; outside it the back buffer holds no picture.
    const Rect& CapturedArea() const { return captured_; }
    int resizeRequests = 0;
    int mainWindowRectReads = 0;
    std::uint64_t pumps = 0;
    SimFiles files;
    std::string exeFolder = "C:\\Games\\Tandelmir";
    Size mainOuterInsets{8, 50};  // frame, title and menu bar around the client area

    // --- Platform ---
    WindowHandle FindTopLevelWindow(std::string_view title) override;
    WindowHandle FindChildWindow(WindowHandle parent, std::string_view className) override;
    bool IsMinimized(WindowHandle window) override;
    Rect WindowRect(WindowHandle window) override;
    void ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) override;
    WindowHandle WindowAtPoint(Point screenPoint) override;
    bool WindowResponds(WindowHandle window) override;
    std::vector<Rect> MonitorRects() override { return monitors_; }
    std::int32_t WindowDpi(WindowHandle window) override;
    // Each monitor's DPI, in the order of Monitors(); a monitor not listed is at 96.
    std::vector<std::int32_t> monitorDpi;
    Size MainWindowOuterSize() override;
    Size MainWindowClientSize() override;
    Rect MainWindowRect() override {
        ++mainWindowRectReads;
        return ScreenRectOf(mainWindow_);
    }
    std::int32_t ScaleToDpi(std::int32_t length) override { return length * dpi / 96; }
    void PlaceMainWindow(const Rect& outer) override;
    void MakeMainWindowTopmost() override;
    std::int32_t WrappedTextHeight(std::string_view text, std::int32_t width) override;
    Size ScreenSize() override { return screen_; }
    void SetBackBufferArea(const Rect& area) override;
    Rect BackBufferArea() override { return backArea_; }
    bool CaptureToBackBuffer(const Rect& area) override;
    bool CaptureAreasToBackBuffer(std::span<const Rect> areas) override;
    int areaCaptures = 0;
    // Counted with `captures` (onCapture and captureFails apply): a pass's picture.
    bool CapturePassAreas(std::span<const Rect> areas) override;
    std::int32_t BackBufferPixel(std::int32_t x, std::int32_t y) override;
    std::optional<std::vector<std::uint8_t>> ScreenBitmap() override;
    // Keeps the pixels it is given: the file's bytes are "SIMPNG", the picture's number in
    // `pngs`, its width and height.
    std::optional<std::vector<std::uint8_t>> PngFile(Size size, std::span<const std::int32_t> pixels) override;
    struct Png {
        Size size;
        std::vector<std::int32_t> pixels;
        std::int32_t At(std::int32_t x, std::int32_t y) const {
            return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)];
        }
    };
    std::vector<Png> pngs;
    bool pngFails = false;
    // The picture a file's bytes name; nullptr for bytes PngFile did not make.
    const Png* PngOf(const std::vector<std::uint8_t>& bytes) const;
    // Where the pointer is (for tests: the program reads ReadCursorPos).
    Point CursorPos() const { return cursor_; }
    std::optional<Point> ReadCursorPos() override {
        if (locked_) return std::nullopt;
        return cursor_;
    }
    HandMoves TakeHandMoves() override {
        HandMoves moves = handInput_;
        moves.readable = handInputReadable;
        handInput_ = {};
        return moves;
    }
    void SetCursorPos(Point p) override;
    void LeftClick(Point at) override;
    bool CtrlDown() override { return ctrl_; }
    std::int32_t TickCount() override;
    void RaiseTimerResolution() override;
    void RestoreTimerResolution() override;
    float SecondsSinceMidnight() override { return 3600.0f; }
    // The wall clock: localStart plus the virtual time.
    LocalTime LocalNow() override;
    LocalTime localStart{2026, 12, 12, 1, 0, 0};
    void ProcessMessages() override;
    bool SleepUntilMessageOr(std::int32_t ms) override;
    void Sleep(std::int32_t ms) override { AdvanceTo(now_ + std::max<std::int32_t>(ms, 0)); }
    [[noreturn]] void EndProgram() override;
    void ShowMainWindow(bool visible) override;
    void Beep() override { ++beeps; }
    void ShowMessageBox(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::string ExecutableFolder() override { return exeFolder; }
    char PathSeparator() override { return '\\'; }
    FileSystem& Files() override { return files; }

private:
    // The screen's pixels of `areas` into the buffer's fresh pixels.
    void CopyAreas(std::span<const Rect> areas);
    struct Layer {
        Rect rect;  // screen rectangle the picture covers (clipped to its parent)
        Point origin;
        std::shared_ptr<const Picture> picture;
    };
    struct TimerState {
        bool wasEnabled = false;
        std::int64_t due = 0;
    };

    // Front to back: every visible window's picture as it is now.
    std::vector<Layer> ComposeLayers();
    void SyncForm();
    std::int64_t NextEventTime();
    void AdvanceTo(std::int64_t t);
    WindowHandle DeepestAt(Point p) const;
    bool OnMonitor(Point p) const;
    // Where the system puts a pointer sent to `p`: on the nearest monitor, inside the clip.
    Point PointerPlace(Point p) const;
    WindowHandle TopLevelOf(WindowHandle handle) const;
    bool Hung(const SimWindow& w) const { return w.hung || now_ < w.stalledUntil; }
    void Freeze(SimWindow& w);
    // Plays the queued clicks of every window that answers again.
    void WakeWindows();

    Size screen_;
    std::vector<Rect> monitors_;
    std::int64_t now_ = 0;
    std::uint32_t tickBase_ = 0;
    bool ctrl_ = false;
    bool ended_ = false;
    Point cursor_{640, 512};
    HandMoves handInput_;
    bool locked_ = false;
    Form* form_ = nullptr;
    FormEvents* events_ = nullptr;
    std::map<WindowHandle, SimWindow> windows_;
    std::vector<WindowHandle> zOrder_;  // top-level windows, front first
    WindowHandle nextHandle_ = 0x100;
    WindowHandle mainWindow_ = 0;
    std::shared_ptr<SolidContent> mainContent_;
    std::unordered_map<std::int64_t, Color> desktopPaint_;
    Color desktopColor_ = Rgb(0, 78, 152);
    std::multimap<std::int64_t, std::function<void()>> events_queue_;
    std::array<TimerState, kFormTimers.size()> timers_{};
    Rect backArea_{};
    Rect captured_{};
    std::vector<Layer> capturedLayers_;
    std::unordered_map<std::int64_t, Color> capturedDesktop_;
    std::vector<Rect> capturedMonitors_;
    // Rectangles copied afresh since the last whole capture (CaptureAreasToBackBuffer and a
    // pass's copy), oldest first, each with the screen as it was when copied.
    struct FrozenScreen {
        std::vector<Layer> layers;
        std::unordered_map<std::int64_t, Color> desktop;  // the painted pixels within the copy
        std::vector<Rect> monitors;
    };
    struct FreshArea {
        Rect rect;
        std::shared_ptr<const FrozenScreen> frozen;
    };
    std::vector<FreshArea> freshAreas_;
    std::uint64_t pumpsWithoutTime_ = 0;
    std::uint64_t sleepsWithoutTime_ = 0;
};

}  // namespace tdm::sim
