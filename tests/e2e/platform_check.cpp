// tdm_platform_check.exe: the Win32 platform's own promises, checked on a real (Wine) desktop:
// pixel order of the back buffer and of the saved bitmap, capture of only the asked rectangle,
// files replaced whole or not at all, the click batch, waits that wake on messages, the main
// window's layout after a DPI change.
// Prints check.NAME=ok or check.NAME=FAIL: why; exits 1 when any check failed.
//
//   tdm_platform_check.exe [FOLDER]   all checks; FOLDER is a writable scratch folder
//   tdm_platform_check.exe quit       posts WM_QUIT and pumps: the process must end with code 0
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/win32/control_ids.h"
#include "platform/win32/win32_platform.h"

namespace {

int failures = 0;

void Check(const char* name, bool ok, const std::string& why = {}) {
    if (ok) {
        std::printf("check.%s=ok\n", name);
    } else {
        ++failures;
        std::printf("check.%s=FAIL: %s\n", name, why.c_str());
    }
}

std::string Hex(std::int32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(v));
    return text;
}

// The probe window: two bands of known colours, and a record of the clicks it receives.
constexpr COLORREF kTopColor = RGB(10, 120, 230);
constexpr COLORREF kBottomColor = RGB(200, 60, 5);
constexpr RECT kProbe{100, 100, 164, 148};
std::vector<std::pair<UINT, POINT>> clicks;

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(hwnd, &paint);
            RECT top{0, 0, 64, 24};
            RECT bottom{0, 24, 64, 48};
            HBRUSH a = CreateSolidBrush(kTopColor);
            HBRUSH b = CreateSolidBrush(kBottomColor);
            FillRect(dc, &top, a);
            FillRect(dc, &bottom, b);
            DeleteObject(a);
            DeleteObject(b);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            clicks.push_back({message, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}});
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void Pump(tdm::Platform& platform, int ms) {
    const DWORD start = GetTickCount();
    while (static_cast<int>(GetTickCount() - start) < ms) {
        platform.ProcessMessages();
        platform.SleepUntilMessageOr(20);
    }
}

std::int32_t ColorOf(COLORREF c) {
    return static_cast<std::int32_t>(tdm::Rgb(GetRValue(c), GetGValue(c), GetBValue(c)));
}

