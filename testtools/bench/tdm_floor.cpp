// tdm_floor.exe: the least CPU the auto's play can cost on this desktop, for the bench to set the
// auto's CPU per click against. It plays what the auto plays, at a given Speed, with only the
// calls that behaviour needs, through the same Win32 platform and the same tables (probes,
// buttons, tiles) the auto uses, and nothing more:
//
//   a pass     every 100 ms beat, as the play timer's: the game's window found by its title, not
//              minimised, its page's child and both rectangles (the page's size), the page's DPI
//              (its scale), the monitors (the page on them) and the window at the page's four
//              corners (nothing covers it); the browser asked whether it answers (the auto acts on
//              no picture of a browser that stalled), one copy of the probes' pixels (the picture
//              the pass judges), then:
//              a dialog or a result screen: its button; a result screen before its button shows:
//              its waiting text once and 200 ms; the level collection: Level 4 (or the buttons
//              that lead there); the Play screen: Play; a board that calls for it: Undo; a level:
//              a tile script; anything else: 200 ms;
//   a button   its name on the status line, the settle wait (pace / 2), the click, pace + extra;
//   a script   the board's tile looks copied (in the fewest copies) and held against the last
//              script's (a level whose scripts leave its board as it was does not end); 60 tiles
//              shuffled as the auto shuffles them; each: "Tile n" on the status line, the tile's
//              look before its click read from the last copy, the click and 100 - Speed ms; every
//              fifth click the browser asked again and one fresh copy of the look's pixels with
//              the looks of the tiles clicked since and of the next five (a script stops within
//              five clicks of its screen's end, and clicks only while the page shows one of its
//              last five clicks, waiting for it in 25 ms looks, 4 s at most); a script's first
//              click waits for every click before it; then "60 clicked" and pace + 100 ms;
//   a click    the pointer read, the move, the pointer read again (it reached the point), the
//              window under it and the page's rectangle (nothing but the press follows them),
//              one SendInput with the press and the release, the move back;
//   a wait     one sleeping call that a message ends; it pumps only the messages that woke it
//              (the window keeps answering) and reads Ctrl and the person's mouse at least every
//              50 ms, waking for them only when the wait would run more than 10 ms past a read
//              falling due (the auto's promise); the run clock's label rewritten by a window
//              timer once a second; the clock is the platform's tick count, as the auto's;
//   the hand   the mouse's raw input, in the background (a person's move pauses the auto, and
//              only a person's: the input the clicks inject reads as injected), taken at every
//              read of Ctrl and before every click, as the auto takes it.
//
// The clicks go to the page of the game window titled --title (the practice game, by default the
// game's first title). The bench runs it while the auto is paused and measures its process's CPU
// as it measures the auto's. Ctrl down ends the run early. Prints key=value lines: clicks, passes,
// seconds, the main thread's CPU and the calls it made. It is built twice: tdm_floor.exe with the
// counters' marks, as TandelmirBench.exe is, which prints the CPU of each site as well, so that
// its sites can be read beside the auto's; tdm_floor_plain.exe without them, as Tandelmir.exe is,
// for the ratio of whole minutes.
//
//   tdm_floor [--title TEXT] [--seconds N] [--speed S]
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench_clock.h"
#include "base/random.h"
#include "engine/capture.h"
#include "engine/click_evidence.h"
#include "engine/detectors.h"
#include "engine/navigation.h"
#include "engine/screen_check.h"
#include "engine/tile_tables.h"
#include "input/input.h"
#include "input/take_over.h"
#include "platform/bench_marks.h"
#include "platform/monitors.h"
#ifdef TDM_BENCH_COUNTERS
#include "platform/win32/bench_counters.h"
#endif
#include "platform/win32/hand_input.h"
#include "platform/win32/win32_platform.h"
#include "tracking/track_game_window.h"

