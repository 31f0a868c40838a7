// The form model: the main window's controls, menus and timers as plain data. The core reads
// and writes it exactly as the program's procedures read and write controls; a view mirrors
// it (real controls on Win32, nothing in the sim, where tests read the model).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tdm {

// 0x00BBGGRR, red in the low byte.
using Color = std::uint32_t;

constexpr Color Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r + 256 * g + 65536 * b; }

struct MenuItem {
    std::string caption;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
};

struct Label {
    std::string caption;
    Color back = Rgb(255, 255, 255);
    Color fore = Rgb(0, 0, 0);
    // Design position in pixels.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Every write of the text, so that "written once" can be seen; SetText counts.
    int writes = 0;
    void SetText(std::string_view text) {
        caption = std::string(text);
        ++writes;
    }
};

struct ScrollBar {
    std::int32_t value = 0;
    std::int32_t min = 0;
    std::int32_t max = 100;
    bool enabled = false;
    std::int32_t left = 8, top = 34, width = 112, height = 16;
};

struct FormTimer {
    std::int32_t intervalMs = 0;
    bool enabled = false;
};

enum class MenuCommand { Level0, Level1, Speed, Frequency, Duration, Picture, About, Quit, Start, Save, MousePause };
enum class TimerId { Timer1, Timer2, Timer3, Timer4 };
// Every timer of the form, in the order the views keep them.
inline constexpr std::array<TimerId, 4> kFormTimers{TimerId::Timer1, TimerId::Timer2, TimerId::Timer3, TimerId::Timer4};
// Each timer's role; the form keeps its own names.
inline constexpr TimerId kPlayTimer = TimerId::Timer1;
inline constexpr TimerId kWindowCheckTimer = TimerId::Timer2;
inline constexpr TimerId kRunClockTimer = TimerId::Timer3;
inline constexpr TimerId kHotkeyTimer = TimerId::Timer4;

inline constexpr const char* kStartCaption = "&Start";
// Paused by a hand on the mouse, which has not been still since: a click on the item now is the
// hand arriving, not a Start, and the item says so.
inline constexpr const char* kMousePausedCaption = "Paused (mouse)";
inline constexpr const char* kWindowCaption = "Tandelmir";
inline constexpr std::int32_t kClientWidth = 128;
inline constexpr std::int32_t kClientHeight = 32;

struct Form {
    std::string caption = kWindowCaption;
    Color back = Rgb(255, 255, 255);
    Color fore = Rgb(0, 0, 0);
    std::int32_t clientWidth = kClientWidth;
    std::int32_t clientHeight = kClientHeight;  // grows while the option editor is open
    bool visible = true;

    // Menu bar in its order; "&" marks the access key.
    MenuItem mnuOptions{"&Options", false};
    MenuItem mnuGame{"&Game"};
    MenuItem mnuLevelTree{"Level"};
    std::array<MenuItem, 2> mnuLevel{MenuItem{"1"}, MenuItem{"4"}};
    MenuItem mnuSpeed{"Speed"};
    MenuItem mnuSnoozy{"&Snoozy"};
    MenuItem mnuFrequency{"&Frequency"};
    MenuItem mnuDuration{"&Duration"};
    // Checked while a move of the mouse by the person at the machine pauses the auto.
    MenuItem mnuMousePause{"Pause when the &mouse moves"};
    MenuItem mnuPicture{"&Picture"};
    MenuItem mnuAbout{"&About"};
    MenuItem mnuQuit{"&Quit"};
    MenuItem mnuStart{kStartCaption, false};
    MenuItem mnuSave{"&Save", true, false};

    // The status line: centred, sized to its text, Microsoft Sans Serif 9.75 pt.
    Label lblInfo{"", Rgb(255, 255, 255), Rgb(0, 0, 0), 62, 9, 5, 16};
    // Option editor caption: Arial 9 pt bold.
    Label lblOption{"", Rgb(255, 255, 255), Rgb(0, 0, 0), 4, 58, 0, 0};
    // Option editor explanation: word-wrapped at width 120, Microsoft Sans Serif 8.25 pt.
    Label lblTalk{"", Rgb(255, 255, 255), Rgb(0, 0, 0), 4, 74, 120, 0};
    ScrollBar scrBar;

    FormTimer Timer1{100};   // play
    FormTimer Timer2{1000};  // the window kept on a monitor, paused or running
    FormTimer Timer3{1000};  // run clock
    FormTimer Timer4{50};    // Ctrl hotkey

    // The run state is the caption of mnuStart: stopped exactly when it reads "&Start", or
    // "Paused (mouse)" until the hand that paused it is still.
    bool Stopped() const { return mnuStart.caption == kStartCaption || mnuStart.caption == kMousePausedCaption; }

    FormTimer& TimerFor(TimerId id) {
        switch (id) {
            case TimerId::Timer1: return Timer1;
            case TimerId::Timer2: return Timer2;
            case TimerId::Timer3: return Timer3;
            case TimerId::Timer4: break;
        }
        return Timer4;
    }
};

// What the platform calls when the user or a timer acts. The main window implements it.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void OnLoad() = 0;      // before the window is first shown: size and place
    virtual void OnActivate() = 0;  // when it is shown: the rest of start-up
    virtual void OnMenu(MenuCommand command) = 0;
    virtual void OnTimer(TimerId timer) = 0;
    virtual void OnScrollChange(std::int32_t value) = 0;
    virtual void OnMenuOpen() = 0;  // a menu of the bar drops down, before it shows
    virtual void OnUnload() = 0;         // window closed or torn down
    virtual void OnDisplayChange() = 0;  // monitors added, removed or resized
    virtual void OnEndSession() = 0;     // the user logs off or the machine shuts down
    // The user starts (true) or ends (false) moving or sizing the window by its frame.
    virtual void OnMoveSize(bool started) = 0;
};

}  // namespace tdm
