// Whether the program runs under Wine, and on which host: for the few places where Wine's costs
// differ from Windows' enough to copy the screen another way, and for the benchmarks' clock.
#pragma once

#include <windows.h>

#include <cstring>

namespace tdm::win32 {

inline FARPROC WineExport(const char* name) {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll ? GetProcAddress(ntdll, name) : nullptr;
}

inline bool UnderWine() {
    static const bool wine = WineExport("wine_get_version") != nullptr;
    return wine;
}

inline bool UnderWineOnLinux() {
    static const bool onLinux = [] {
        using HostVersion = void(__cdecl*)(const char** sysname, const char** release);
        const auto host = reinterpret_cast<HostVersion>(reinterpret_cast<void*>(WineExport("wine_get_host_version")));
        if (!host) return false;
        const char* sysname = nullptr;
        const char* release = nullptr;
        host(&sysname, &release);
        return sysname && std::strcmp(sysname, "Linux") == 0;
    }();
    return onLinux;
}

}  // namespace tdm::win32