namespace {

using tdm::bench_tools::NowUs;
using tdm::bench_tools::ThreadCpuUs;

constexpr int kTiles = 60;
constexpr std::int32_t kBeatMs = 100;  // the play timer's
constexpr UINT_PTR kRunClockTimer = 3;

struct Counts {
    long long pumps = 0, sleeps = 0, timerMessages = 0, ctrlReads = 0, labelTexts = 0, passes = 0, looks = 0,
              answers = 0, buttons = 0, scripts = 0;
};
Counts counts;
tdm::win32::HandInput hand;
HWND clockLabel = nullptr;
int runSeconds = 0;

LRESULT CALLBACK FloorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kRunClockTimer) {
        ++counts.timerMessages;
        ++runSeconds;
        const std::wstring text = std::to_wstring(runSeconds / 60) + L":" + (runSeconds % 60 < 10 ? L"0" : L"") +
                                  std::to_wstring(runSeconds % 60);
        SetWindowTextW(clockLabel, text.c_str());
        return 0;
    }
    if (message == WM_INPUT) hand.OnRawInput(reinterpret_cast<HRAWINPUT>(lParam));  // DefWindowProc frees it
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class Floor {
public:
    Floor(tdm::win32::Win32Platform& platform, HWND label, std::string title, tdm::WindowHandle browser,
          tdm::WindowHandle page, std::int32_t speed)
        : p_(platform), label_(label), title_(std::move(title)), browser_(browser), page_(page), slowDown_(100 - speed) {}

    bool ctrl() const { return ctrl_; }
    long long clicks() const { return clicks_; }
    void StartCtrlClock() { ctrlReadAt_ = p_.TickCount() - tdm::kHotkeyPollMs; }

    // Sleeps until `deadline`, pumping what wakes it, Ctrl read as the auto promises. False
    // once Ctrl is down.
    bool WaitUntil(std::int32_t deadline) {
        for (;;) {
            std::int32_t now = p_.TickCount();
            if (now - ctrlReadAt_ >= tdm::kHotkeyPollMs) {
                ctrlReadAt_ = now;
                ++counts.ctrlReads;
                if (p_.CtrlDown() || HandMoved()) ctrl_ = true;
                now = p_.TickCount();
            }
            if (ctrl_) return false;
            std::int32_t left = deadline - now;
            if (left <= 0) return true;
            const std::int32_t untilCtrl = tdm::kHotkeyPollMs - (now - ctrlReadAt_);
            if (left > untilCtrl + tdm::kHotkeySlackMs) left = untilCtrl;
            ++counts.sleeps;
            if (p_.SleepUntilMessageOr(left)) Pump();
        }
    }
    bool Wait(std::int32_t ms) { return WaitUntil(p_.TickCount() + ms); }

    // The window check of every pass: the page found, sized, on a monitor and uncovered.
    bool PageReady() {
        const tdm::WindowHandle browser = p_.FindTopLevelWindow(title_);
        if (browser != browser_ || p_.IsMinimized(browser)) return false;
        if (p_.FindChildWindow(browser, tdm::kPageAreaClass) != page_) return false;
        p_.WindowRect(browser);
        page_rect_ = p_.WindowRect(page_);
        p_.WindowDpi(page_);  // the page's scale (the bench's page is at 100 %)
        bool onScreen = false;
        for (const tdm::Rect& monitor : p_.MonitorRects()) onScreen = onScreen || monitor.Contains({page_rect_.left, page_rect_.top});
        if (!onScreen) return false;
        bool covered = false;
        for (const tdm::Point& corner : tdm::kCornerTestPoints)
            covered = p_.WindowAtPoint({page_rect_.left + corner.x, page_rect_.top + corner.y}) != page_ || covered;
        return !covered;
    }

    // A person moved the mouse more than a few pixels since the last read: the raw input that
    // came is taken (the waits do not wake for it).
    bool HandMoved() {
        p_.TakeHandMoves();
        const tdm::Platform::HandMoves moves = hand.Take();
        return moves.any && (std::abs(moves.dx) > tdm::kTakeOverPx || std::abs(moves.dy) > tdm::kTakeOverPx);
    }

    // One pass; false once Ctrl is down.
    bool Pass() {
        ++counts.passes;
        const std::int32_t base = 20 * slowDown_;
        pace_ = static_cast<std::int32_t>(random_.Next() * base) + base / 2;
        if (!PageReady()) return Wait(tdm::kStandByWait);
        if (!Answers()) return Wait(tdm::kStandByWait);
        if (!Look(tdm::ProbeRects(), true)) return Wait(tdm::kStandByWait);

        for (const tdm::Detector& d : tdm::DialogDetectors()) {
            if (!Shows(d.probes[0], d.tolerance) || !Shows(d.probes[1], d.tolerance)) continue;
            if (d.probeCount == 3 && !Shows(d.probes[2], d.tolerance)) {
                StatusOnce(d.waitingText);
                return Wait(tdm::kStandByWait);
            }
            return Press(d.statusText, d.click, d.extra);
        }
        if (Shows(tdm::kProbeA)) {
            if (Shows(tdm::kProbeB)) return Press(tdm::kLevelCollectionButton);
            if (Shows(tdm::kProbeC)) return Press(tdm::kCloseTaskListButton);
            if (!Shows(tdm::kProbeD) || !Shows(tdm::kProbeE)) return Wait(tdm::kStandByWait);
            return Press(tdm::kLevel4Button);
        }
        if (Shows(tdm::kProbeF) && Shows(tdm::kProbeG)) return Press(tdm::kPlayButton);
        if (!Shows(tdm::kProbeH) || !Shows(tdm::kProbeI)) return Wait(tdm::kStandByWait);
        if ((Shows(tdm::kProbeJ) && Shows(tdm::kProbeK)) || Shows(tdm::kProbeL)) return Press(tdm::kUndoButton);
        return Script();
    }

    void Pump() {
        const tdm::bench::Mark mark(tdm::bench::Site::Pump);
        ++counts.pumps;
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) std::exit(0);
            DispatchMessageW(&message);
        }
    }

