// Counters of TandelmirBench.exe only (TDM_BENCH_COUNTERS): captures, the pointer's absence per
// click, the process's GDI and USER objects (at the first capture and after each stretch of
// play), and the wall and CPU time of each site of platform/bench_marks.h, written to
// "TandelmirBench.counters" beside the exe every two seconds. Tandelmir.exe is built without them.
#pragma once

#include <windows.h>

#include "platform/bench_marks.h"

#ifdef TDM_BENCH_COUNTERS

#include <cstdint>

namespace tdm::win32::bench {

std::int64_t NowMicroseconds();
std::int64_t NowNanoseconds();

// Around a pass's screen copy (and the stuck report's).
void CaptureDone(std::int64_t startUs);
// Every SetCursorPos and every LeftClick: a click's absence runs from the SetCursorPos before
// it to the end of the SetCursorPos after it.
void CursorMoveBegins(std::int64_t startUs);
void CursorMoveEnds();
void Clicked();
// Called from the message loop and the waits: writes the file when its time has come.
void Poll();
// A site's own CPU so far, in nanoseconds (up to its last change of site), and the site's name
// as the counters' file writes it: for a program that prints its own sites (tdm_floor).
std::int64_t SiteCpuNs(tdm::bench::Site site);
const char* SiteName(tdm::bench::Site site);
// Counts a message about to be dispatched and gives the site its handling belongs to: a paint
// is the status line's (the labels are all the window draws), anything else `otherwise`.
tdm::bench::Site Dispatching(const MSG& message, tdm::bench::Site otherwise);

}  // namespace tdm::win32::bench

#else

namespace tdm::win32::bench {
constexpr tdm::bench::Site Dispatching(const MSG&, tdm::bench::Site otherwise) { return otherwise; }
}  // namespace tdm::win32::bench

#endif
