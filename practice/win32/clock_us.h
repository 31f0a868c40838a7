// The performance counter in microseconds. Under Wine it is the host's CLOCK_MONOTONIC_RAW,
// so a script on the host can put its own moments beside the clicks. (GetTickCount64 moves in
// 16 ms steps there, too coarse for a latency.)
#pragma once

#include <windows.h>

inline long long ClockMicroseconds() {
    LARGE_INTEGER frequency{}, counter{};
    if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&counter) || frequency.QuadPart <= 0)
        return 0;
    const long long f = frequency.QuadPart, c = counter.QuadPart;
    return c / f * 1000000 + c % f * 1000000 / f;
}
