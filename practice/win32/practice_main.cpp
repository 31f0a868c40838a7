// Practice.exe: hosts the practice game the way a browser hosts the real one, so the auto can be
// driven end to end against it. A top-level window with the browser's title and a plain toolbar
// strip, above a child of the browser's page class that shows the page 1:1 and takes the clicks.
#include <windows.h>
#include <shellapi.h>
#include <windowsx.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "clock_us.h"
#include "hang_hooks.h"
#include "options.h"
#include "paint_bench.h"
#include "practice_game.h"

namespace {

using practice::host::Options;

constexpr wchar_t kBrowserClass[] = L"TandelmirPracticeBrowser";
// The auto looks the page up by this class under the browser window.
constexpr wchar_t kPageClass[] = L"Chrome_RenderWidgetHostHWND";
constexpr int kStripHeight = 80;
constexpr practice::Rect kWholePage{0, 0, practice::kPageWidth, practice::kPageHeight};
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT_PTR kSummaryTimer = 2;
constexpr UINT kSummaryEveryMs = 1000;
constexpr COLORREF kStripColor = RGB(222, 225, 230);
// Started by itself from the download, the window says what to do next. A static control, so
// the line is also readable from outside (a screen reader, the smoke test).
constexpr wchar_t kHintText[] = L"Start Tandelmir.exe and click Start";
// Once the page takes clicks, the next thing to know.
constexpr wchar_t kPlayingHint[] = L"Tandelmir plays: hold Ctrl to pause";
constexpr COLORREF kHintColor = RGB(26, 86, 180);
constexpr int kHintLeft = 12;
constexpr int kHintTop = 8;
constexpr int kHintHeight = 26;
// The summary's keys are padded to this width, as FormatSummary pads its own.
constexpr std::size_t kKeyWidth = 19;

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(n, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
    return text;
}

std::string Narrow(const wchar_t* utf16) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, text.data(), n, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(n - 1));
    return text;
}

std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return args;
    for (int i = 1; i < count; ++i) args.push_back(Narrow(argv[i]));
    LocalFree(argv);
    return args;
}

int Fail(const std::string& message, bool quiet) {
    std::fprintf(stderr, "Practice.exe: %s\n", message.c_str());
    std::fflush(stderr);
    if (!quiet) MessageBoxW(nullptr, Widen(message).c_str(), L"Practice.exe", MB_OK | MB_ICONERROR);
    return 2;
}

