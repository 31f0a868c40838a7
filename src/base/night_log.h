// The record of a night: Tandelmir.log beside the settings, one line per event (Start, Pause,
// a lasting condition that began or ended, a break, a level won or lost, a dialog answered),
// never one per tile or click. Writing it never stops or changes play: a failed write is
// skipped. Past 1 MiB the file becomes Tandelmir.log.1 and a new one starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tdm {
struct WindowState;

inline constexpr const char* kLogFileName = "Tandelmir.log";
inline constexpr std::int64_t kLogLimitBytes = 1 << 20;

struct NightLog {
    // What the night held so far.
    int levelsWon = 0;
    int levelsLost = 0;
    int dialogsAnswered = 0;
    int breaks = 0;
    // The lasting condition last written to the log ("" while playing) and the one this tick met.
    std::string condition;
    std::string conditionThisTick;
};

// One line, local time first, CRLF at its end.
void LogLine(WindowState& m, std::string_view text);

// The counts since start-up, with the time played.
void LogSummary(WindowState& m);

// Notes that this tick met a lasting condition (the status text that says so).
void NoteCondition(WindowState& m, std::string_view text);
// At a tick's end: a condition that began or changed is written once; the first tick that
// plays again after one says so.
void LogTickOutcome(WindowState& m, bool played);

// "2026-12-12 03:14:07"
std::string FormatLocalTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace tdm