void CheckCapture(tdm::Platform& platform) {
    const tdm::Size screen = platform.ScreenSize();
    const tdm::Rect whole{0, 0, screen.width, screen.height};
    platform.SetBackBufferArea(whole);
    Check("back_buffer_size", platform.BackBufferArea() == whole);
    Check("fresh_buffer_black", platform.BackBufferPixel(110, 105) == 0, Hex(platform.BackBufferPixel(110, 105)));
    Check("capture_reports_success", platform.CaptureToBackBuffer(tdm::Rect{90, 90, 200, 200}));
    const std::int32_t top = platform.BackBufferPixel(110, 105);
    const std::int32_t bottom = platform.BackBufferPixel(150, 140);
    Check("pixel_red_in_low_byte", top == ColorOf(kTopColor), "got " + Hex(top) + " want " + Hex(ColorOf(kTopColor)));
    Check("pixel_second_colour", bottom == ColorOf(kBottomColor),
          "got " + Hex(bottom) + " want " + Hex(ColorOf(kBottomColor)));
    // The desktop around is not black; only the asked rectangle is copied.
    Check("only_the_area_is_copied", platform.BackBufferPixel(300, 300) == 0, Hex(platform.BackBufferPixel(300, 300)));
    Check("copied_area_edge", platform.BackBufferPixel(199, 199) != 0 && platform.BackBufferPixel(200, 200) == 0);
    Check("outside_reads_minus_one", platform.BackBufferPixel(-1, 0) == -1 && platform.BackBufferPixel(0, -1) == -1 &&
                                         platform.BackBufferPixel(screen.width, 0) == -1 &&
                                         platform.BackBufferPixel(0, screen.height) == -1);
    // A wide capture is copied in bands (under Wine): every row lands at its own place, across
    // the bands' edges.
    platform.CaptureToBackBuffer(tdm::Rect{0, 90, screen.width, 200});
    std::string misplaced;
    for (std::int32_t y = kProbe.top - 1; y <= kProbe.bottom; ++y) {
        const std::int32_t read = platform.BackBufferPixel(110, y);
        const bool inside = y >= kProbe.top && y < kProbe.bottom;
        const std::int32_t want = ColorOf(y < kProbe.top + 24 ? kTopColor : kBottomColor);
        if (inside ? read != want : (read == ColorOf(kTopColor) || read == ColorOf(kBottomColor)))
            misplaced += " y" + std::to_string(y) + "=" + Hex(read);
    }
    Check("wide_capture_rows_in_place", misplaced.empty(), misplaced);
    // A capture reaching past the screen is clipped, not refused.
    platform.CaptureToBackBuffer(
        tdm::Rect{screen.width - 10, screen.height - 10, screen.width + 500, screen.height + 500});
    Check("capture_clipped_at_screen_edge", platform.BackBufferPixel(screen.width - 1, screen.height - 1) != 0);
    platform.SetBackBufferArea(tdm::Rect{0, 0, 10, 10});
    Check("resize_recreates", platform.BackBufferArea() == (tdm::Rect{0, 0, 10, 10}) &&
                                  platform.BackBufferPixel(110, 105) == -1 && platform.BackBufferPixel(5, 5) == 0);
    // A buffer that starts off the primary's origin reads at screen coordinates.
    platform.SetBackBufferArea(tdm::Rect{100, 100, 200, 200});
    platform.CaptureToBackBuffer(tdm::Rect{90, 90, 200, 200});
    Check("offset_buffer_reads_screen_points",
          platform.BackBufferPixel(110, 105) == ColorOf(kTopColor) && platform.BackBufferPixel(99, 105) == -1,
          Hex(platform.BackBufferPixel(110, 105)));
    // A virtual screen with monitors left of and above the primary starts at negative
    // coordinates, and each point lands at its own offset in the buffer. (Wine has one monitor:
    // only the primary's part is copied here. A copy reaching off its screen gives all black.)
    const tdm::Rect virtualScreen{-40, -30, 200, 200};
    platform.SetBackBufferArea(virtualScreen);
    Check("negative_origin_capture", platform.CaptureToBackBuffer(tdm::Rect{0, 0, 200, 200}));
    Check("negative_origin_reads_screen_points",
          platform.BackBufferPixel(110, 105) == ColorOf(kTopColor) &&
              platform.BackBufferPixel(150, 140) == ColorOf(kBottomColor) &&
              platform.BackBufferPixel(163, 147) == ColorOf(kBottomColor) &&
              platform.BackBufferPixel(164, 148) != ColorOf(kBottomColor),
          Hex(platform.BackBufferPixel(110, 105)) + " " + Hex(platform.BackBufferPixel(150, 140)));
    Check("negative_origin_bounds", platform.BackBufferPixel(-41, 0) == -1 && platform.BackBufferPixel(0, -31) == -1 &&
                                        platform.BackBufferPixel(200, 0) == -1 &&
                                        platform.BackBufferPixel(-40, -30) == 0);
}

