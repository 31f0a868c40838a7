#include "engine/navigation.h"

#include <string>
#include <utility>
#include <vector>

#include "base/window_state.h"
#include "engine/click_evidence.h"
#include "engine/screen_check.h"
#include "engine/tile_tables.h"
#include "input/input.h"

namespace tdm {

const std::array<Probe, 12> kNavProbes{{
    {699, 47, Rgb(93, 69, 214)},     // A: level collection
    {622, 560, Rgb(103, 75, 74)},    // B: "Level Collection" button
    {739, 86, Rgb(103, 75, 74)},     // C: task list close button
    {266, 62, Rgb(255, 250, 196)},   // D: purple star mark
    {185, 127, Rgb(251, 196, 145)},  // E: level 1 unlocked mark
    {644, 137, Rgb(103, 75, 74)},    // F: Play screen
    {406, 483, Rgb(75, 62, 62)},     // G: Play screen
    {203, 29, Rgb(0, 217, 13)},      // H: inside a level
    {144, 552, Rgb(103, 75, 74)},    // I: inside a level
    {233, 543, Rgb(0, 190, 122)},    // J: Undo
    {227, 536, Rgb(255, 255, 255)},  // K: Undo
    {755, 302, Rgb(255, 44, 34)},    // L: Undo alone
}};

namespace {

bool Shows(WindowState& m, NavProbe p) { return ProbeMatches(m, kNavProbes[p], kNavTolerance); }

// A stand-by that lasts until someone acts: a condition for the night's record.
void WaitForPlayer(WindowState& m, std::string_view text) {
    NoteCondition(m, text);
    StandBy(m, text);
}

// A screen other than the running level: whatever the scripts before it did, the game answered.
void OtherScreen(WindowState& m) {
    m.script.UnchangedScripts = 0;
    LevelAttemptEnded(m);
}

// A button of the level screens moves the game on: what a cut-short script left of the board
// no longer stands, nor do the clicks the page has not shown yet.
void Press(WindowState& m, const Pacing& pacing, const NavButton& b) {
    PressButton(m, pacing, b.statusText, b.click, kNavExtra, [&m] {
        m.script.Rest = {};
        ForgetClicks(m);
    });
}

// The level entered is the level played, whatever the choice becomes inside it.
void EnterLevel(WindowState& m, const Pacing& pacing, bool levelFour) {
    const NavButton& b = levelFour ? kLevel4Button : kLevel1Button;
    PressButton(m, pacing, b.statusText, b.click, kNavExtra, [&m, levelFour] {
        m.script.EnteredLevel = levelFour ? 4 : 1;
        m.script.LevelPage = m.track.PageArea;
        m.script.Rest = {};
        ForgetClicks(m);
    });
}

// Clicks the points in their order, counting down on the status line; true when it clicked
// them all. Every fifth click it asks the browser and looks at the screen again: a script whose
// screen is gone (a win, a loss, a dialog over the board, a page that reloaded) stops within
// five clicks. No click goes out while the page shows none of the last five (click_evidence.h):
// a busy page is waited for, not fed. A script cut short (a Pause, a window over a tile, a page that moved, a browser
// that stopped answering, a dialog) keeps the tiles it did not click as the rest of the level
// attempt while the level still shows: a fresh whole script would finish the board part-way and
// drop its last tiles on the result screen.
bool ClickTiles(WindowState& m, const Pacing& pacing, int level, bool whole, const std::vector<Point>& points) {
    const std::size_t n = points.size();
    auto keepFrom = [&](std::size_t k) {
        m.script.Rest = WindowState::ScriptState::TileRest{level, m.track.PageArea,
                                       std::vector<Point>(points.begin() + static_cast<std::ptrdiff_t>(k), points.end())};
    };
    // The clicks since the last look at the screen (the pass's copy, then every fifth click)
    // landed on a board that was still there, or on whatever came over it meanwhile.
    std::size_t lastLook = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // Every later tile follows the wait after the last click, which has just pumped.
        if (k == 0) m.platform.ProcessMessages();
        if (IsStopped(m)) {  // a Pause taken by a pump keeps its own text
            keepFrom(k);
            return false;
        }
        // The pass's own capture is the first look; it judged the screen already.
        if (k == 0 || LookDue(m)) {
            const std::span<const Point> next(points.begin() + static_cast<std::ptrdiff_t>(k), points.end());
            switch (LookBeforeClick(m, next, k == 0)) {
                case ScriptScreen::Level: lastLook = k; break;
                case ScriptScreen::Blocked:
                    // A dialog or a stuck board took the clicks since the last look, not the
                    // tiles: they are clicked again with the rest.
                    ForgetClicks(m);
                    keepFrom(lastLook);
                    return false;
                case ScriptScreen::Unseen: keepFrom(k); return false;
                case ScriptScreen::Again: {
                    // The clicks the page never showed are the board's missing tiles: after a
                    // whole script, all of them; after a cut one, with the tiles it left.
                    std::vector<Point> rest = std::move(m.script.Evidence.again);
                    if (!whole) rest.insert(rest.end(), points.begin() + static_cast<std::ptrdiff_t>(k), points.end());
                    m.script.Rest = WindowState::ScriptState::TileRest{level, m.track.PageArea, std::move(rest)};
                    return false;
                }
                case ScriptScreen::Gone:
                    ForgetClicks(m);
                    m.script.Rest = {};
                    return false;
            }
        }
        SetStatus(m, "Tile " + std::to_string(n - k));
        const Point at = m.ScreenPoint(points[k].x, points[k].y);
        const TileLook before = ReadTileLook(m, points[k]);
        const bool clicked = ClickAt(m, at.x, at.y, pacing.slowDown, [&m, &before, tile = points[k]] {
            NoteTileClick(m, tile, before);
        });
        if (!clicked || IsStopped(m)) {
            keepFrom(clicked ? k + 1 : k);
            return false;
        }
    }
    m.script.Rest = {};
    SetStatus(m, std::to_string(n) + " clicked");
    WaitFor(m, ScriptWait(pacing.pace));
    return true;
}

// A whole script: the level's table shuffled in place, so one script's order is the next one's
// starting order.
template <std::size_t Entries>
std::vector<Point> WholeScript(WindowState& m, std::array<Point, Entries>& table) {
    ShuffleTiles(table, m.random);
    return std::vector<Point>(table.begin() + 1, table.end());
}

// The rest of a script cut short, shuffled as a table is: behind a swap slot of its own.
std::vector<Point> RestOfScript(WindowState& m) {
    std::vector<Point> table{Point{}};
    table.insert(table.end(), m.script.Rest.points.begin(), m.script.Rest.points.end());
    ShuffleTiles(table, m.random);
    return std::vector<Point>(table.begin() + 1, table.end());
}

}  // namespace

