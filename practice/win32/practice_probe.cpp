// practice_probe.exe: looks at Practice.exe from outside with the calls the auto makes, for the
// smoke test: the ANSI title lookup, the page child by class, rectangles, the window under the
// page's corner points, the resize that keeps the frame, and screen pixels.
//
//   practice_probe find TITLE [--wait-ms N]   window and page rectangles, corners, topmost, the hint
//   practice_probe fit TITLE                  resize so the page becomes 848 x 600, then as find
//   practice_probe close TITLE                posts WM_CLOSE, as a test ends the page
//   practice_probe pixel X Y [X Y ...]        screen pixels as R,G,B
//   practice_probe model X Y [X Y ...]        the practice page's pixels as R,G,B, as it starts
//   practice_probe page LEFT TOP              the 848 x 600 screen rectangle there against the
//                                             page as it starts: how many pixels differ
//
// Output: key=value lines. Exit code 0 when the window (and for fit the page) was found.
#include <windows.h>


#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "practice_game.h"
#include "tool_start.h"

namespace {

constexpr char kPageClass[] = "Chrome_RenderWidgetHostHWND";
constexpr int kPageWidth = 848;
constexpr int kPageHeight = 600;

void Print(const char* key, long long value) { std::printf("%s=%lld\n", key, value); }

void PrintRect(const std::string& key, const RECT& box) {
    Print((key + ".left").c_str(), box.left);
    Print((key + ".top").c_str(), box.top);
    Print((key + ".width").c_str(), box.right - box.left);
    Print((key + ".height").c_str(), box.bottom - box.top);
}

HWND FindBrowser(const char* title, int waitMs) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        HWND window = FindWindowA(nullptr, title);
        if (window || GetTickCount64() - start >= static_cast<ULONGLONG>(waitMs)) return window;
        Sleep(100);
    }
}

HWND FindPage(HWND browser) { return FindWindowExA(browser, nullptr, kPageClass, nullptr); }

// Pixels of a screen rectangle that differ from its top-left one: the ink of a text drawn on a
// plain background; 0 when nothing is drawn there (or the rectangle is empty).
// Copies the screen rectangle into a top-down 32-bit buffer (0x00RRGGBB per pixel) and hands it
// to `read`; false when the screen could not be copied.
template <typename Read>
bool WithScreenPixels(const RECT& box, Read&& read) {
    const int width = box.right - box.left, height = box.bottom - box.top;
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (memory && bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, box.left, box.top, SRCCOPY)) {
            GdiFlush();
            read(static_cast<const std::uint32_t*>(bits));
            copied = true;
        }
        SelectObject(memory, previous);
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return copied;
}

long long InkPixels(const RECT& box) {
    long long ink = -1;
    WithScreenPixels(box, [&](const std::uint32_t* pixel) {
        const std::uint32_t background = pixel[0] & 0xFFFFFFu;
        const long long count = static_cast<long long>(box.right - box.left) * (box.bottom - box.top);
        ink = 0;
        for (long long i = 0; i < count; ++i)
            if ((pixel[i] & 0xFFFFFFu) != background) ++ink;
    });
    return ink;
}

// The one-line hint in the toolbar strip: a static control whose text any reader can get.
void DescribeHint(HWND browser) {
    HWND hint = FindWindowExA(browser, nullptr, "Static", nullptr);
    Print("hint.found", hint ? 1 : 0);
    if (!hint) return;
    char text[256] = {};
    GetWindowTextA(hint, text, static_cast<int>(sizeof text));
    std::printf("hint.text=%s\n", text);
    Print("hint.visible", IsWindowVisible(hint) ? 1 : 0);
    RECT box{};
    GetWindowRect(hint, &box);
    PrintRect("hint", box);
    Print("hint.ink", InkPixels(box));
}

