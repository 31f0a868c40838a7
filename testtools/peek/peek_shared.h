// What tdm_peek and its hook DLL agree on. Menus cannot be read from another process under
// Wine, so the DLL reads them inside the target's GUI thread and writes them to shared memory.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/win32/utf8.h"

namespace tdm::peek {

inline constexpr const wchar_t* kDumpMessageName = L"TdmInspectMenuDump";
inline constexpr DWORD kSharedSize = 64 * 1024;

// wParam of the dump message is the tool's process id; it names the shared memory.
inline std::wstring SharedName(DWORD toolProcessId) { return L"TdmInspectMenu_" + std::to_wstring(toolProcessId); }

// Layout: a 32-bit length, then that many bytes of UTF-8 text, one menu item a line in
// pre-order: depth TAB id TAB enabled TAB checked TAB popup TAB caption.
inline std::string Utf8(const std::wstring& wide) { return win32::Narrow(wide); }

struct SharedHeader {
    std::uint32_t length;
    std::uint32_t done;
};

}  // namespace tdm::peek
