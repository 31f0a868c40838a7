#include "options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace practice::host {
namespace {

constexpr int kMaxPageSide = 16384;

std::optional<int> ToInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// "A<sep>B" with two whole integers.
std::optional<std::pair<int, int>> ToPair(std::string_view text, char sep) {
    const std::size_t at = text.find(sep);
    if (at == std::string_view::npos) return std::nullopt;
    const auto a = ToInt(text.substr(0, at));
    const auto b = ToInt(text.substr(at + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

}  // namespace

std::string UsageText() {
    return "usage: Practice.exe [--title TEXT] [--page WxH] [--pos X,Y] [--scenario PATH]\n"
           "                    [--log PATH] [--log-clock] [--summary PATH] [--quiet]\n"
           "                    [--hang-after MS | --hang-on-ping | --hang-at-click N |\n"
           "                     --hang-at-win] [--hang-for MS]\n"
           "                    [--paint-bench tile:N | page:N] [--color-shift R,G,B] [--page-offset DX,DY]\n"
           "                    [--zoom PERCENT]\n"
           "                    [--scripts-to-win N] [--lag-after-win MS] [--lag-mid-script MS AT]\n"
           "                    [--hidden-clicks]\n"
           "  --title TEXT     window title (default: the game's Chrome title)\n"
           "  --page WxH       page area size at start (default 900x650)\n"
           "  --pos X,Y        window's top-left corner on the screen (default 20,20)\n"
           "  --scenario PATH  scenario text file (default: level 1, no surprises)\n"
           "  --log PATH       one line per click, written at once\n"
           "  --log-clock      a last log column: the click's performance counter in microseconds\n"
           "  --summary PATH   counts, rewritten while running and on exit\n"
           "  --quiet          errors go to stderr only, no message box\n"
           "  --hang-after MS  the window stops answering MS ms after start, like a hung browser\n"
           "  --hang-on-ping   the window stops answering right after it answers the first WM_NULL\n"
           "  --hang-at-click N  the window stops answering right after it takes its Nth click\n"
           "  --hang-at-win    the window stops answering right after every click that wins a level,\n"
           "                   before it paints the win screen\n"
           "  --hang-for MS    how long it does not answer (default: until the program is ended)\n"
           "  --paint-bench K:N  times N repaints of kind K (tile: a tile taken; page: a new screen),\n"
           "                   prints the figures and ends\n"
           "  --color-shift R,G,B  every colour of the page shifted by R, G, B steps (-255 to 255), clamped\n"
           "  --page-offset DX,DY  the page drawn DX, DY pixels right and down (-100 to 100) in its window\n"
           "  --zoom PERCENT      the browser's zoom (25 to 500, default 100): the page is drawn at the\n"
           "                      window's DPI / 96 times it, as a browser draws it; 33 and 67 are thirds\n"
           "  --scripts-to-win N  complete scripts that win a level (1 to 10000), over the scenario's\n"
           "  --lag-after-win MS  a busy page: for MS after the click that wins a level it still answers,\n"
           "                   but paints nothing and handles no click; the clicks wait until it is done\n"
           "  --lag-mid-script MS AT  the same after the click that takes the AT-th tile (1 to 59) of\n"
           "                   every script\n"
           "  --hidden-clicks  a tile taken is not drawn as gone: only a whole script shows on the board\n";
}

bool WantsQuiet(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--quiet") return true;
    return false;
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (arg == "--log-clock") {
            options.logClock = true;
            continue;
        }
        if (arg == "--hang-on-ping") {
            options.hangOnPing = true;
            continue;
        }
        if (arg == "--hang-at-win") {
            options.hangAtWin = true;
            continue;
        }
        if (arg == "--hidden-clicks") {
            options.hiddenClicks = true;
            continue;
        }
        if (arg == "--lag-mid-script") {
            if (i + 2 >= args.size()) throw UsageError("--lag-mid-script needs MS and AT");
            const auto ms = ToInt(args[i + 1]);
            const auto at = ToInt(args[i + 2]);
            if (!ms || *ms < 0 || *ms > 86400000 || !at || *at < 1 || *at > 59)
                throw UsageError("--lag-mid-script wants MS (0 to 86400000) and AT (1 to 59), got: " + args[i + 1] +
                                 " " + args[i + 2]);
            options.lagMidScript = std::pair{*ms, *at};
            i += 2;
            continue;
        }
        if (arg == "--help" || arg == "-h" || arg == "/?") {
            options.help = true;
            continue;
        }
        if (arg != "--title" && arg != "--page" && arg != "--pos" && arg != "--scenario" && arg != "--log" &&
            arg != "--summary" && arg != "--hang-after" && arg != "--hang-for" && arg != "--hang-at-click" &&
            arg != "--paint-bench" && arg != "--color-shift" && arg != "--page-offset" && arg != "--zoom" &&
            arg != "--scripts-to-win" && arg != "--lag-after-win")
            throw UsageError("unknown argument: " + arg);
        if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--title") {
            if (value.empty()) throw UsageError("--title needs a non-empty text");
            options.title = value;
        } else if (arg == "--page") {
            const auto size = ToPair(value, 'x');
            if (!size || size->first < 1 || size->second < 1 || size->first > kMaxPageSide ||
                size->second > kMaxPageSide)
                throw UsageError("--page wants WxH, each 1 to 16384, got: " + value);
            options.pageWidth = size->first;
            options.pageHeight = size->second;
        } else if (arg == "--pos") {
            const auto pos = ToPair(value, ',');
            if (!pos) throw UsageError("--pos wants X,Y, got: " + value);
            options.x = pos->first;
            options.y = pos->second;
        } else if (arg == "--hang-after" || arg == "--hang-for") {
            const auto ms = ToInt(value);
            if (!ms || *ms < 0) throw UsageError(arg + " wants milliseconds, 0 or more, got: " + value);
            (arg == "--hang-after" ? options.hangAfterMs : options.hangForMs) = *ms;
        } else if (arg == "--hang-at-click") {
            const auto n = ToInt(value);
            if (!n || *n < 1) throw UsageError("--hang-at-click wants a click number, 1 or more, got: " + value);
            options.hangAtClick = *n;
        } else if (arg == "--paint-bench") {
            const std::size_t colon = value.find(':');
            const std::string kind = value.substr(0, colon);
            const int count =
                colon == std::string::npos ? -1 : ToInt(std::string_view(value).substr(colon + 1)).value_or(-1);
            if ((kind != "tile" && kind != "page") || count < 0 || count > 100000)
                throw UsageError("--paint-bench wants tile:N or page:N, N from 0 to 100000, got: " + value);
            options.paintBenchKind = kind;
            options.paintBenchCount = count;
        } else if (arg == "--color-shift") {
            const std::size_t a = value.find(','), b = a == std::string::npos ? a : value.find(',', a + 1);
            std::optional<int> r, g, bl;
            if (b != std::string::npos) {
                r = ToInt(std::string_view(value).substr(0, a));
                g = ToInt(std::string_view(value).substr(a + 1, b - a - 1));
                bl = ToInt(std::string_view(value).substr(b + 1));
            }
            if (!r || !g || !bl || std::abs(*r) > 255 || std::abs(*g) > 255 || std::abs(*bl) > 255)
                throw UsageError("--color-shift wants R,G,B, each -255 to 255, got: " + value);
            options.colorShift = {*r, *g, *bl};
        } else if (arg == "--page-offset") {
            const auto offset = ToPair(value, ',');
            if (!offset || std::abs(offset->first) > 100 || std::abs(offset->second) > 100)
                throw UsageError("--page-offset wants DX,DY, each -100 to 100, got: " + value);
            options.pageOffsetX = offset->first;
            options.pageOffsetY = offset->second;
        } else if (arg == "--zoom") {
            const auto percent = ToInt(value);
            if (!percent || *percent < 25 || *percent > 500)
                throw UsageError("--zoom wants a percentage, 25 to 500, got: " + value);
            options.zoomPercent = *percent;
        } else if (arg == "--scripts-to-win") {
            const auto n = ToInt(value);
            if (!n || *n < 1 || *n > 10000) throw UsageError("--scripts-to-win wants 1 to 10000, got: " + value);
            options.scriptsToWin = *n;
        } else if (arg == "--lag-after-win") {
            const auto ms = ToInt(value);
            if (!ms || *ms < 0 || *ms > 86400000)
                throw UsageError("--lag-after-win wants milliseconds, 0 to 86400000, got: " + value);
            options.lagAfterWinMs = *ms;
        } else if (arg == "--scenario") {
            options.scenarioPath = value;
        } else if (arg == "--log") {
            options.logPath = value;
        } else {
            options.summaryPath = value;
        }
    }
    if ((options.hangAfterMs ? 1 : 0) + (options.hangOnPing ? 1 : 0) + (options.hangAtClick ? 1 : 0) +
            (options.hangAtWin ? 1 : 0) >
        1)
        throw UsageError("--hang-after, --hang-on-ping, --hang-at-click and --hang-at-win: choose one");
    if (options.hangForMs && !options.hangAfterMs && !options.hangOnPing && !options.hangAtClick && !options.hangAtWin)
        throw UsageError("--hang-for needs --hang-after, --hang-on-ping, --hang-at-click or --hang-at-win");
    // A hang at every win that never ends would be one hang: say so rather than hang for ever.
    if (options.hangAtWin && !options.hangForMs) throw UsageError("--hang-at-win needs --hang-for");
    return options;
}

}  // namespace practice::host
