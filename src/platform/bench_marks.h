// Where the time of a play minute goes, for TandelmirBench.exe only. The code marks the stretch
// it is in with a Mark; with TDM_BENCH_COUNTERS the Win32 counters add up the time spent in each
// site, every site's own time without the sites marked inside it. In every other build a Mark is
// empty and compiles to nothing.
#pragma once

namespace tdm::bench {

enum class Site {
    Other,     // the pass's own logic, timer handlers, whatever is not marked
    Pump,      // processing messages and getting ready to sleep, in every wait
    Sleep,     // the sleeping call itself: its CPU is a cost, its wall time is the wait
    Status,    // the status line: the label's update and every repaint of the window
    Guard,     // the click guard: the window under the click point and the page's rectangle
    Click,     // the cursor read, the two moves and the press with its release
    Capture,   // the copy of the screen into the back buffer
    Answer,    // asking the browser whether it still answers, before a pass's capture and every fifth click
    ScreenCheck,  // a script's fresh look at the few probe pixels that say its level still runs
    Evidence,  // the page's evidence that it took the clicks: the pixels at the clicked tiles, the board
    Scale,     // the page's scale: the monitor's DPI read every pass and the scale chosen from it
    Report,    // a page picture and its report: the copy, the readings, the marks, the PNG and the files
    Counters,  // the counters' own work: their file and the object counts
    Count
};

// Calls and messages worth counting per click: each asks the window server at least once under
// Wine. A ProcessMessages call peeks once more than the messages it dispatches.
enum class Event { ProcessMessages, Sleep, TimerMessage, PaintMessage, OtherMessage, Count };

#ifdef TDM_BENCH_COUNTERS

// Makes `to` the current site; returns the site it leaves.
Site Enter(Site to);
void Count(Event event);

class Mark {
public:
    explicit Mark(Site site) : left_(Enter(site)) {}
    ~Mark() { Enter(left_); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

private:
    Site left_;
};

#else

constexpr void Count(Event) {}

class Mark {
public:
    explicit constexpr Mark(Site) {}
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
};

#endif

}  // namespace tdm::bench
