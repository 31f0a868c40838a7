// The record of a night: Tandelmir.log beside the settings, one line per event (Start, Pause,
// a lasting condition that began or ended, a break, a level won or lost, a dialog answered),
// never one per tile or click. Writing it never stops or changes play. A line that cannot be
// written (another program holds the file) waits in memory and goes out before the next line
// that can be written. Past 1 MiB the file becomes Tandelmir.log.1 and a new one starts.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tdm {
struct WindowState;

inline constexpr const char* kLogFileName = "Tandelmir.log";
inline constexpr std::int64_t kLogLimitBytes = 1 << 20;
// While Tandelmir.log.1 cannot be replaced, the log grows on up to this size.
inline constexpr std::int64_t kLogCapBytes = 4 << 20;
// Lines kept in memory while none can be written; past this the oldest go.
inline constexpr std::size_t kHeldLinesMax = 1000;
// Where lines that could not be written by the end of a run wait for the next start.
inline constexpr const char* kHeldLogFileName = "Tandelmir.log.held";
// How long the end of a run waits for the log, and how often it tries meanwhile.
inline constexpr std::int32_t kEndWaitMs = 500;
inline constexpr std::int32_t kEndRetryMs = 100;

struct NightLog {
    // What the night held so far, whether or not its lines reached the file.
    int levelsWon = 0;
    int levelsLost = 0;
    int dialogsAnswered = 0;
    int breaks = 0;

    // The lasting condition last written to the log ("" while playing), the one this tick met,
    // the one the last tick that met any met, and those met since the last tick that played.
    std::string condition;
    std::string conditionThisTick;
    std::string conditionLastTick;
    std::vector<std::string> metSincePlay;

    // Whole lines not written yet, oldest first; how many older ones were dropped; when the
    // first of them waited ("03:14:07").
    std::deque<std::string> held;
    int lostLines = 0;
    std::string heldSince;
    // The file's length as the last write found it (-1: unknown).
    std::int64_t knownLength = -1;
    // The line that says the log is full has been written for this stretch.
    bool fullSaid = false;
    // Some of `held` came from the file a former run kept them in, which goes once they are written.
    bool heldInSideFile = false;
};

// One line, local time first, CRLF at its end. Lines waiting from earlier go out first.
void LogLine(WindowState& m, std::string_view text);

// The events the summary counts: each is counted and its line written.
enum class NightEvent { LevelWon, LevelLost, DialogAnswered, Break };
void LogCounted(WindowState& m, NightEvent event, std::string_view text);

// The end of the program: lines still waiting get a short bounded wait for the log; what still
// cannot be written is kept in Tandelmir.log.held beside it.
// When neither file can be written the lines are lost: a person who quit (`personThere`) is told
// in a message box; at the end of the Windows session nobody is.
void KeepHeldLinesAtEnd(WindowState& m, bool personThere);
// Start-up: the lines a former run kept beside the log wait to go in first, under the
// "written late" line.
void TakeLinesHeldLastTime(WindowState& m);

// The counts since start-up, with the time played.
void LogSummary(WindowState& m);

// Notes that this tick met a lasting condition (the status text that says so).
void NoteCondition(WindowState& m, std::string_view text);
// At a tick's end: a condition is written once it lasts (it held on two ticks in a row, or came
// back with no play between); the first tick that plays again after a written one says so.
void LogTickOutcome(WindowState& m, bool played);
// A Start: what the ticks before the Pause met no longer counts.
void ForgetConditions(WindowState& m);

// "2026-12-12 03:14:07"
std::string FormatLocalTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace tdm
