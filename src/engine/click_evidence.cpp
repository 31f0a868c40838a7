#include "engine/click_evidence.h"

#include <algorithm>

#include "base/ticks.h"
#include "base/window_state.h"
#include "engine/capture.h"
#include "input/input.h"
#include "platform/bench_marks.h"

namespace tdm {

namespace {

// The rectangle on the screen that holds a tile's look, at the page's scale.
Rect TileArea(const WindowState& m, Point tile) { return m.ScreenRect(TilePageArea(tile)); }

// The screen rectangles of the tiles clicked ahead of the page and of the next ones to click
// (their looks before their clicks), copied with the look's check: none for a page whose clicks
// show nothing.
std::vector<Rect> TileAreas(WindowState& m, std::span<const Point> next) {
    std::vector<Rect> areas;
    if (m.script.Evidence.quietPage) return areas;
    const Rect bounds = m.platform.BackBufferArea();
    auto add = [&](Point tile) {
        const Rect r = Intersect(TileArea(m, tile), bounds);
        if (!r.Empty()) areas.push_back(r);
    };
    for (const auto& click : m.script.Evidence.ahead) add(click.tile);
    for (std::size_t i = 0; i < next.size() && i < static_cast<std::size_t>(kClicksAheadOfThePage); ++i) add(next[i]);
    return areas;
}

// A page handles its input in order: the newest click it shows took every click before it.
void DropShownClicks(WindowState& m) {
    auto& ahead = m.script.Evidence.ahead;
    for (std::size_t i = ahead.size(); i-- > 0;) {
        if (ReadTileLook(m, ahead[i].tile) != ahead[i].before) {
            ahead.erase(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            m.script.Evidence.againSpent = false;  // the page shows its clicks again
            return;
        }
    }
}

}  // namespace

Rect TilePageArea(Point tile) { return Rect{tile.x - 8, tile.y - 8, tile.x + 9, tile.y + 13}; }

std::span<const Rect> BoardPageAreas(std::span<const Point> board) {
    static std::vector<std::pair<const Point*, std::vector<Rect>>> boards;
    for (const auto& [tiles, areas] : boards)
        if (tiles == board.data()) return areas;
    std::vector<Rect> areas;
    for (const Point tile : board) areas.push_back(TilePageArea(tile));
    boards.emplace_back(board.data(), FewestCopies(std::move(areas)));
    return boards.back().second;
}

TileLook ReadTileLook(WindowState& m, Point tile) {
    TileLook look{};
    for (std::size_t i = 0; i < kTileLookOffsets.size(); ++i)
        look[i] = ReadProbe(m, tile.x + kTileLookOffsets[i].x, tile.y + kTileLookOffsets[i].y);
    return look;
}

void NoteTileClick(WindowState& m, Point tile, const TileLook& before) {
    m.script.Evidence.attemptClicked = true;
    if (!m.script.Evidence.quietPage) m.script.Evidence.ahead.push_back({tile, before});
}

void ForgetClicks(WindowState& m) { m.script.Evidence.ahead.clear(); }

void ForgetPageKind(WindowState& m) { m.script.Evidence = {}; }

void LevelAttemptEnded(WindowState& m) {
    auto& e = m.script.Evidence;
    e.ahead.clear();
    e.againSpent = false;
    if (!e.attemptClicked || e.quietForGood) return;
    e.attemptClicked = false;
    // A stuck picture or a page still busy after the wait teaches one attempt, not the night:
    // the busy page after a later win is waited for again.
    e.quietAttempts = e.quietPage ? e.quietAttempts + 1 : 0;
    e.quietForGood = e.quietAttempts >= kQuietAttemptsForGood;
    e.quietPage = e.quietForGood;
}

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
            // One copy for the check and the tiles: a second would cost a trip to the screen.
            const ScriptScreen screen = CheckScriptScreen(m, TileAreas(m, next));
            if (screen != ScriptScreen::Level) return screen;
        }
        {
            const bench::Mark mark(bench::Site::Evidence);
            if (m.script.Evidence.quietPage) return ScriptScreen::Level;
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
            auto& e = m.script.Evidence;
            if (first && !e.againSpent) {
                // The level shows as it was, and none of the clicks that ended the last script
                // or went just before its cut: a window minimised or covered between a click's
                // check and its press took them from the page. They are clicked once more,
                // before a fresh whole script would click the whole board over again.
                e.againSpent = true;
                e.again.clear();
                for (const auto& click : e.ahead) e.again.push_back(click.tile);
                e.ahead.clear();
                return ScriptScreen::Again;
            }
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

bool CopyBoard(WindowState& m, std::span<const Point> board) {
    const bench::Mark mark(bench::Site::Evidence);
    const Rect bounds = m.platform.BackBufferArea();
    std::vector<Rect> areas;
    for (const Rect& r : BoardPageAreas(board)) {
        const Rect at = Intersect(m.ScreenRect(r), bounds);
        if (!at.Empty()) areas.push_back(at);
    }
    return areas.empty() || m.platform.CaptureAreasToBackBuffer(areas);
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
