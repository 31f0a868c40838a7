// The process's GDI and USER objects, for the benchmarks' check that handles stay flat.
#pragma once

#include <windows.h>

namespace tdm::win32 {

namespace gui_objects_detail {
inline BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    EnumChildWindows(window, CountWindow, count);
    return TRUE;
}
}  // namespace gui_objects_detail

// GetGuiResources is a stub under Wine (0, ERROR_CALL_NOT_IMPLEMENTED). There a GDI handle whose
// upper word is 0 names its table slot in any generation, so the slots in use can be counted
// (about 5 ms).
inline long GdiObjects() {
    const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (n != 0) return static_cast<long>(n);
    long count = 0;
    for (ULONG_PTR slot = 1; slot < 0x10000; ++slot)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0) ++count;
    return count;
}

// Under Wine, the same stub: this thread's windows with their children, and this process's menus.
inline long UserObjects() {
    const DWORD n = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    if (n != 0) return static_cast<long>(n);
    long count = 0;
    EnumThreadWindows(GetCurrentThreadId(), gui_objects_detail::CountWindow, reinterpret_cast<LPARAM>(&count));
    for (ULONG_PTR slot = 0x20; slot < 0x10000; slot += 2)
        if (IsMenu(reinterpret_cast<HMENU>(slot))) ++count;
    return count;
}

}  // namespace tdm::win32
