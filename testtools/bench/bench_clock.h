// The two clocks of the bench tools: wall time from the performance counter, and the calling
// thread's CPU time, from the kernel's per-thread clock where Wine on Linux gives it, else
// GetThreadTimes, which moves in steps of 10 to 16 ms and is fit only for a mean over many
// samples. Both in microseconds.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32/thread_clock.h"

namespace tdm::bench_tools {

inline double NowUs() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e6 / frequency;
}

inline double ThreadCpuUs() {
    const std::int64_t ns = tdm::win32::ThreadCpuNs();
    if (ns >= 0) return static_cast<double>(ns) / 1000.0;
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    auto us = [](const FILETIME& t) {
        return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10.0;
    };
    return us(kernel) + us(user);
}

}  // namespace tdm::bench_tools