void Describe(HWND browser) {
    Print("found", 1);
    RECT outer{};
    GetWindowRect(browser, &outer);
    PrintRect("window", outer);
    Print("topmost", (GetWindowLongPtrA(browser, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
    Print("iconic", IsIconic(browser) ? 1 : 0);
    Print("resizable", (GetWindowLongPtrA(browser, GWL_STYLE) & WS_THICKFRAME) ? 1 : 0);
    HWND page = FindPage(browser);
    DescribeHint(browser);
    Print("page.found", page ? 1 : 0);
    if (!page) return;
    RECT box{};
    GetWindowRect(page, &box);
    PrintRect("page", box);
    // The auto's corner points; each must answer the page itself.
    const POINT corners[] = {{1, 1}, {798, 1}, {798, 598}, {1, 598}};
    int onPage = 0;
    for (const POINT& corner : corners)
        if (WindowFromPoint(POINT{box.left + corner.x, box.top + corner.y}) == page) ++onPage;
    Print("page.cornersOnPage", onPage);
}

void PrintColor(const char* what, const std::string& at, unsigned r, unsigned g, unsigned b) {
    std::printf("%s[%s]=%u,%u,%u\n", what, at.c_str(), r, g, b);
}

// The page as Practice.exe shows it when started with no scenario.
practice::Frame StartFrame() { return practice::Game().CurrentFrame(); }

// The screen's 848 x 600 rectangle at (left, top) against the start frame.
void ComparePage(int left, int top) {
    long long differ = -1;
    WithScreenPixels(RECT{left, top, left + kPageWidth, top + kPageHeight}, [&](const std::uint32_t* shown) {
        std::vector<practice::Color> model(static_cast<std::size_t>(kPageWidth) * kPageHeight);
        StartFrame().Render(model);
        differ = 0;
        for (std::size_t i = 0; i < model.size(); ++i) {
            const std::uint32_t s = shown[i] & 0xFFFFFFu;  // 0x00RRGGBB
            const practice::Color m = model[i];            // 0x00BBGGRR
            const std::uint32_t asShown = (m & 0xFFu) << 16 | (m & 0xFF00u) | (m >> 16 & 0xFFu);
            if (s == asShown) continue;
            if (differ++ == 0) {
                const std::string at = std::to_string(i % kPageWidth) + "," + std::to_string(i / kPageWidth);
                PrintColor("page.firstDiffers.screen", at, s >> 16 & 0xFFu, s >> 8 & 0xFFu, s & 0xFFu);
                PrintColor("page.firstDiffers.model", at, m & 0xFFu, m >> 8 & 0xFFu, m >> 16 & 0xFFu);
            }
        }
    });
    Print("page.differ", differ);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: practice_probe find TITLE [--wait-ms N]\n"
                 "       practice_probe fit TITLE\n"
                 "       practice_probe close TITLE\n"
                 "       practice_probe pixel X Y [X Y ...]\n"
                 "       practice_probe model X Y [X Y ...]\n"
                 "       practice_probe page LEFT TOP\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    StartTool();
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    if (command == "pixel") {
        if (argc % 2 != 0) return Usage();
        HDC screen = GetDC(nullptr);
        for (int i = 2; i + 1 < argc; i += 2) {
            const COLORREF c = GetPixel(screen, std::atoi(argv[i]), std::atoi(argv[i + 1]));
            std::printf("pixel[%s,%s]=%d,%d,%d\n", argv[i], argv[i + 1], GetRValue(c), GetGValue(c), GetBValue(c));
        }
        ReleaseDC(nullptr, screen);
        return 0;
    }
    if (command == "model") {
        if (argc % 2 != 0) return Usage();
        const practice::Frame frame = StartFrame();
        for (int i = 2; i + 1 < argc; i += 2) {
            const practice::Color c = frame.PixelAt(std::atoi(argv[i]), std::atoi(argv[i + 1]));
            PrintColor("model", std::string(argv[i]) + "," + argv[i + 1], c & 0xFFu, c >> 8 & 0xFFu, c >> 16 & 0xFFu);
        }
        return 0;
    }
    if (command == "page") {
        if (argc != 4) return Usage();
        ComparePage(std::atoi(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    int waitMs = 0;
    if (argc >= 5 && std::string(argv[3]) == "--wait-ms") waitMs = std::atoi(argv[4]);
    HWND browser = FindBrowser(argv[2], waitMs);
    if (!browser) {
        Print("found", 0);
        return 1;
    }
    if (command == "find") {
        Describe(browser);
        return 0;
    }
    if (command == "close") {
        const BOOL posted = PostMessageA(browser, WM_CLOSE, 0, 0);
        Print("closed", posted ? 1 : 0);
        return posted ? 0 : 1;
    }
    if (command == "fit") {
        HWND page = FindPage(browser);
        if (!page) {
            Describe(browser);
            return 1;
        }
        RECT outer{};
        RECT box{};
        GetWindowRect(browser, &outer);
        GetWindowRect(page, &box);
        const int dw = (box.right - box.left) - kPageWidth;
        const int dh = (box.bottom - box.top) - kPageHeight;
        // Exactly the auto's call: the outer size changes by the page's surplus, the position stays.
        SetWindowPos(browser, HWND_NOTOPMOST, 0, 0, (outer.right - outer.left) - dw, (outer.bottom - outer.top) - dh,
                     SWP_NOMOVE | SWP_SHOWWINDOW);
        Sleep(300);
        Describe(browser);
        return 0;
    }
    return Usage();
}
