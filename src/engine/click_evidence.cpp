#include "engine/click_evidence.h"

#include <algorithm>

#include "base/ticks.h"
#include "base/window_state.h"
#include "engine/capture.h"
#include "input/input.h"
#include "platform/bench_marks.h"

namespace tdm {

namespace {

// The rectangle on the screen that holds a tile's look.
Rect TileArea(const WindowState& m, Point tile) {
    const Point p = m.ScreenPoint(tile.x, tile.y);
    return Rect{p.x - 8, p.y - 8, p.x + 9, p.y + 13};
}

// Copies afresh the tiles clicked ahead of the page and the next ones to click (their looks
// before their clicks). False when the screen could not be copied.
bool CopyTiles(WindowState& m, std::span<const Point> next) {
    std::vector<Rect> areas;
    const Rect bounds = m.platform.BackBufferArea();
    auto add = [&](Point tile) {
        const Rect r = Intersect(TileArea(m, tile), bounds);
        if (!r.Empty()) areas.push_back(r);
    };
    for (const auto& click : m.script.Evidence.ahead) add(click.tile);
    for (std::size_t i = 0; i < next.size() && i < static_cast<std::size_t>(kClicksAheadOfThePage); ++i) add(next[i]);
    return areas.empty() || m.platform.CaptureAreasToBackBuffer(areas);
}

// A page handles its input in order: the newest click it shows took every click before it.
void DropShownClicks(WindowState& m) {
    auto& ahead = m.script.Evidence.ahead;
    for (std::size_t i = ahead.size(); i-- > 0;) {
        if (ReadTileLook(m, ahead[i].tile) != ahead[i].before) {
            ahead.erase(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return;
        }
    }
}

}  // namespace

TileLook ReadTileLook(WindowState& m, Point tile) {
    TileLook look{};
    for (std::size_t i = 0; i < kTileLookOffsets.size(); ++i)
        look[i] = ReadProbe(m, tile.x + kTileLookOffsets[i].x, tile.y + kTileLookOffsets[i].y);
    return look;
}

void NoteTileClick(WindowState& m, Point tile, const TileLook& before) {
    if (!m.script.Evidence.quietPage) m.script.Evidence.ahead.push_back({tile, before});
}

void ForgetClicks(WindowState& m) { m.script.Evidence.ahead.clear(); }

void ForgetPageKind(WindowState& m) { m.script.Evidence = {}; }

bool LookDue(const WindowState& m) {
    return m.input.ClicksSinceAnswer >= kClicksPerAnswer ||
           static_cast<int>(m.script.Evidence.ahead.size()) >= kClicksAheadOfThePage;
}

ScriptScreen LookBeforeClick(WindowState& m, std::span<const Point> next, bool fresh) {
    const bool first = fresh;
    bool held = false;
    std::int32_t heldSince = 0;
    for (;;) {
        if (!fresh) {
            if (!BrowserAnswers(m)) return ScriptScreen::Unseen;
            const ScriptScreen screen = CheckScriptScreen(m);
            if (screen != ScriptScreen::Level) return screen;
        }
        {
            const bench::Mark mark(bench::Site::Evidence);
            if (m.script.Evidence.quietPage) return ScriptScreen::Level;
            if (!fresh && !CopyTiles(m, next)) return ScriptScreen::Unseen;
            DropShownClicks(m);
        }
        const std::size_t ahead = m.script.Evidence.ahead.size();
        if (first ? ahead == 0 : ahead < static_cast<std::size_t>(kClicksAheadOfThePage)) return ScriptScreen::Level;
        const std::int32_t now = m.platform.TickCount();
        if (!held) {
            held = true;
            heldSince = now;
            ShowCondition(m, kPageBusyText);
        } else if (TickDiff(now, heldSince) >= kPageShowsWithinMs) {
            // The level still shows, and nothing of the clicks: they went where a click shows
            // nothing. Waiting for such a page would stall it.
            m.script.Evidence.quietPage = true;
            m.script.Evidence.ahead.clear();
            return ScriptScreen::Level;
        }
        WaitFor(m, kPageLookEveryMs);
        if (IsStopped(m)) return ScriptScreen::Unseen;
        fresh = false;
    }
}

int JudgeBoard(WindowState& m, std::span<const Point> tiles) {
    const bench::Mark mark(bench::Site::Evidence);
    std::vector<Color> board;
    board.reserve(tiles.size() * kTileLookOffsets.size());
    for (const Point tile : tiles) {
        const TileLook look = ReadTileLook(m, tile);
        board.insert(board.end(), look.begin(), look.end());
    }
    auto& s = m.script;
    if (s.ScriptEnded) s.UnchangedScripts = board == s.BoardBefore ? s.UnchangedScripts + 1 : 0;
    s.ScriptEnded = false;
    s.BoardBefore = std::move(board);
    return s.UnchangedScripts;
}

}  // namespace tdm