void CheckBitmap(tdm::Platform& platform, const std::string& folder) {
    const std::string path = folder + "\\screen.bmp";
    const auto picture = platform.ScreenBitmap();
    Check("bitmap_saved", picture && platform.Files().ReplaceWith(path, *picture));
    const auto bytes = platform.Files().ReadAll(path);
    if (!bytes || bytes->size() < 54) {
        Check("bitmap_readable", false, "no file");
        return;
    }
    const std::uint8_t* data = bytes->data();
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    std::memcpy(&file, data, sizeof file);
    std::memcpy(&info, data + sizeof file, sizeof info);
    const tdm::Size screen = platform.ScreenSize();
    Check("bitmap_headers", file.bfType == 0x4D42 && file.bfSize == bytes->size() && info.biSize == 40 &&
                                info.biWidth == screen.width && info.biHeight == screen.height &&
                                info.biBitCount == 24 && info.biCompression == BI_RGB);
    const std::size_t stride = (static_cast<std::size_t>(info.biWidth) * 3 + 3) & ~std::size_t{3};
    auto pixel = [&](int x, int y) {
        const std::size_t at =
            file.bfOffBits + static_cast<std::size_t>(info.biHeight - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
        if (at + 3 > bytes->size()) return -1;
        return static_cast<int>(tdm::Rgb(data[at + 2], data[at + 1], data[at]));
    };
    // Bottom-up rows: the top band must be found at the top.
    Check("bitmap_pixel_top_band", pixel(110, 105) == ColorOf(kTopColor), Hex(pixel(110, 105)));
    Check("bitmap_pixel_bottom_band", pixel(150, 140) == ColorOf(kBottomColor), Hex(pixel(150, 140)));
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0) {
            names.emplace_back(found.cFileName);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

bool MakeFile(const std::string& path, const char* content = "x") {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, content, static_cast<DWORD>(std::strlen(content)), &written, nullptr) != 0;
    return CloseHandle(file) && ok;
}

std::string Joined(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// What killed saves leave beside a target: the one temporary name of today, which the next save
// reuses, and the numbered ones of earlier versions, which a save removes. Every other file stays.
void CheckTemporaries(tdm::FileSystem& files, const std::string& folder) {
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string sav = folder + "\\Quillfenster.sav";
    const std::vector<std::uint8_t> record(1024, 7);
    bool made = MakeFile(sav, "old");
    for (const char* name :
         {"Quillfenster.sav.tmp", "Quillfenster.sav.tmp1234", "QUILLFENSTER.SAV.TMP56", "Quillfenster.sav.tmp12a",
          "Quillfenster.sav.tmpx", "Quillfenster.sav.tmp-1", "Quillfenster.sav.tmp 7", "xQuillfenster.sav.tmp9",
          "Quillfenster.savtmp3", "Tandelmir.bmp.tmp44"}) {
        made = MakeFile(folder + "\\" + name) && made;
    }
    made = CreateDirectoryA((folder + "\\Quillfenster.sav.tmp77").c_str(), nullptr) && made;
    // One an earlier version is still writing: open without sharing, so it cannot go.
    HANDLE busy = CreateFileA((folder + "\\Quillfenster.sav.tmp4321").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              0, nullptr);
    Check("temporaries_made", made && busy != INVALID_HANDLE_VALUE);
    const bool saved = files.ReplaceWith(sav, record);
    CloseHandle(busy);
    Check("save_beside_temporaries", saved && files.ReadAll(sav) == record);
    const std::string left = Joined(FolderEntries(folder));
    Check("only_stale_temporaries_removed",
          left ==
              "Quillfenster.sav Quillfenster.sav.tmp 7 Quillfenster.sav.tmp-1 Quillfenster.sav.tmp12a "
              "Quillfenster.sav.tmp4321 Quillfenster.sav.tmp77 Quillfenster.sav.tmpx Quillfenster.savtmp3 "
              "Tandelmir.bmp.tmp44 xQuillfenster.sav.tmp9",
          left);
}

// The night's record: one open both measures and appends; a file past the limit gets nothing.
// A viewer reading along does not stop a line; a program holding the file without sharing
// does, and one holding the old file stops the roll-over without touching the log.
void CheckLogFiles(tdm::FileSystem& files, const std::string& folder) {
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string log = folder + "\\Tandelmir.log";
    const std::string old = log + ".1";
    const std::vector<std::uint8_t> line(40, 'a');
    const auto said = [](const tdm::FileSystem::AppendResult& r) {
        return std::string(r.written ? "written" : "not written") + ", length " + std::to_string(r.length);
    };
    auto r = files.AppendWithin(log, line, 100);
    Check("append_creates", r.written && r.length == 40 && files.FileLength(log) == 40, said(r));
    r = files.AppendWithin(log, line, 100);
    Check("append_within_limit", r.written && r.length == 80, said(r));
    r = files.AppendWithin(log, line, 100);
    Check("append_past_limit_writes_nothing", !r.written && r.length == 80 && files.FileLength(log) == 80, said(r));

    HANDLE viewer = CreateFileA(log.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    r = files.AppendWithin(log, line, 1000);
    CloseHandle(viewer);
    Check("append_beside_a_viewer", viewer != INVALID_HANDLE_VALUE && r.written && r.length == 120, said(r));
    HANDLE holder = CreateFileA(log.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    r = files.AppendWithin(log, line, 1000);
    CloseHandle(holder);
    Check("append_to_a_held_file_fails", holder != INVALID_HANDLE_VALUE && !r.written && r.length == -1 &&
                                             files.FileLength(log) == 120,
          said(r));

    const bool madeOld = MakeFile(old, "old");
    holder = CreateFileA(old.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool movedOntoHeld = files.Rename(log, old);
    CloseHandle(holder);
    Check("roll_refused_by_a_held_old_file",
          madeOld && holder != INVALID_HANDLE_VALUE && !movedOntoHeld && files.FileLength(log) == 120 &&
              files.FileLength(old) == 3);
    Check("roll_over", files.Rename(log, old) && files.FileLength(log) == -1 && files.FileLength(old) == 120);
}

// A disk that fills up in the middle of a line: the line is cut back off, so the log holds whole
// lines only and the next one is not glued to a torn one.
void CheckFullDisk(tdm::FileSystem& files, const std::string& folder) {
    const std::string log = folder + "\\Tandelmir.log";
    std::vector<std::uint8_t> line(998, 'b');
    line.push_back('\r');
    line.push_back('\n');
    tdm::FileSystem::AppendResult r;
    std::int64_t whole = 0;
    int lines = 0;
    for (; lines < 200; ++lines) {
        r = files.AppendWithin(log, line, 1 << 20);
        if (!r.written) break;
        whole = r.length;
    }
    const std::string seen = std::to_string(lines) + " lines written, then length " + std::to_string(r.length) +
                             ", file " + std::to_string(files.FileLength(log));
    Check("full_disk_write_fails", lines > 0 && lines < 200 && !r.written, seen);
    Check("full_disk_line_cut_back", files.FileLength(log) == whole && whole % 1000 == 0 && r.length == whole, seen);
}

void CheckFiles(tdm::Platform& platform, const std::string& folder, const std::string& fullDisk) {
    tdm::FileSystem& files = platform.Files();
    const std::string sav = folder + "\\files\\Quillfenster.sav";
    CreateDirectoryA((folder + "\\files").c_str(), nullptr);
    Check("length_of_missing_file", files.FileLength(sav) == -1);
    Check("create_if_missing", files.CreateIfMissing(sav) && files.FileLength(sav) == 0);
    const std::vector<std::uint8_t> record(1024, 255);
    Check("replace_writes", files.ReplaceWith(sav, record) && files.FileLength(sav) == 1024);
    Check("create_keeps_content", files.CreateIfMissing(sav) && files.FileLength(sav) == 1024);
    const auto back = files.ReadAll(sav);
    Check("read_all", back && *back == record);
    const std::vector<std::uint8_t> shorter(7, 1);
    Check("replace_shrinks", files.ReplaceWith(sav, shorter) && files.ReadAll(sav) == shorter);

    // A target that cannot be replaced (a folder of that name): false, target untouched, no temp left.
    const std::string blocked = folder + "\\files\\blocked";
    CreateDirectoryA(blocked.c_str(), nullptr);
    Check("replace_fails_on_folder", !files.ReplaceWith(blocked, record));
    Check("failed_replace_keeps_target", (GetFileAttributesA(blocked.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0);
    Check("no_temp_left_behind", FolderEntries(folder + "\\files").size() == 2,
          std::to_string(FolderEntries(folder + "\\files").size()) + " entries");
    Check("replace_fails_without_folder", !files.ReplaceWith(folder + "\\missing\\x.sav", record));
    Check("read_missing", !files.ReadAll(folder + "\\missing\\x.sav"));
    // A held-open target: replacing must fail cleanly and keep the old content.
    HANDLE held = CreateFileA(sav.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool replaced = files.ReplaceWith(sav, record);
    CloseHandle(held);
    Check("locked_target_kept",
          !replaced && files.ReadAll(sav) == shorter && FolderEntries(folder + "\\files").size() == 2);

    CheckTemporaries(files, folder + "\\temps");
    CheckLogFiles(files, folder + "\\log");
    if (!fullDisk.empty()) CheckFullDisk(files, fullDisk);

    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring expected(exe);
    expected = expected.substr(0, expected.find_last_of(L'\\'));
    Check("executable_folder",
          platform.ExecutableFolder() == tdm::win32::Narrow(expected) && platform.ExecutableFolder().back() != '\\',
          platform.ExecutableFolder());
}

void CheckInput(tdm::Platform& platform, HWND probe) {
    platform.SetCursorPos(tdm::Point{120, 130});
    const tdm::Point seen = platform.ReadCursorPos().value_or(tdm::Point{-1, -1});
    Check("cursor_moves", seen == (tdm::Point{120, 130}), std::to_string(seen.x) + "," + std::to_string(seen.y));
    clicks.clear();
    platform.LeftClick(tdm::Point{120, 130});
    Pump(platform, 300);
    const bool pair = clicks.size() == 2 && clicks[0].first == WM_LBUTTONDOWN && clicks[1].first == WM_LBUTTONUP;
    Check("click_is_press_then_release", pair, std::to_string(clicks.size()) + " button messages");
    Check("click_lands_at_cursor", pair && clicks[0].second.x == 20 && clicks[0].second.y == 30,
          pair ? std::to_string(clicks[0].second.x) + "," + std::to_string(clicks[0].second.y) : "");
    Check("window_at_point",
          platform.WindowAtPoint(tdm::Point{110, 110}) == reinterpret_cast<tdm::WindowHandle>(probe));
    Check("ctrl_up", !platform.CtrlDown());
}

void CheckWaits(tdm::Platform& platform) {
    platform.ProcessMessages();
    DWORD start = GetTickCount();
    platform.SleepUntilMessageOr(300);
    const DWORD idle = GetTickCount() - start;
    Check("sleep_waits_without_messages", idle >= 250 && idle < 1500, std::to_string(idle) + " ms");

    PostThreadMessageW(GetCurrentThreadId(), WM_USER + 7, 0, 0);
    MSG peeked{};
    // Seen but not removed: the wait must still wake for it.
    PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE);
    start = GetTickCount();
    platform.SleepUntilMessageOr(3000);
    const DWORD woke = GetTickCount() - start;
    Check("sleep_wakes_on_pending_message", woke < 500, std::to_string(woke) + " ms");
    platform.ProcessMessages();

    // The tick count keeps pace with the system's clock and moves in 1 ms steps (GetTickCount
    // moves only at the system's tick: 15.6 ms on Windows, 16 ms under Wine here).
    const std::int32_t tick0 = platform.TickCount();
    const DWORD system0 = GetTickCount();
    Sleep(300);
    const std::int32_t ticked = platform.TickCount() - tick0;
    const auto systemTicked = static_cast<std::int32_t>(GetTickCount() - system0);
    Check("tick_count_keeps_pace", ticked >= 250 && std::abs(ticked - systemTicked) <= 40,
          std::to_string(ticked) + " ms against GetTickCount's " + std::to_string(systemTicked));
    std::vector<std::int32_t> steps;
    for (std::int32_t last = platform.TickCount(); steps.size() < 20;) {
        const std::int32_t now = platform.TickCount();
        if (now != last) steps.push_back(now - last);
        last = now;
    }
    std::sort(steps.begin(), steps.end());
    Check("tick_count_in_1ms_steps", steps.front() == 1 && steps[steps.size() / 2] <= 2,
          "smallest " + std::to_string(steps.front()) + ", median " + std::to_string(steps[steps.size() / 2]) + " ms");
    // A short wait lasts what it asks on that clock, not less; held timer or not.
    for (const bool raised : {false, true}) {
        if (raised) platform.RaiseTimerResolution();
        std::int32_t shortest = 1000, longest = 0;
        for (int i = 0; i < 20; ++i) {
            const std::int32_t begin = platform.TickCount();
            const bool message = platform.SleepUntilMessageOr(5);
            const std::int32_t took = platform.TickCount() - begin;
            if (!message) shortest = std::min(shortest, took), longest = std::max(longest, took);
        }
        if (raised) platform.RestoreTimerResolution();
        Check(raised ? "sleep_5ms_raised" : "sleep_5ms", shortest >= 5 && longest < 5 + 100,
              std::to_string(shortest) + " to " + std::to_string(longest) + " ms");
    }
    const float seconds = platform.SecondsSinceMidnight();
    Check("seconds_since_midnight", seconds >= 0.0f && seconds < 86400.0f);
}

void CheckTextHeight(tdm::Platform& platform) {
    const std::int32_t one = platform.WrappedTextHeight("Speed", 120);
    const std::int32_t many = platform.WrappedTextHeight(
        "This setting controls the overall game Speed for everything the auto clicks, and wraps over lines.", 120);
    Check("wrapped_text_height", one > 0 && many >= 3 * one, std::to_string(one) + " / " + std::to_string(many));
}

RECT ChildBox(HWND parent, int id) {
    RECT box{};
    GetWindowRect(GetDlgItem(parent, id), &box);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&box), 2);
    return box;
}

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// The main window moved to a monitor at 150 % and back, as Windows tells it with WM_DPICHANGED.
// (Wine has one DPI for every monitor, so it never sends one: the message is sent here.)
void CheckDpiChange(tdm::Platform& platform) {
    HWND main = FindWindowW(tdm::win32::kMainWindowClass, nullptr);
    const char* text =
        "This setting controls the overall game Speed for everything the auto clicks, and wraps over lines.";
    const std::int32_t talkAt96 = platform.WrappedTextHeight(text, 120);
    int current = 96;
    auto moveTo = [main, &current](int dpi) {
        RECT outer{};
        GetWindowRect(main, &outer);
        // Windows suggests the window scaled as a whole.
        RECT suggested{outer.left, outer.top, outer.left + MulDiv(outer.right - outer.left, dpi, current),
                       outer.top + MulDiv(outer.bottom - outer.top, dpi, current)};
        current = dpi;
        SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        RECT client{};
        GetClientRect(main, &client);
        return std::to_string(client.right) + "x" + std::to_string(client.bottom);
    };
    const std::string at144 = moveTo(144);
    Check("dpi_144_client", at144 == "192x48", at144);
    Check("dpi_144_scale", platform.ScaleToDpi(128) == 192 && platform.ScaleToDpi(32) == 48);
    const RECT bar = ChildBox(main, tdm::win32::kScrBarId);
    Check("dpi_144_scroll_bar", Describe(bar) == "12,51 168x24", Describe(bar));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(main, tdm::win32::kLblInfoId), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    Check("dpi_144_status_font", font.lfHeight == -20, std::to_string(font.lfHeight));
    // Still in 96-DPI units: the same text at 1.5 times the font and width wraps alike.
    const std::int32_t talkAt144 = platform.WrappedTextHeight(text, 120);
    Check("dpi_144_text_height_in_design_units", talkAt144 * 4 >= talkAt96 * 3 && talkAt144 * 4 <= talkAt96 * 5,
          std::to_string(talkAt96) + " at 96, " + std::to_string(talkAt144) + " at 144");
    const std::string at96 = moveTo(96);
    const std::string barAt96 = Describe(ChildBox(main, tdm::win32::kScrBarId));
    Check("dpi_96_again", at96 == "128x32" && barAt96 == "8,34 112x16", at96 + ", scroll bar " + barAt96);
}

class NoEvents final : public tdm::FormEvents {
public:
    void OnLoad() override {}
    void OnActivate() override {}
    void OnMenu(tdm::MenuCommand) override {}
    void OnTimer(tdm::TimerId) override {}
    void OnScrollChange(std::int32_t) override {}
    void OnMenuOpen() override {}
    void OnUnload() override {}
    void OnDisplayChange() override {}
    void OnEndSession() override {}
    void OnMoveSize(bool) override {}
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    _setmode(_fileno(stdout), _O_BINARY);
    tdm::win32::Win32Platform platform(instance);
    if (__argc >= 2 && std::strcmp(__argv[1], "quit") == 0) {
        PostQuitMessage(0);
        platform.ProcessMessages();
        return 3;  // the pump swallowed WM_QUIT
    }
    const std::string folder = __argc >= 2 ? __argv[1] : platform.ExecutableFolder();
    // A folder on a small disk of its own, which the checks fill.
    const std::string fullDisk = __argc >= 3 ? __argv[2] : "";

    // The platform's main window serves the text measure; it stays hidden.
    tdm::Form form;
    NoEvents events;
    platform.CreateMainWindow(form, events);

    WNDCLASSW probeClass{};
    probeClass.lpfnWndProc = ProbeProc;
    probeClass.hInstance = instance;
    probeClass.lpszClassName = L"TdmProbe";
    RegisterClassW(&probeClass);
    HWND probe =
        CreateWindowExW(WS_EX_TOPMOST, L"TdmProbe", L"probe", WS_POPUP | WS_VISIBLE, kProbe.left, kProbe.top,
                        kProbe.right - kProbe.left, kProbe.bottom - kProbe.top, nullptr, nullptr, instance, nullptr);
    UpdateWindow(probe);
    Pump(platform, 700);

    CheckCapture(platform);
    CheckBitmap(platform, folder);
    CheckInput(platform, probe);
    CheckWaits(platform);
    CheckTextHeight(platform);
    CheckDpiChange(platform);
    CheckFiles(platform, folder, fullDisk);

    std::printf("failures=%d\n", failures);
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
