// tdm_peek.exe: reads another process's main window from outside, for the e2e tests.
//
//   tdm_peek window TITLE [--wait-ms N]   caption, rectangles, client size, topmost, labels, menu tree
//   tdm_peek menu TITLE                   the menu tree only
//   tdm_peek click TITLE PATH [--until-status TEXT] [--within-ms N]
//                                         posts WM_COMMAND for the item at PATH ("&Options/&Game/Level/4");
//                                            reachable=0 when it or a menu above it is disabled; with
//                                            --until-status, status.ms: how long after the post the
//                                            status line read TEXT (-1: not within N ms, default 5000)
//   tdm_peek close TITLE [--within-ms N]  posts WM_CLOSE, as the caption's close button does; with
//                                            --within-ms, exit.ms: how long after the post the process
//                                            ended (-1: not within N ms)
//   tdm_peek count TITLE                  count: how many main windows have this title
//   tdm_peek pixel X Y                    one screen pixel
//   tdm_peek dialog TITLE [--wait-ms N]   a dialog box (a message box) by its title: its texts
//   tdm_peek dialog-ok TITLE              presses the dialog's OK button as a user would
//
// Output: key=value lines. Exit code 0 when the window was found (and the item, for click).
#include <windows.h>


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "peek_shared.h"
#include "platform/win32/control_ids.h"
#include "platform/win32/utf8.h"
#include "tool_start.h"

using tdm::win32::Widen;

namespace {

using tdm::peek::Utf8;

void Print(const std::string& key, const std::string& value) { std::printf("%s=%s\n", key.c_str(), value.c_str()); }
void Print(const std::string& key, long long value) { std::printf("%s=%lld\n", key.c_str(), value); }

// Microseconds on the performance counter: GetTickCount moves in 16 ms steps under Wine.
long long NowMicroseconds() {
    LARGE_INTEGER frequency{}, counter{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return counter.QuadPart / frequency.QuadPart * 1000000 +
           counter.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

std::string WindowText(HWND window) {
    wchar_t buffer[1024] = {};
    // WM_GETTEXT is marshalled across processes; GetWindowText on a child would not ask it.
    SendMessageTimeoutW(window, WM_GETTEXT, 1023, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, nullptr);
    return Utf8(buffer);
}

struct MenuEntry {
    std::string path;
    UINT id = 0;
    bool enabled = false;
    bool checked = false;
    bool popup = false;
};

// Reads the menu bar inside the target's GUI thread through the hook DLL beside this exe.
bool ReadMenu(HWND window, std::vector<MenuEntry>& entries, std::string& error) {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring dllPath(exe);
    dllPath = dllPath.substr(0, dllPath.find_last_of(L"\\/") + 1) + L"tdm_peek_hook.dll";
    HMODULE dll = LoadLibraryW(dllPath.c_str());
    if (!dll) {
        error = "hook dll not loaded";
        return false;
    }
    auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll, "InspectCallWndProc")));
    const DWORD me = GetCurrentProcessId();
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, tdm::peek::kSharedSize,
                                        tdm::peek::SharedName(me).c_str());
    if (!proc || !mapping) {
        error = "hook setup failed";
        FreeLibrary(dll);
        return false;
    }
    auto* header = static_cast<tdm::peek::SharedHeader*>(
        MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, tdm::peek::kSharedSize));
    bool ok = false;
    if (header) {
        header->done = 0;
        header->length = 0;
        const DWORD thread = GetWindowThreadProcessId(window, nullptr);
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, proc, dll, thread);
        if (hook) {
            const UINT dumpMessage = RegisterWindowMessageW(tdm::peek::kDumpMessageName);
            DWORD_PTR result = 0;
            SendMessageTimeoutW(window, dumpMessage, me, 0, SMTO_ABORTIFHUNG, 5000, &result);
            UnhookWindowsHookEx(hook);
            ok = header->done == 1;
            if (!ok) error = "no answer from the hook";
        } else {
            error = "SetWindowsHookEx failed";
        }
        if (ok) {
            const std::string text(reinterpret_cast<const char*>(header + 1), header->length);
            std::vector<std::string> parents;
            std::size_t start = 0;
            while (start < text.size()) {
                std::size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                const std::string line = text.substr(start, end - start);
                start = end + 1;
                std::vector<std::string> fields;
                std::size_t from = 0;
                for (int i = 0; i < 5; ++i) {
                    const std::size_t tab = line.find('\t', from);
                    fields.push_back(line.substr(from, tab - from));
                    from = tab + 1;
                }
                fields.push_back(line.substr(from));
                const auto depth = static_cast<std::size_t>(std::atoi(fields[0].c_str()));
                parents.resize(depth);
                MenuEntry entry;
                for (const std::string& parent : parents) entry.path += parent + "/";
                entry.path += fields[5];
                entry.id = static_cast<UINT>(std::strtoul(fields[1].c_str(), nullptr, 10));
                entry.enabled = fields[2] == "1";
                entry.checked = fields[3] == "1";
                entry.popup = fields[4] == "1";
                entries.push_back(entry);
                parents.push_back(fields[5]);
            }
        }
        UnmapViewOfFile(header);
    }
    CloseHandle(mapping);
    FreeLibrary(dll);
    return ok;
}