private:
    bool Answers() {
        const tdm::bench::Mark mark(tdm::bench::Site::Answer);
        ++counts.answers;
        clicksSinceAnswer_ = 0;
        return p_.WindowResponds(browser_);
    }

    // A fresh copy of the pixels at `rects` (from the game origin).
    bool Look(std::span<const tdm::Rect> rects, bool pass) {
        ++counts.looks;
        std::vector<tdm::Rect> at;
        at.reserve(rects.size());
        for (const tdm::Rect& r : rects)
            at.push_back(tdm::Rect{page_rect_.left + r.left, page_rect_.top + r.top, page_rect_.left + r.right,
                                   page_rect_.top + r.bottom});
        if (pass) return p_.CapturePassAreas(at);
        const tdm::bench::Mark mark(tdm::bench::Site::ScreenCheck);
        return p_.CaptureAreasToBackBuffer(at);
    }

    bool Shows(const tdm::Probe& probe, std::int16_t tolerance) {
        const std::int32_t read = p_.BackBufferPixel(page_rect_.left + probe.dx, page_rect_.top + probe.dy);
        return tdm::ColorNear(read, static_cast<std::int32_t>(probe.color), tolerance) ||
               (probe.hasAlternative && tdm::ColorNear(read, static_cast<std::int32_t>(probe.alternative), tolerance));
    }
    bool Shows(tdm::NavProbe p) { return Shows(tdm::kNavProbes[p], tdm::kNavTolerance); }

    void Status(const std::string& text) {
        const tdm::bench::Mark mark(tdm::bench::Site::Status);
        ++counts.labelTexts;
        shown_ = text;
        SetWindowTextA(label_, text.c_str());
    }
    void StatusOnce(const std::string& text) {
        if (text != shown_) Status(text);
    }

    // The guard with the pointer on the point, then the press; false when it was not sent.
    bool Click(tdm::Point at) {
        bool sent = false;
        {
            const tdm::bench::Mark mark(tdm::bench::Site::Click);
            if (HandMoved()) ctrl_ = true;
            const tdm::Point home = p_.ReadCursorPos().value_or(at);
            p_.SetCursorPos(at);
            bool onPage = p_.ReadCursorPos() == std::optional<tdm::Point>(at);
            if (onPage) {
                const tdm::bench::Mark guard(tdm::bench::Site::Guard);
                const tdm::Rect r = p_.WindowRect(page_);
                onPage = p_.WindowAtPoint(at) == page_ && r.left == page_rect_.left && r.top == page_rect_.top;
            }
            if (onPage && !ctrl_) {
                p_.LeftClick(at);
                ++clicks_;
                ++clicksSinceAnswer_;
                sent = true;
            }
            p_.SetCursorPos(home);
        }
        return sent;
    }

    bool Press(const char* text, const tdm::ClickRect& button, std::int32_t extra) {
        ++counts.buttons;
        // Another screen than the level: its clicks and its board are done with.
        ahead_.clear();
        unchangedScripts_ = 0;
        Status(text);
        if (!Wait(tdm::SettleWait(pace_))) return false;
        const tdm::Point at{page_rect_.left + button.x0 + static_cast<std::int32_t>(random_.Next() * button.w),
                            page_rect_.top + button.y0 + static_cast<std::int32_t>(random_.Next() * button.h)};
        if (!Click(at)) return true;
        return Wait(tdm::ButtonWait(pace_, extra));
    }
    bool Press(const tdm::NavButton& b) { return Press(b.statusText, b.click, tdm::kNavExtra); }

    using Look5 = std::array<std::int32_t, tdm::kTileLookOffsets.size()>;
    Look5 TileLook(tdm::Point tile) {
        Look5 look{};
        for (std::size_t i = 0; i < look.size(); ++i)
            look[i] = p_.BackBufferPixel(page_rect_.left + tile.x + tdm::kTileLookOffsets[i].x,
                                         page_rect_.top + tile.y + tdm::kTileLookOffsets[i].y);
        return look;
    }

    // The board's copy at a script's start and its judgement against the last script's.
    bool CopyBoard() {
        const tdm::bench::Mark mark(tdm::bench::Site::Evidence);
        std::vector<tdm::Rect> at;
        for (const tdm::Rect& r : tdm::BoardPageAreas(tdm::kLevel4Tiles))
            at.push_back(tdm::Rect{page_rect_.left + r.left, page_rect_.top + r.top, page_rect_.left + r.right,
                                   page_rect_.top + r.bottom});
        if (!p_.CaptureAreasToBackBuffer(at)) return false;
        std::vector<std::int32_t> board;
        for (const tdm::Point tile : tdm::kLevel4Tiles) {
            const Look5 look = TileLook(tile);
            board.insert(board.end(), look.begin(), look.end());
        }
        unchangedScripts_ = board == boardBefore_ ? unchangedScripts_ + 1 : 0;
        boardBefore_ = std::move(board);
        return true;
    }

    // The newest click the page shows took every click before it.
    void DropShown() {
        const tdm::bench::Mark mark(tdm::bench::Site::Evidence);
        for (std::size_t i = ahead_.size(); i-- > 0;)
            if (TileLook(ahead_[i].tile) != ahead_[i].before) {
                ahead_.erase(ahead_.begin(), ahead_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return;
            }
    }

    // The look every fifth click: true while the level still runs, as the auto judges it; one
    // copy holds its probes and the tiles the evidence reads (those clicked since and the next
    // five from `k`).
    bool LevelStillShows(int k) {
        if (!Answers()) return false;
        std::vector<tdm::Rect> rects(tdm::ScriptCheckAreas().begin(), tdm::ScriptCheckAreas().end());
        for (const Clicked& c : ahead_) rects.push_back(tdm::TilePageArea(c.tile));
        for (int i = k; i < kTiles && i < k + tdm::kClicksAheadOfThePage; ++i)
            rects.push_back(tdm::TilePageArea(table_[static_cast<std::size_t>(i) + 1]));
        if (!Look(tdm::FewestCopies(std::move(rects)), false)) return false;
        for (const tdm::Detector& d : tdm::DialogDetectors())
            if (Shows(d.probes[0], d.tolerance) && Shows(d.probes[1], d.tolerance)) return false;
        if (Shows(tdm::kProbeA) || (Shows(tdm::kProbeF) && Shows(tdm::kProbeG))) return false;
        if (!Shows(tdm::kProbeH) || !Shows(tdm::kProbeI)) return false;
        return !((Shows(tdm::kProbeJ) && Shows(tdm::kProbeK)) || Shows(tdm::kProbeL));
    }

    // Clicks go out while the page shows one of the last five (a script's first, all before
    // it): false when the script stops (its screen ended, or Ctrl).
    bool PageTakesClicks(int k, bool& ctrl) {
        const std::int32_t since = p_.TickCount();
        for (;;) {
            DropShown();
            if (k == 0 ? ahead_.empty() : ahead_.size() < static_cast<std::size_t>(tdm::kClicksAheadOfThePage)) return true;
            if (p_.TickCount() - since >= tdm::kPageShowsWithinMs) {
                ahead_.clear();
                return true;
            }
            if (!Wait(tdm::kPageLookEveryMs)) return !(ctrl = true);
            if (!LevelStillShows(k)) return false;
        }
    }

    bool Script() {
        ++counts.scripts;
        if (!CopyBoard()) return true;
        if (unchangedScripts_ >= tdm::kScriptsWithoutEnd) return Wait(tdm::kStandByWait);
        tdm::ShuffleTiles(table_, random_);
        bool ctrl = false;
        for (int k = 0; k < kTiles; ++k) {
            const bool lookDue = clicksSinceAnswer_ >= tdm::kClicksPerAnswer ||
                                 ahead_.size() >= static_cast<std::size_t>(tdm::kClicksAheadOfThePage);
            if (lookDue && !LevelStillShows(k)) return true;
            if ((k == 0 || lookDue) && !PageTakesClicks(k, ctrl)) return !ctrl;
            Status("Tile " + std::to_string(kTiles - k));
            const tdm::Point tile = table_[static_cast<std::size_t>(k) + 1];
            const Look5 before = TileLook(tile);
            const tdm::Point at{page_rect_.left + tile.x, page_rect_.top + tile.y};
            if (!Click(at)) return true;
            ahead_.push_back(Clicked{tile, before});
            if (!Wait(slowDown_)) return false;
        }
        Status(std::to_string(kTiles) + " clicked");
        return Wait(tdm::ScriptWait(pace_));
    }

    tdm::win32::Win32Platform& p_;
    HWND label_;
    std::string title_;
    tdm::WindowHandle browser_, page_;
    std::int32_t slowDown_;
    tdm::MersenneRandom random_;
    tdm::TileTable<kTiles> table_ = [] {
        tdm::TileTable<kTiles> t;
        tdm::FillTileTable<kTiles>(t, tdm::kLevel4Tiles);
        return t;
    }();
    struct Clicked {
        tdm::Point tile;
        Look5 before;
    };
    std::vector<Clicked> ahead_;  // clicks the page has not shown yet
    std::vector<std::int32_t> boardBefore_;
    int unchangedScripts_ = 0;
    tdm::Rect page_rect_{};
    std::string shown_;
    std::int32_t pace_ = 0;
    std::int32_t ctrlReadAt_ = 0;
    int clicksSinceAnswer_ = 0;
    bool ctrl_ = false;
    long long clicks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string title = tdm::kGameWindowTitles[0];
    int seconds = 20;
    int speed = 95;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--title") {
            title = argv[i + 1];
        } else if (arg == "--seconds") {
            seconds = std::max(1, std::atoi(argv[i + 1]));
        } else if (arg == "--speed") {
            speed = std::clamp(std::atoi(argv[i + 1]), 0, 100);
        } else {
            title.clear();
            break;
        }
    }
    if (title.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "usage: tdm_floor [--title TEXT] [--seconds N] [--speed S]\n");
        return 2;
    }

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    tdm::win32::Win32Platform platform(instance);
    const tdm::WindowHandle browser = platform.FindTopLevelWindow(title);
    const tdm::WindowHandle page = browser ? platform.FindChildWindow(browser, tdm::kPageAreaClass) : 0;
    std::printf("page_found=%d\n", page ? 1 : 0);
    std::fflush(stdout);
    if (!page) return 1;
    platform.SetBackBufferArea(tdm::VirtualScreen(platform.MonitorRects()));

    // A window like the auto's: small, topmost, a status label and a run clock, out of the way.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"tdm_floor";
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    RegisterClassW(&windowClass);
    const HWND window =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"tdm_floor", L"tdm_floor", WS_POPUP | WS_VISIBLE,
                        GetSystemMetrics(SM_CXSCREEN) - 140, 120, 128, 48, nullptr, nullptr, instance, nullptr);
    const HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 0, 128,
                                       24, window, nullptr, instance, nullptr);
    clockLabel = CreateWindowExW(0, L"STATIC", L"0:00", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 24, 128,
                                 24, window, nullptr, instance, nullptr);
    // The status line's own font, as the auto draws it (13 px Microsoft Sans Serif): the system
    // font a bare STATIC starts with is drawn from a bitmap, which the auto's label never is.
    const HFONT statusFont = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                         L"Microsoft Sans Serif");
    if (label && statusFont) SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), FALSE);
    if (!window || !label || !clockLabel) {
        std::fprintf(stderr, "tdm_floor: no window\n");
        return 1;
    }
    hand.Register(window);
    SetTimer(window, kRunClockTimer, 1000, nullptr);
    platform.RaiseTimerResolution();  // as a Start raises it

    Floor floor(platform, label, title, browser, page, speed);
    floor.Pump();
    floor.StartCtrlClock();
    const tdm::Point home = platform.ReadCursorPos().value_or(tdm::Point{});