std::optional<std::string> ReadFile(const std::string& path) {
    FILE* file = _wfopen(Widen(path).c_str(), L"rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) return std::nullopt;
    return text;
}

std::string SummaryLine(std::string key, const std::string& value) {
    key.resize(std::max(key.size() + 1, kKeyWidth), ' ');
    return key + value + "\n";
}

// The page as a 32-bit top-down DIB section at its scale on the screen, kept selected in its
// own memory DC.
class PageBitmap {
public:
    PageBitmap() : dc_(CreateCompatibleDC(nullptr)) { SetScale(practice::PageScale{}); }
    ~PageBitmap() {
        Release();
        if (dc_) DeleteDC(dc_);
    }

    // Draws the page at `scale` from now on, as a browser does at its monitor's DPI and zoom;
    // the caller shows the whole page again.
    void SetScale(practice::PageScale scale) {
        Release();
        scale_ = scale;
        width_ = scale.ToScreen(practice::kPageWidth);
        height_ = scale.ToScreen(practice::kPageHeight);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (dc_ && bitmap_) previous_ = SelectObject(dc_, bitmap_);
    }
    const practice::PageScale& Scale() const { return scale_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    PageBitmap(const PageBitmap&) = delete;
    PageBitmap& operator=(const PageBitmap&) = delete;

    bool ok() const { return previous_ != nullptr && bits_ != nullptr; }
    HDC dc() const { return dc_; }

    // Shifts every colour of the page by these steps per channel (red, green, blue), clamped, as
    // a desktop's colour management or a colour-shifting program does.
    void SetColorShift(const std::array<int, 3>& shift) { shift_ = shift; }

    // Paints the part of the frame inside `area` into the bitmap; returns the part of the bitmap
    // that changed.
    RECT Show(const practice::Frame& frame, const practice::Rect& area) {
        frame.Render(pixels_, area);
        if (shift_ != std::array<int, 3>{}) {
            for (int y = area.y; y < area.y + area.h; ++y)
                for (int x = area.x; x < area.x + area.w; ++x) {
                    practice::Color& c = pixels_[static_cast<std::size_t>(y) * practice::kPageWidth + static_cast<std::size_t>(x)];
                    practice::Color shifted = 0;
                    for (int i = 0; i < 3; ++i) {
                        const int v = std::clamp(static_cast<int>(c >> (8 * i) & 0xFFu) + shift_[static_cast<std::size_t>(i)], 0, 255);
                        shifted |= static_cast<practice::Color>(v) << (8 * i);
                    }
                    c = shifted;
                }
        }
        // Every screen pixel shows the page pixel under its centre. The page's colours are
        // 0x00BBGGRR; a DIB pixel is 0x00RRGGBB.
        const RECT shown = ScreenSpan(area);
        auto* out = static_cast<std::uint32_t*>(bits_);
        for (int sy = shown.top; sy < shown.bottom; ++sy) {
            const int y = scale_.ToPage(sy);
            if (y < area.y || y >= area.y + area.h) continue;
            for (int sx = shown.left; sx < shown.right; ++sx) {
                const int x = scale_.ToPage(sx);
                if (x < area.x || x >= area.x + area.w) continue;
                const practice::Color c = pixels_[static_cast<std::size_t>(y) * practice::kPageWidth + static_cast<std::size_t>(x)];
                out[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(sx)] =
                    (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
            }
        }
        GdiFlush();
        return shown;
    }

private:
    // The screen pixels of the bitmap that may show a page pixel of `area`.
    RECT ScreenSpan(const practice::Rect& area) const {
        auto at = [this](int page) { return static_cast<LONG>(page * scale_.num / scale_.den); };
        return RECT{std::max<LONG>(0, at(area.x) - 1), std::max<LONG>(0, at(area.y) - 1),
                    std::min<LONG>(width_, at(area.x + area.w) + 2), std::min<LONG>(height_, at(area.y + area.h) + 2)};
    }
    void Release() {
        if (previous_) SelectObject(dc_, previous_);
        if (bitmap_) DeleteObject(bitmap_);
        previous_ = nullptr;
        bitmap_ = nullptr;
        bits_ = nullptr;
    }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
    practice::PageScale scale_;
    int width_ = 0;
    int height_ = 0;
    std::array<int, 3> shift_{};
    std::vector<practice::Color> pixels_ =
        std::vector<practice::Color>(static_cast<std::size_t>(practice::kPageWidth) * practice::kPageHeight);
};

class Host {
public:
    Host(Options options, practice::Scenario scenario, FILE* log)
        : options_(std::move(options)), start_(GetTickCount64()), game_(std::move(scenario), 0), log_(log),
          hang_(options_) {}
    ~Host() {
        if (log_) std::fclose(log_);
        if (background_) DeleteObject(background_);
        if (strip_) DeleteObject(strip_);
        if (hint_font_) DeleteObject(hint_font_);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    bool Create(HINSTANCE instance, int show);
    // The summary file, and on the last call stdout too.
    void WriteSummary(bool running);
    // Stops answering: the thread sleeps instead of pumping messages, as a hung browser does.
    void Hang();
    // Shows `frame` at once, repainting only what changed (the paint bench's repaint).
    void PaintNow(const practice::Frame& frame);

    static LRESULT CALLBACK BrowserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::int64_t Now() const { return static_cast<std::int64_t>(GetTickCount64() - start_); }
    void FitPage();
    // Draws the page at the window's DPI times the zoom.
    void ApplyDpi(UINT dpi);
    void Refresh();
    void Schedule();
    void OnClick(int x, int y);
    void WriteLog(long long clockUs);
    void PaintPage();
    void PaintStrip();
    bool CreateHint(HWND browser, HINSTANCE instance);
    int HintWidth(const wchar_t* text) const;
    void SetHint(const wchar_t* text);
    std::string StripText() const;
    std::string SummaryText(bool running) const;

    Options options_;
    // Where the page is drawn in its window: --page-offset.
    int dx_ = options_.pageOffsetX;
    int dy_ = options_.pageOffsetY;
    ULONGLONG start_;
    practice::Game game_;
    FILE* log_;
    PageBitmap page_bitmap_;
    practice::Frame shown_;
    std::string shown_strip_;
    std::string shown_words_;
    std::string written_summary_;
    std::string printed_summary_;
    bool summary_failed_ = false;
    HangHooks hang_;
    std::size_t logged_ = 0;  // log entries written
    HWND browser_ = nullptr;
    HWND page_ = nullptr;
    UINT dpi_ = 96;
    HWND hint_ = nullptr;
    HFONT hint_font_ = nullptr;
    HBRUSH background_ = CreateSolidBrush(practice::layout::kBackground);
    HBRUSH strip_ = CreateSolidBrush(kStripColor);
};

Host* g_host = nullptr;

bool Host::Create(HINSTANCE instance, int show) {
    if (!page_bitmap_.ok() || !background_ || !strip_) return false;
    page_bitmap_.SetColorShift(options_.colorShift);
    page_bitmap_.Show(shown_ = game_.CurrentFrame(), kWholePage);

    WNDCLASSEXW browser{};
    browser.cbSize = sizeof browser;
    browser.style = CS_HREDRAW | CS_VREDRAW;
    browser.lpfnWndProc = BrowserProc;
    browser.hInstance = instance;
    browser.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    browser.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    browser.lpszClassName = kBrowserClass;
    WNDCLASSEXW page{};
    page.cbSize = sizeof page;
    // No CS_DBLCLKS: every press, however quick after the last, is its own WM_LBUTTONDOWN.
    page.lpfnWndProc = PageProc;
    page.hInstance = instance;
    page.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    page.lpszClassName = kPageClass;
    if (!RegisterClassExW(&browser) || !RegisterClassExW(&page)) return false;

    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT outer{0, 0, options_.pageWidth, options_.pageHeight + kStripHeight};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    browser_ = CreateWindowExW(0, kBrowserClass, Widen(options_.title).c_str(), style, options_.x, options_.y,
                               outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (!browser_ || !page_) return false;
    ApplyDpi(GetDpiForWindow(browser_));

    // The frame's real size is known only now (themes, DPI): correct by what the client lacks.
    // A hidden window gets its first WM_SIZE only when shown, so the client rectangle, not the
    // page's, is what to measure here.
    RECT box{};
    GetClientRect(browser_, &box);
    const int dw = options_.pageWidth - box.right;
    const int dh = options_.pageHeight + kStripHeight - box.bottom;
    if (dw != 0 || dh != 0) {
        GetWindowRect(browser_, &box);
        SetWindowPos(browser_, nullptr, 0, 0, box.right - box.left + dw, box.bottom - box.top + dh,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitPage();
    ShowWindow(browser_, show);
    UpdateWindow(browser_);
    SetTimer(page_, kSummaryTimer, kSummaryEveryMs, nullptr);
    hang_.Arm(browser_);
    Refresh();
    WriteSummary(true);
    return true;
}

// The page fills the client area below the strip, however the window is sized.
void Host::ApplyDpi(UINT dpi) {
    dpi_ = dpi ? dpi : 96;
    const practice::PageScale scale = practice::PageScale::Of(static_cast<int>(dpi_), options_.zoomPercent);
    const practice::PageScale& now = page_bitmap_.Scale();
    if (scale.num * now.den == now.num * scale.den) return;  // drawn at that scale already
    page_bitmap_.SetScale(scale);
    page_bitmap_.Show(shown_, kWholePage);
    if (page_) InvalidateRect(page_, nullptr, FALSE);
}

void Host::FitPage() {
    if (!page_) return;
    RECT client{};
    GetClientRect(browser_, &client);
    MoveWindow(page_, 0, kStripHeight, client.right, std::max<LONG>(0, client.bottom - kStripHeight), TRUE);
}

// The clicks the game handled since the last line: the one just taken, or those a busy page
// kept waiting, with the time each came.
void Host::WriteLog(long long clockUs) {
    const auto& entries = game_.Log();
    for (; logged_ < entries.size(); ++logged_) {
        if (!log_) continue;
        const practice::LogEntry& entry = entries[logged_];
        std::fprintf(log_, "%lld\t%d\t%d\t%s\t%s\t%s", static_cast<long long>(entry.timeMs), entry.x, entry.y,
                     entry.screen.c_str(), entry.dialog.empty() ? "-" : entry.dialog.c_str(), entry.verdict.c_str());
        if (options_.logClock) std::fprintf(log_, "\t%lld", clockUs);
        if (entry.sentMs != entry.timeMs) std::fprintf(log_, "\tcame %lld", static_cast<long long>(entry.sentMs));
        std::fputc('\n', log_);
    }
    if (log_) std::fflush(log_);
}

void Host::Refresh() {
    game_.AdvanceTo(Now());
    WriteLog(ClockMicroseconds());
    practice::Frame frame = game_.CurrentFrame();
    // Only what changed is painted again: a tile taken repaints the tile and the count.
    const std::vector<practice::Rect> areas = practice::ChangedAreas(shown_, frame);
    for (const practice::Rect& r : areas) {
        const RECT shown = page_bitmap_.Show(frame, r);
        const RECT area{shown.left + dx_, shown.top + dy_, shown.right + dx_, shown.bottom + dy_};
        InvalidateRect(page_, &area, FALSE);
    }
    shown_ = std::move(frame);
    if (!areas.empty()) UpdateWindow(page_);
    if (StripText() != shown_strip_ || game_.Words() != shown_words_) {
        RECT area{};
        GetClientRect(browser_, &area);
        area.bottom = std::min<LONG>(area.bottom, kStripHeight);
        InvalidateRect(browser_, &area, FALSE);
    }
    Schedule();
}

// The page changes by itself only at NextChangeAt, so the timer sleeps until then instead of
// polling: Practice.exe shares the wineserver whose CPU the auto's benchmarks count.
void Host::Schedule() {
    const std::optional<std::int64_t> next = game_.NextChangeAt();
    if (!next) {
        KillTimer(page_, kFrameTimer);
        return;
    }
    const std::int64_t wait = std::clamp<std::int64_t>(*next - Now(), USER_TIMER_MINIMUM, INT_MAX);
    SetTimer(page_, kFrameTimer, static_cast<UINT>(wait), nullptr);
}

void Host::OnClick(int windowX, int windowY) {
    // The page drawn moved by the offset takes its clicks where it is drawn, at its scale.
    const practice::PageScale& scale = page_bitmap_.Scale();
    const int x = scale.ToPage(windowX - dx_), y = scale.ToPage(windowY - dy_);
    const long long clockUs = ClockMicroseconds();
    // The message's own time says when the click was sent, not when this thread got to it.
    const DWORD sent = static_cast<DWORD>(GetMessageTime());
    hang_.NoteClick(sent);
    game_.Click(x, y, Now());
    if (game_.GetSummary().clicks == 1) SetHint(kPlayingHint);
    WriteLog(clockUs);
    // A browser busy building the win screen stops answering before it shows it: the board
    // stays on the screen until it wakes (Hang paints what there is then).
    if (hang_.HangAtWin(game_.GetSummary().levelsWon)) {
        Hang();
        return;
    }
    Refresh();
    if (hang_.HangAtClick(game_.GetSummary().clicks)) Hang();
}

void Host::PaintPage() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page_, &ps);
    // Only the part asked for: the rest of the window already shows it. The page lies at the
    // offset (0, 0 unless --page-offset moved it), the background around it.
    const RECT& dirty = ps.rcPaint;
    const RECT page{dx_, dy_, dx_ + page_bitmap_.Width(), dy_ + page_bitmap_.Height()};
    RECT shown{};
    if (IntersectRect(&shown, &dirty, &page))
        BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, page_bitmap_.dc(),
               shown.left - dx_, shown.top - dy_, SRCCOPY);
    RECT client{};
    GetClientRect(page_, &client);
    const LONG width = std::max(client.right, page.right), height = std::max(client.bottom, page.bottom);
    const RECT around[] = {{0, 0, width, page.top},
                           {0, page.bottom, width, height},
                           {0, page.top, page.left, page.bottom},
                           {page.right, page.top, width, page.bottom}};
    for (const RECT& r : around)
        if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, background_);
    EndPaint(page_, &ps);
}

// The counts beside the hint; what the page shows, in words, in the address bar.
std::string Host::StripText() const {
    const practice::Summary s = game_.GetSummary();
    return "Won " + std::to_string(s.levelsWon) + "   Lost " + std::to_string(s.levelsLost) + "   Clicks " +
           std::to_string(s.clicks) + " (" + std::to_string(s.strayClicks) + " stray)";
}

// The hint in the strip's first row, in the system's message font made bold, as wide as its text.
bool Host::CreateHint(HWND browser, HINSTANCE instance) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        metrics.lfMessageFont.lfWeight = FW_BOLD;
        hint_font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    }
    HFONT font = hint_font_ ? hint_font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    hint_ = CreateWindowExW(0, L"STATIC", kHintText, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE,
                            kHintLeft, kHintTop, 1, kHintHeight, browser, nullptr, instance, nullptr);
    if (!hint_) return false;
    SendMessageW(hint_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowPos(hint_, nullptr, 0, 0, HintWidth(kHintText), kHintHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

int Host::HintWidth(const wchar_t* text) const {
    HFONT font = hint_font_ ? hint_font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    HDC dc = GetDC(browser_);
    HGDIOBJ previous = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &extent);
    SelectObject(dc, previous);
    ReleaseDC(browser_, dc);
    return extent.cx + 4;
}

void Host::SetHint(const wchar_t* text) {
    if (!hint_) return;
    SetWindowTextW(hint_, text);
    SetWindowPos(hint_, nullptr, 0, 0, HintWidth(text), kHintHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The counts beside it move with its end.
    RECT area{};
    GetClientRect(browser_, &area);
    area.bottom = std::min<LONG>(area.bottom, kStripHeight);
    InvalidateRect(browser_, &area, FALSE);
}

// A plain grey toolbar with the counts and a fake address bar that says what the page shows:
// only its height matters to the auto.
void Host::PaintStrip() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(browser_, &ps);
    RECT client{};
    GetClientRect(browser_, &client);
    RECT strip{0, 0, client.right, std::min<LONG>(client.bottom, kStripHeight)};
    FillRect(dc, &strip, strip_);
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(60, 64, 67));
    shown_strip_ = StripText();
    shown_words_ = game_.Words();
    const std::wstring status = Widen(shown_strip_);
    // Beside the hint, never under it.
    RECT hint{};
    if (hint_) {
        GetWindowRect(hint_, &hint);
        MapWindowPoints(nullptr, browser_, reinterpret_cast<POINT*>(&hint), 2);
    }
    const LONG left = std::max<LONG>(12, hint.right + 24);
    RECT line{left, 10, std::max<LONG>(left, client.right - 12), 32};
    DrawTextW(dc, status.c_str(), -1, &line, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    RECT address{12, 40, std::max<LONG>(12, client.right - 12), 70};
    if (address.right > address.left + 2) {
        FillRect(dc, &address, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FrameRect(dc, &address, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        RECT text = address;
        text.left += 10;
        const std::wstring words = L"practice://mahjong-tandelmir      " + Widen(shown_words_);
        DrawTextW(dc, words.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    SelectObject(dc, font);
    EndPaint(browser_, &ps);
}

void Host::Hang() {
    hang_.Hang(
        browser_, [this] { WriteSummary(true); },
        [this] {
            Refresh();
            WriteSummary(true);
        });
}

void Host::PaintNow(const practice::Frame& frame) {
    for (const practice::Rect& r : practice::ChangedAreas(shown_, frame)) {
        const RECT area = page_bitmap_.Show(frame, r);
        InvalidateRect(page_, &area, FALSE);
    }
    shown_ = frame;
    UpdateWindow(page_);
}

std::string Host::SummaryText(bool running) const {
    std::string text = practice::FormatSummary(game_.GetSummary());
    text += SummaryLine("dpi", std::to_string(dpi_));
    text += SummaryLine("zoom", std::to_string(options_.zoomPercent));
    text += SummaryLine("screen", game_.Describe());
    const auto dialog = game_.ShownDialog();
    text += SummaryLine("dialog", dialog ? std::string(practice::DialogKey(*dialog)) : "none");
    RECT page{};
    if (page_) GetWindowRect(page_, &page);
    text += SummaryLine("page left", std::to_string(page.left));
    text += SummaryLine("page top", std::to_string(page.top));
    text += SummaryLine("page width", std::to_string(page.right - page.left));
    text += SummaryLine("page height", std::to_string(page.bottom - page.top));
    text += SummaryLine("running", running ? "1" : "0");
    text += SummaryLine("hung", hang_.Hung() ? "1" : "0");
    text += SummaryLine("late clicks", std::to_string(hang_.LateClicks()));
    return text;
}

void Host::WriteSummary(bool running) {
    const std::string text = SummaryText(running);
    // The session's end brings WM_QUERYENDSESSION and WM_ENDSESSION: say the same thing once.
    if (!running && text != printed_summary_) {
        printed_summary_ = text;
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    }
    if (!options_.summaryPath || text == written_summary_) return;
    // Written beside and then moved over the old one: a reader never sees half a summary.
    const std::wstring path = Widen(*options_.summaryPath);
    const std::wstring temporary = path + L".tmp";
    FILE* file = _wfopen(temporary.c_str(), L"wb");
    bool ok = file != nullptr;
    if (file) {
        ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        ok = std::fclose(file) == 0 && ok;
    }
    ok = ok && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    if (ok) {
        written_summary_ = text;
        summary_failed_ = false;
    } else if (!summary_failed_) {
        summary_failed_ = true;  // said once, tried again on the next round
        std::fprintf(stderr, "Practice.exe: cannot write the summary %s\n", options_.summaryPath->c_str());
    }
}

LRESULT CALLBACK Host::BrowserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Host* host = g_host;
    switch (message) {
        case WM_CREATE: {
            const HINSTANCE instance = reinterpret_cast<const CREATESTRUCTW*>(lParam)->hInstance;
            host->browser_ = window;
            host->page_ = CreateWindowExW(0, kPageClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, kStripHeight,
                                          0, 0, window, nullptr, instance, nullptr);
            return host->page_ && host->CreateHint(window, instance) ? 0 : -1;
        }
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) != host->hint_) return DefWindowProcW(window, message, wParam, lParam);
            SetTextColor(reinterpret_cast<HDC>(wParam), kHintColor);
            SetBkColor(reinterpret_cast<HDC>(wParam), kStripColor);
            return reinterpret_cast<LRESULT>(host->strip_);
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) host->FitPage();
            return 0;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: host->PaintStrip(); return 0;
        case WM_DPICHANGED: {
            // Moved to a monitor with another scaling: the page is drawn at its DPI, as a
            // browser's is, and the window takes the size the system suggests.
            host->ApplyDpi(LOWORD(wParam));
            const RECT& r = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_NULL:
            if (host->hang_.HangAfterPing()) PostMessageW(window, HangHooks::kMessage, 0, 0);
            return 0;
        case HangHooks::kMessage: host->Hang(); return 0;
        case WM_TIMER:
            if (wParam == HangHooks::kTimer) host->Hang();
            return 0;
        case WM_QUERYENDSESSION: host->WriteSummary(false); return TRUE;
        case WM_ENDSESSION:
            if (wParam) host->WriteSummary(false);
            return 0;
        case WM_DESTROY:
            // The page still exists here, so the last summary still knows where it was.
            host->WriteSummary(false);
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK Host::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Host* host = g_host;
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: host->PaintPage(); return 0;
        case WM_LBUTTONDOWN: host->OnClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_TIMER:
            if (wParam == kFrameTimer) host->Refresh();
            if (wParam == kSummaryTimer) {
                host->Refresh();
                host->WriteSummary(true);
            }
            return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // Plain \n for the scripts that read it; a GUI program started from Explorer has no stdout.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) _setmode(_fileno(stdout), _O_BINARY);
    const std::vector<std::string> args = Arguments();
    const bool quiet = practice::host::WantsQuiet(args);
    Options options;
    try {
        options = practice::host::ParseOptions(args);
    } catch (const practice::host::UsageError& error) {
        return Fail(std::string(error.what()) + "\n\n" + practice::host::UsageText(), quiet);
    }
    if (options.help) {
        std::fputs(practice::host::UsageText().c_str(), stdout);
        std::fflush(stdout);
        if (!quiet) MessageBoxW(nullptr, Widen(practice::host::UsageText()).c_str(), L"Practice.exe", MB_OK);
        return 0;
    }

    practice::Scenario scenario = practice::DefaultScenario();
    if (options.scenarioPath) {
        const std::optional<std::string> text = ReadFile(*options.scenarioPath);
        if (!text) return Fail("cannot read the scenario " + *options.scenarioPath, quiet);
        try {
            scenario = practice::ParseScenario(*text);
        } catch (const practice::ScenarioError& error) {
            return Fail(*options.scenarioPath + ": " + error.what(), quiet);
        }
    }
    if (options.scriptsToWin) scenario.scriptsToWin = *options.scriptsToWin;
    if (options.lagAfterWinMs) scenario.lagAfterWinMs = *options.lagAfterWinMs;
    if (options.lagMidScript) std::tie(scenario.lagMidScriptMs, scenario.lagMidScriptAt) = *options.lagMidScript;
    if (options.hiddenClicks) scenario.hiddenClicks = true;

    FILE* log = nullptr;
    if (options.logPath) {
        log = _wfopen(Widen(*options.logPath).c_str(), L"wb");
        if (!log) return Fail("cannot write the click log " + *options.logPath, quiet);
    }

    const std::optional<std::string> benchKind = options.paintBenchKind;
    const int benchCount = options.paintBenchCount;
    Host host(std::move(options), std::move(scenario), log);
    g_host = &host;
    if (!host.Create(instance, show)) return Fail("cannot create the window", quiet);
    if (benchKind) {
        RunPaintBench(*benchKind, benchCount, [&host](const practice::Frame& frame) { host.PaintNow(frame); });
        return 0;
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    g_host = nullptr;
    return 0;
}