void PrintMenu(HWND window) {
    std::vector<MenuEntry> entries;
    std::string error;
    if (!ReadMenu(window, entries, error)) {
        Print("menu.error", error);
        return;
    }
    Print("menu.count", static_cast<long long>(entries.size()));
    for (const MenuEntry& entry : entries) {
        Print("menu.item", entry.path);
        Print("menu[" + entry.path + "].enabled", entry.enabled ? 1 : 0);
        Print("menu[" + entry.path + "].checked", entry.checked ? 1 : 0);
        Print("menu[" + entry.path + "].id", entry.id);
    }
}

void PrintRect(const std::string& key, const RECT& box) {
    Print(key + ".left", box.left);
    Print(key + ".top", box.top);
    Print(key + ".right", box.right);
    Print(key + ".bottom", box.bottom);
}

void PrintWindow(HWND window) {
    Print("hwnd", static_cast<long long>(reinterpret_cast<INT_PTR>(window)));
    Print("caption", WindowText(window));
    RECT outer{};
    GetWindowRect(window, &outer);
    PrintRect("window", outer);
    RECT client{};
    GetClientRect(window, &client);
    Print("client.width", client.right - client.left);
    Print("client.height", client.bottom - client.top);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    Print("client.screenLeft", origin.x);
    Print("client.screenTop", origin.y);
    Print("topmost", (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
    Print("foreground", GetForegroundWindow() == window ? 1 : 0);
    Print("dpi", static_cast<long long>(GetDpiForWindow(window)));
    Print("visible", IsWindowVisible(window) ? 1 : 0);
    Print("iconic", IsIconic(window) ? 1 : 0);
    Print("screen.width", GetSystemMetrics(SM_CXSCREEN));
    Print("screen.height", GetSystemMetrics(SM_CYSCREEN));
    const struct {
        const char* name;
        int id;
    } controls[] = {{"lblInfo", tdm::win32::kLblInfoId},
                    {"lblOption", tdm::win32::kLblOptionId},
                    {"lblTalk", tdm::win32::kLblTalkId},
                    {"scrBar", tdm::win32::kScrBarId}};
    for (const auto& control : controls) {
        HWND child = GetDlgItem(window, control.id);
        const std::string key = control.name;
        Print(key + ".found", child ? 1 : 0);
        if (!child) continue;
        RECT box{};
        GetWindowRect(child, &box);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&box), 2);
        PrintRect(key, box);
        Print(key + ".enabled", IsWindowEnabled(child) ? 1 : 0);
        if (control.id == tdm::win32::kScrBarId) {
            DWORD_PTR pos = 0;
            SendMessageTimeoutW(child, SBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 2000, &pos);
            Print(key + ".value", static_cast<long long>(pos));
        } else {
            Print(key + ".text", WindowText(child));
        }
    }
}

HWND FindMain(const std::string& title, int waitMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        // The main window first: its message boxes may carry the same title.
        HWND window = FindWindowW(tdm::win32::kMainWindowClass, Widen(title).c_str());
        if (!window) window = FindWindowW(nullptr, Widen(title).c_str());
        if (window || static_cast<int>(GetTickCount() - start) >= waitMs) return window;
        Sleep(100);
    }
}

// A dialog box (class #32770, as message boxes are) by its title.
HWND FindDialog(const std::string& title, int waitMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        HWND window = FindWindowW(L"#32770", Widen(title).c_str());
        if (window || static_cast<int>(GetTickCount() - start) >= waitMs) return window;
        Sleep(100);
    }
}

std::string ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 255);
    return Utf8(name);
}

// Control characters spelled out, so that a multi-line text stays on one output line.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// The box's texts in child order: static texts (the message) and buttons.
void PrintDialog(HWND box) {
    Print("hwnd", static_cast<long long>(reinterpret_cast<INT_PTR>(box)));
    Print("caption", WindowText(box));
    Print("visible", IsWindowVisible(box) ? 1 : 0);
    HWND owner = GetWindow(box, GW_OWNER);
    Print("owner.caption", owner ? WindowText(owner) : std::string());
    int statics = 0;
    int buttons = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string kind = ClassOf(child);
        const std::string text = WindowText(child);
        if (lstrcmpiA(kind.c_str(), "Static") == 0) {
            if (text.empty()) continue;  // the icon
            Print("static" + std::to_string(statics++), Escaped(text));
        } else if (lstrcmpiA(kind.c_str(), "Button") == 0) {
            Print("button" + std::to_string(buttons++), text);
        }
    }
    Print("statics", statics);
    Print("buttons", buttons);
}

// Polls the status line until it reads `text`; milliseconds since `start`, or -1.
long long WaitForStatus(HWND window, const std::string& text, long long start, int withinMs) {
    HWND label = GetDlgItem(window, tdm::win32::kLblInfoId);
    for (;;) {
        const bool shown = label && WindowText(label) == text;
        // After the read: a busy program answers it late, and the wait counts.
        const long long now = NowMicroseconds();
        if (shown) return (now - start) / 1000;
        if (now - start > static_cast<long long>(withinMs) * 1000) return -1;
        Sleep(1);
    }
}

