// tdm_peek_hook.dll: loaded into the inspected process by a WH_CALLWNDPROC hook.
#include <windows.h>

#include <cstring>
#include <string>

#include "peek_shared.h"

namespace {

using tdm::peek::Utf8;

void DumpMenu(HMENU menu, int depth, std::string& out) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t caption[512] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        info.dwTypeData = caption;
        info.cch = 511;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        out += std::to_string(depth) + '\t' + std::to_string(info.wID) + '\t' +
               ((info.fState & MFS_DISABLED) ? "0" : "1") + '\t' + ((info.fState & MFS_CHECKED) ? "1" : "0") + '\t' +
               (info.hSubMenu ? "1" : "0") + '\t' + Utf8(caption) + '\n';
        if (info.hSubMenu) DumpMenu(info.hSubMenu, depth + 1, out);
    }
}

void WriteDump(HWND window, DWORD toolProcessId) {
    std::string text;
    if (HMENU bar = GetMenu(window)) DumpMenu(bar, 0, text);
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, tdm::peek::SharedName(toolProcessId).c_str());
    if (!mapping) return;
    if (void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, tdm::peek::kSharedSize)) {
        auto* header = static_cast<tdm::peek::SharedHeader*>(view);
        const std::size_t room = tdm::peek::kSharedSize - sizeof(tdm::peek::SharedHeader);
        const std::size_t length = text.size() < room ? text.size() : room;
        std::memcpy(header + 1, text.data(), length);
        header->length = static_cast<std::uint32_t>(length);
        header->done = 1;
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK InspectCallWndProc(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT dumpMessage = RegisterWindowMessageW(tdm::peek::kDumpMessageName);
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == dumpMessage) WriteDump(call->hwnd, static_cast<DWORD>(call->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