#ifdef TDM_BENCH_COUNTERS
    std::array<std::int64_t, static_cast<std::size_t>(tdm::bench::Site::Count)> siteCpuStart{};
    for (int i = 0; i < static_cast<int>(tdm::bench::Site::Count); ++i)
        siteCpuStart[static_cast<std::size_t>(i)] = tdm::win32::bench::SiteCpuNs(static_cast<tdm::bench::Site>(i));
#endif
    const double wallStart = NowUs(), cpuStart = ThreadCpuUs();
    const std::int32_t end = platform.TickCount() + seconds * 1000;
    while (platform.TickCount() - end < 0) {
        const std::int32_t began = platform.TickCount();
        if (!floor.Pass()) break;
        // The next pass at the first step of the beat after this one ended, as the play timer's.
        const std::int32_t ran = std::max(0, platform.TickCount() - began);
        if (!floor.Wait(kBeatMs - ran % kBeatMs)) break;
    }
    const double cpuUs = ThreadCpuUs() - cpuStart, wallUs = NowUs() - wallStart;
    const bool optedOut = platform.ThrottlingOptOutTaken();
    platform.RestoreTimerResolution();
    platform.SetCursorPos(home);
    KillTimer(window, kRunClockTimer);
    DestroyWindow(window);

    std::printf("floor_seconds=%.3f\nfloor_clicks=%lld\nfloor_passes=%lld\nfloor_scripts=%lld\nfloor_buttons=%lld\n",
                wallUs / 1e6, floor.clicks(), counts.passes, counts.scripts, counts.buttons);
    std::printf("floor_thread_cpu_us=%.0f\nfloor_looks=%lld\nfloor_answers=%lld\n", cpuUs, counts.looks,
                counts.answers);
    std::printf("floor_pumps=%lld\nfloor_sleeps=%lld\nfloor_timer_messages=%lld\nfloor_ctrl_reads=%lld\n",
                counts.pumps, counts.sleeps, counts.timerMessages, counts.ctrlReads);
#ifdef TDM_BENCH_COUNTERS
    // Each site's CPU in the run, marked as the auto marks its own.
    for (int i = 0; i < static_cast<int>(tdm::bench::Site::Count); ++i) {
        const auto site = static_cast<tdm::bench::Site>(i);
        std::printf("floor_site_%s_cpu_us=%lld\n", tdm::win32::bench::SiteName(site),
                    static_cast<long long>((tdm::win32::bench::SiteCpuNs(site) - siteCpuStart[static_cast<std::size_t>(i)]) / 1000));
    }
#endif
    std::printf("floor_raw_inputs_injected=%lld\nfloor_raw_inputs_from_devices=%lld\n", hand.Injected(),
                hand.FromDevices());
    std::printf("floor_label_texts=%lld\nfloor_ended_by_ctrl=%d\nhigh_resolution_timer=%d\nthrottling_opt_out=%d\n",
                counts.labelTexts, floor.ctrl() ? 1 : 0, platform.HighResolutionTimer() ? 1 : 0, optedOut ? 1 : 0);
    std::fflush(stdout);
    return 0;
}