void ForgetOtherWindow(WindowState& m) {
    if (m.script.LevelPage == m.track.PageArea) return;
    // Another page window (another browser, or one closed and opened again) is another game:
    // nothing seen in the old one holds in it.
    m.script.LevelPage = m.track.PageArea;
    m.script.EnteredLevel = 0;
    m.script.Rest = {};
    m.script.UnchangedScripts = 0;
    ForgetPageKind(m);
}

void FillTileTables(WindowState& m) {
    FillTileTable(m.script.TilesLevel1, kLevel1Tiles);
    FillTileTable(m.script.TilesLevel4, kLevel4Tiles);
}

void TrustTheLevelAgain(WindowState& m) {
    m.script.UnchangedScripts = 0;
    ForgetPageKind(m);
}

void RunTileScript(WindowState& m, const Pacing& pacing, bool levelFour) {
    // A level found running is the chosen one, and stays so for this attempt: a choice made
    // inside it applies from the next level button.
    if (m.script.EnteredLevel == 0) {
        m.script.EnteredLevel = levelFour ? 4 : 1;
        m.script.LevelPage = m.track.PageArea;
    }
    const int level = m.script.EnteredLevel;
    if (m.script.Rest.level != level || m.script.Rest.page != m.track.PageArea) m.script.Rest = {};
    const bool whole = m.script.Rest.points.empty();
    const std::span<const Point> board = level == 4 ? std::span<const Point>(kLevel4Tiles) : std::span<const Point>(kLevel1Tiles);
    // A copy that failed is no picture: the next pass looks again.
    if (!CopyBoard(m, board)) return;
    if ((whole ? JudgeBoard(m, board) : m.script.UnchangedScripts) >= kScriptsWithoutEnd) {
        // The belief in the level is what failed: a level chosen now applies at the next Start.
        m.script.EnteredLevel = 0;
        m.script.Rest = {};
        return WaitForPlayer(m, kLevelNotEndingText);
    }
    std::vector<Point> order;
    if (!m.script.Rest.points.empty()) {
        order = RestOfScript(m);
    } else if (level == 4) {
        order = WholeScript(m, m.script.TilesLevel4);
    } else {
        order = WholeScript(m, m.script.TilesLevel1);
    }
    if (ClickTiles(m, pacing, level, whole, order)) m.script.ScriptEnded = true;
}

void NavigateLevels(WindowState& m, const Pacing& pacing, bool levelFour) {
    const bool known = Shows(m, kProbeA) || (Shows(m, kProbeF) && Shows(m, kProbeG)) || (Shows(m, kProbeH) && Shows(m, kProbeI));
    NoteScreenJudged(m, known);
    if (Shows(m, kProbeA)) {
        // Standing on the level collection: whatever level ran has ended.
        m.script.EnteredLevel = 0;
        m.script.Rest = {};
        OtherScreen(m);
        if (Shows(m, kProbeB)) return Press(m, pacing, kLevelCollectionButton);
        if (Shows(m, kProbeC)) return Press(m, pacing, kCloseTaskListButton);
        if (!Shows(m, kProbeD)) return WaitForPlayer(m, "Purple star");
        if (!Shows(m, kProbeE)) return WaitForPlayer(m, "Unlock Level 1");
        return EnterLevel(m, pacing, levelFour);
    }
    if (Shows(m, kProbeF) && Shows(m, kProbeG)) {
        OtherScreen(m);
        return Press(m, pacing, kPlayButton);
    }
    if (!Shows(m, kProbeH) || !Shows(m, kProbeI)) {
        OtherScreen(m);
        return WaitForPlayer(m, "Not in level");
    }
    if (Shows(m, kProbeJ) && Shows(m, kProbeK)) return Press(m, pacing, kUndoButton);
    if (Shows(m, kProbeL)) return Press(m, pacing, kUndoButton);
    RunTileScript(m, pacing, levelFour);
}

}  // namespace tdm
