// Practice.exe's command line, parsed without Win32 so the rules stay plain.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace practice::host {

inline constexpr const char* kDefaultTitle = "Mahjong Tandelmir | Free Online Mahjong Game | Pogo - Google Chrome";

struct Options {
    std::string title = kDefaultTitle;
    // Deliberately not 848 x 600: the auto must resize the browser before it can play.
    int pageWidth = 900;
    int pageHeight = 650;
    // Top-left corner of the window; clear of the top-right corner, where the auto lives.
    int x = 20;
    int y = 20;
    std::optional<std::string> scenarioPath;
    std::optional<std::string> logPath;
    std::optional<std::string> summaryPath;
    // Appends the click's QueryPerformanceCounter time in microseconds to each log line.
    bool logClock = false;
    // A browser that stops answering: the window's thread stops pumping messages this many ms
    // after start, or right after it answers the first WM_NULL (the question another program
    // asks to learn whether a window answers), for hangFor ms (none: until the program is ended).
    std::optional<int> hangAfterMs;
    bool hangOnPing = false;
    // ... or right after it takes its Nth click (a hang in the middle of a tile script).
    std::optional<int> hangAtClick;
    // ... or right after every click that wins a level, before the win screen is painted (a
    // browser busy building it).
    bool hangAtWin = false;
    std::optional<int> hangForMs;
    // Every colour of the page shifted by these steps per channel (red, green, blue), clamped to
    // 0..255: what a colour profile, HDR or Night light does to a browser's page.
    std::array<int, 3> colorShift{};
    // The page drawn this many pixels right and down in its window (negative: left and up), as a
    // zoom or a display scaling slightly off moves it; clicks follow the drawing.
    int pageOffsetX = 0;
    // The browser's zoom in percent: the page is drawn at the window's DPI / 96 times it (33 and
    // 67 are the browser's thirds).
    int zoomPercent = 100;
    int pageOffsetY = 0;
    // Over the scenario's own: complete scripts that win a level; a busy page after the winning
    // click, or after the AT-th tile of every script (MS, AT); tiles taken not drawn as gone.
    std::optional<int> scriptsToWin;
    std::optional<int> lagAfterWinMs;
    std::optional<std::pair<int, int>> lagMidScript;
    bool hiddenClicks = false;
    bool quiet = false;
    bool help = false;
    // Times `paintBenchCount` repaints of one kind ("tile": a tile taken; "page": a whole new
    // screen), prints the figures on stdout and ends.
    std::optional<std::string> paintBenchKind;
    int paintBenchCount = 0;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arguments without the program name, UTF-8. Throws UsageError naming the bad argument.
Options ParseOptions(const std::vector<std::string>& args);

// True when --quiet is among the arguments, even if others are bad: decides how errors show.
bool WantsQuiet(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace practice::host
