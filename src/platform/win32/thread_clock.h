// The calling thread's CPU time to the nanosecond, for the benchmarks. Under Wine GetThreadTimes
// moves in 10 ms steps and costs ~60 us a call, and QueryThreadCycleTime is not implemented; but
// the program runs as a Linux thread, so on a Linux host the kernel's own per-thread clock
// (clock_gettime(CLOCK_THREAD_CPUTIME_ID), ~1 us a call) is asked directly. Elsewhere there is
// no such clock: -1.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32/wine.h"

namespace tdm::win32 {

inline bool ThreadClockAvailable() {
#if defined(__x86_64__)
    return UnderWineOnLinux();
#else
    return false;
#endif
}

inline std::int64_t ThreadCpuNs() {
#if defined(__x86_64__)
    if (!ThreadClockAvailable()) return -1;
    struct {
        long long seconds;
        long long nanoseconds;
    } time{};
    constexpr long kClockGettime = 228;  // x86-64 Linux syscall number
    constexpr long kClockThreadCputimeId = 3;
    long result = 0;
    __asm__ __volatile__("syscall"
                         : "=a"(result)
                         : "a"(kClockGettime), "D"(kClockThreadCputimeId), "S"(&time)
                         : "rcx", "r11", "memory");
    if (result != 0) return -1;
    return time.seconds * 1'000'000'000LL + time.nanoseconds;
#else
    return -1;
#endif
}

}  // namespace tdm::win32
