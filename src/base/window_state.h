// The main window's state: the form model and every window-level variable, grouped by the room
// that writes them, and the few helpers that every subsystem uses on them. Each group is written
// only by the files named above it; the others read it, or ask its owner through the functions
// named there. It sits below the subsystems and includes none of them; the main window
// (app/main_window.h) adds the event dispatch on top. One thread.
#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/night_log.h"
#include "base/page_scale.h"
#include "base/random.h"
#include "base/report_state.h"
#include "base/settings_record.h"
#include "platform/form.h"
#include "platform/platform.h"

namespace tdm {

struct WindowState {
    WindowState(Platform& p, RandomSource& r) : platform(p), random(r) {}

    Platform& platform;
    RandomSource& random;
    Form form;

    // Run control: app/run_control.cpp, app/play_timer.cpp, app/main_window.cpp.
    struct RunState {
        bool FreshStart = false;
        std::int32_t RunSeconds = 0;
        // The play timer's handler is not re-entered while its pass waits.
        bool InPlayTick = false;
        // Pauses a running auto exactly as a click of mnuStart does; the main window sets it.
        std::function<void()> PauseRun;
    } run;

    // The settings record and its file: settings/ (LoadSettings, SetUserSetting, the option
    // editor).
    struct SettingsState {
        std::string AppFolder;
        SettingsRecord Settings{};
        SettingPositionTable SettingPositions{};
        std::int16_t EditedOption = 0;
        // A whole settings file was there at start-up but could not be read: the record holds
        // defaults, and a save must not put them over the user's values.
        bool SettingsUnread = false;
        // A save failed: the record holds a choice the file does not have yet.
        bool SavePending = false;
        // The option editor's slider moved since the editor opened: only then is its value chosen.
        bool OptionMoved = false;
        // The setting positions the user changed in this run.
        std::array<bool, kSettingsSize + 1> UserChanged{};
    } settings;

    // The game's window as this tick's check found it: tracking/track_game_window.cpp
    // (TrackGameWindow; ForgetGameOrigin at start-up, LeaveGameWindow at a tick's end).
    struct TrackState {
        std::int32_t GameOriginX = 0;
        std::int32_t GameOriginY = 0;
        // The scale the page is drawn at, as its own DPI (base/page_scale.h): 96 at 100 %.
        std::int32_t PageDpi = kNaturalDpi;
        // The scale the page of one browser window showed itself at, kept for that window: the
        // monitor's, or 100 % for a user who set the zoom to undo the monitor's scaling.
        struct ScaleChoice {
            WindowHandle browser = 0;
            std::int32_t monitorDpi = 0;
            std::int32_t pageDpi = 0;
            bool confirmed = false;  // a screen was recognised at it
            std::uint32_t seenPasses = 0;  // the engine's judged passes taken into account
            std::uint32_t unknown = 0;     // passes that knew no screen since the last change
            int trials = 0;                // changes of scale made while nothing was recognised
        } Scale;
        // The page area found by this tick's window check; clicks go only where it is the
        // window under the point. 0 outside a ready tick.
        WindowHandle PageArea = 0;
        // Its browser window.
        WindowHandle GameBrowser = 0;
    } track;

    // The monitors as the last capture found them: engine/capture.cpp (FitBackBufferToScreen).
    struct CaptureState {
        std::vector<Rect> Monitors;
        // What the last judged pass made of its picture: whether it showed a screen the auto
        // knows, in which page area and at which scale; `passes` counts the judged passes.
        struct Judged {
            std::uint32_t passes = 0;
            bool known = false;
            WindowHandle page = 0;
            std::int32_t pageDpi = 0;
        } Seen;
    } capture;

