// Counters of TandelmirBench.exe only (TDM_BENCH_COUNTERS): captures, the pointer's absence per
// click, and the process's GDI and USER objects (at the first capture and after each stretch of
// play), written to "TandelmirBench.counters" beside the exe every two seconds. Tandelmir.exe is
// built without them.
#pragma once

#ifdef TDM_BENCH_COUNTERS

#include <cstdint>

namespace tdm::win32::bench {

std::int64_t NowMicroseconds();

// Around BackBuffer::CaptureScreen.
void CaptureDone(std::int64_t startUs);
// Every SetCursorPos and every LeftClick: a click's absence runs from the SetCursorPos before
// it to the end of the SetCursorPos after it.
void CursorMoveBegins(std::int64_t startUs);
void CursorMoveEnds();
void Clicked();
// Called from the message loop and the waits: writes the file when its time has come.
void Poll();

}  // namespace tdm::win32::bench

#endif