// How many top-level windows of the main window's class carry `title`.
int CountMain(const std::string& title) {
    struct Search {
        std::wstring title;
        int count = 0;
    } search{Widen(title), 0};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            wchar_t name[256] = {};
            wchar_t text[256] = {};
            GetClassNameW(window, name, 255);
            // The window's own copy of its text: no message to its thread.
            InternalGetWindowText(window, text, 255);
            if (std::wcscmp(name, tdm::win32::kMainWindowClass) == 0 && s.title == text) ++s.count;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.count;
}

// BM_CLICK on the OK button (id IDOK), as the user's click on it.
bool PressOk(HWND box) {
    HWND ok = GetDlgItem(box, IDOK);
    if (!ok) return false;
    return PostMessageW(ok, BM_CLICK, 0, 0) != 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tdm_peek window|menu TITLE [--wait-ms N]\n"
                 "       tdm_peek click TITLE PATH [--until-status TEXT] [--within-ms N]\n"
                 "       tdm_peek close TITLE [--within-ms N]\n"
                 "       tdm_peek count TITLE\n"
                 "       tdm_peek pixel X Y\n"
                 "       tdm_peek dialog TITLE [--wait-ms N]\n"
                 "       tdm_peek dialog-ok TITLE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    StartTool();
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "pixel" && argc >= 4) {
        HDC screen = GetDC(nullptr);
        const COLORREF color = GetPixel(screen, std::atoi(argv[2]), std::atoi(argv[3]));
        ReleaseDC(nullptr, screen);
        Print("pixel", std::to_string(GetRValue(color)) + "," + std::to_string(GetGValue(color)) + "," +
                           std::to_string(GetBValue(color)));
        return 0;
    }
    if (argc < 3) return Usage();
    int waitMs = 0;
    int withinMs = -1;
    const char* untilStatus = nullptr;
    for (int i = 3; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--wait-ms") waitMs = std::atoi(argv[i + 1]);
        if (std::string(argv[i]) == "--within-ms") withinMs = std::atoi(argv[i + 1]);
        if (std::string(argv[i]) == "--until-status") untilStatus = argv[i + 1];
    }
    if (command == "count") {
        Print("count", CountMain(argv[2]));
        return 0;
    }
    if (command == "dialog" || command == "dialog-ok") {
        HWND box = FindDialog(argv[2], waitMs);
        Print("found", box ? 1 : 0);
        if (!box) return 1;
        if (command == "dialog") {
            PrintDialog(box);
            return 0;
        }
        const bool pressed = PressOk(box);
        Print("pressed", pressed ? 1 : 0);
        return pressed ? 0 : 1;
    }
    HWND window = FindMain(argv[2], waitMs);
    Print("found", window ? 1 : 0);
    if (!window) return 1;
    if (command == "window") {
        PrintWindow(window);
        PrintMenu(window);
        return 0;
    }
    if (command == "menu") {
        PrintMenu(window);
        return 0;
    }
    if (command == "close") {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        HANDLE process = withinMs >= 0 ? OpenProcess(SYNCHRONIZE, FALSE, processId) : nullptr;
        const long long start = NowMicroseconds();
        const BOOL posted = PostMessageW(window, WM_CLOSE, 0, 0);
        Print("closed", posted ? 1 : 0);
        if (process) {
            const bool ended = WaitForSingleObject(process, static_cast<DWORD>(withinMs)) == WAIT_OBJECT_0;
            Print("exit.ms", ended ? (NowMicroseconds() - start) / 1000 : -1);
            CloseHandle(process);
        } else if (withinMs >= 0) {
            Print("exit.ms", -1);
        }
        return posted ? 0 : 1;
    }
    if (command == "click" && argc >= 4) {
        std::vector<MenuEntry> entries;
        std::string error;
        if (!ReadMenu(window, entries, error)) {
            Print("menu.error", error);
            return 1;
        }
        for (const MenuEntry& entry : entries) {
            if (entry.path == argv[3] && !entry.popup) {
                // A user reaches the item only when it and every menu above it are enabled; the
                // command is posted either way, so a test can also see a disabled item ignored.
                bool reachable = true;
                for (const MenuEntry& other : entries) {
                    const bool above =
                        other.popup && entry.path.compare(0, other.path.size() + 1, other.path + "/") == 0;
                    if ((above || &other == &entry) && !other.enabled) reachable = false;
                }
                Print("reachable", reachable ? 1 : 0);
                const long long start = NowMicroseconds();
                const BOOL posted = PostMessageW(window, WM_COMMAND, entry.id, 0);
                Print("clicked", posted ? 1 : 0);
                if (posted && untilStatus) {
                    Print("status.ms", WaitForStatus(window, untilStatus, start, withinMs >= 0 ? withinMs : 5000));
                }
                return posted ? 0 : 1;
            }
        }
        Print("clicked", 0);
        return 1;
    }
    return Usage();
}