    // What the engine knows of the level attempt: engine/navigation.cpp and engine/detectors.cpp.
    // The engine alone decides when the rest of a script ends.
    struct ScriptState {
        // The tile points of level "1" and level "4", entry 0 the shuffle's swap slot.
        std::array<Point, 27> TilesLevel1{};
        std::array<Point, 61> TilesLevel4{};
        // The level ("1" = 1, "4" = 4) of this level attempt: the one whose button the auto
        // pressed, or the choice at the first script of a level it found running; 0 until then.
        // It belongs to the page window it was seen in (LevelPage) and ends at the level
        // collection.
        int EnteredLevel = 0;
        WindowHandle LevelPage = 0;
        // "Level not ending", judged by the board (engine/click_evidence.cpp): its pixels at and
        // around the tile points when the last whole script began, whether that script was
        // clicked to its end, and the whole scripts in a row, with no other screen between them,
        // that left the board exactly as it was. A bound on a belief that outlived its screen.
        std::vector<Color> BoardBefore;
        bool ScriptEnded = false;
        int UnchangedScripts = 0;
        // The page's evidence that it takes the clicks (engine/click_evidence.cpp): the tile
        // clicks sent since the last one it showed, each with the pixels at its point before it,
        // and whether the page takes clicks it does not show (learnt until a Start or another window).
        struct TileClick {
            Point tile;  // offset from the game origin
            std::array<Color, 5> before{};
        };
        struct ClickEvidence {
            std::vector<TileClick> ahead;
            // The clicks of this level attempt may show nothing: no click waits for them.
            bool quietPage = false;
            // Level attempts in a row whose clicks showed nothing within the wait; at
            // kQuietAttemptsForGood the page is taken for one whose clicks show nothing.
            int quietAttempts = 0;
            bool quietForGood = false;
            bool attemptClicked = false;  // a tile clicked since the last other screen
            // Clicks that the page never showed, to be clicked once more (a click lost to a
            // window minimised between its check and its press), and whether that may be done:
            // not again until the page has shown a click since the last time.
            std::vector<Point> again;
            bool againSpent = false;
        } Evidence;
        // The tiles a script cut short left unclicked: the rest of that level attempt, in the
        // page area it was measured in. Empty when the next script is a whole one.
        struct TileRest {
            int level = 0;
            WindowHandle page = 0;
            std::vector<Point> points;  // offsets from the game origin
        } Rest;
        // The dialog or result screen (its detector's row) whose answer was counted; it counts
        // again only after a pass has seen something else.
        int countedScreen = -1;
        // A result screen (its detector's row) the last pass saw and whose answer is not counted
        // yet; -1 for none. The end of the program counts it: the level was won or lost.
        int resultShowing = -1;
    } script;

    // The waits and clicks: input/input.cpp (LendHotkeyToWaits, EndHotkeyLending for a pass).
    struct InputState {
        // The clicks this pass sent since the browser last answered.
        int ClicksSinceAnswer = 0;
        // While a pass runs, its waits read Ctrl themselves in place of the hotkey timer, whose
        // ticks would wake every tile wait: the hotkey's handler, and when it last ran. Empty
        // outside a pass.
        std::function<void()> HotkeyInWaits;
        std::int32_t HotkeyReadAt = 0;
    } input;

    // Where the auto left the mouse pointer: input/take_over.cpp (TakePointerAsFound at a
    // Start). Where it rests between clicks, and the last points it was sent to.
    struct PointerTrail {
        bool known = false;
        Point rest;
        Point found;  // where it was at the Start
        // A whole script's tiles: under Wine a warp can come back as a move many warps later.
        std::array<Point, 64> warps{};
        int warpCount = 0;
        // The monitors as they were when the pointer was last known: a change of them moves
        // the pointer by the system's hand.
        std::vector<Rect> monitors;
        // The person's moves read from their input (Platform::TakeHandMoves), summed since the
        // hand was last still, and when the last one came (TickCount).
        std::int32_t handDx = 0, handDy = 0;
        bool handMoving = false;
        std::int32_t handAt = 0;
        // The pointer at the last look while the item reads "Paused (mouse)", where the input
        // cannot be told apart.
        std::optional<Point> lastSeen;
    } pointer;

    // The night's record: base/night_log.cpp (LogLine, LogCounted, NoteCondition, ...).
    NightLog log;
    // The stuck report's watch and the points at fault: report/stuck_report.cpp, and the
    // ReportState functions for the clicks sent and the faults found.
    ReportState report;

    // The screen point that shows a page coordinate, at the page's scale.
    Point ScreenPoint(std::int32_t dx, std::int32_t dy) const {
        return Point{track.GameOriginX + PageToScreen(dx, track.PageDpi), track.GameOriginY + PageToScreen(dy, track.PageDpi)};
    }
    // The page coordinate a screen point shows.
    Point PagePoint(Point screen) const {
        return Point{ScreenToPage(screen.x - track.GameOriginX, track.PageDpi),
                     ScreenToPage(screen.y - track.GameOriginY, track.PageDpi)};
    }
    // A rectangle of page pixels on the screen.
    Rect ScreenRect(const Rect& page) const {
        const Rect r = PageRectToScreen(page, track.PageDpi);
        return Rect{track.GameOriginX + r.left, track.GameOriginY + r.top, track.GameOriginX + r.right,
                    track.GameOriginY + r.bottom};
    }
};

// Run state: stopped exactly when mnuStart reads "&Start".
bool IsStopped(const WindowState& m);
// An action's text: written every time.
void SetStatus(WindowState& m, std::string_view text);
// A lasting condition's text: written only when the line does not already show it.
void ShowStatusOnce(WindowState& m, std::string_view text);
// A lasting condition that keeps the auto from playing: its text, written once, and noted
// for the night's record.
void ShowCondition(WindowState& m, std::string_view text);
// Window background and text colour, then lblInfo, lblOption, lblTalk.
void SetTheme(WindowState& m, Color color);

inline constexpr Color kThemeOrange = Rgb(250, 200, 150);
inline constexpr Color kThemeYellow = Rgb(255, 255, 192);
inline constexpr Color kThemeBlack = Rgb(0, 0, 0);
inline constexpr Color kThemeBlue = Rgb(120, 220, 230);

}  // namespace tdm
