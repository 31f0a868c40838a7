#include "engine/navigation.h"

#include <string>

#include "app/main_window.h"
#include "engine/tile_tables.h"
#include "input/input.h"

namespace tdm {

const std::array<Probe, 12> kNavProbes{{
    {699, 47, Rgb(93, 69, 214)},    // A: level collection
    {622, 560, Rgb(103, 75, 74)},   // B: "Level Collection" button
    {739, 86, Rgb(103, 75, 74)},    // C: task list close button
    {266, 62, Rgb(255, 250, 196)},  // D: purple star mark
    {185, 127, Rgb(251, 196, 145)}, // E: level 1 unlocked mark
    {644, 137, Rgb(103, 75, 74)},   // F: Play screen
    {406, 483, Rgb(75, 62, 62)},    // G: Play screen
    {203, 29, Rgb(0, 217, 13)},     // H: inside a level
    {144, 552, Rgb(103, 75, 74)},   // I: inside a level
    {233, 543, Rgb(0, 190, 122)},   // J: Undo
    {227, 536, Rgb(255, 255, 255)}, // K: Undo
    {755, 302, Rgb(255, 44, 34)},   // L: Undo alone
}};

namespace {

bool Shows(MainWindow& m, NavProbe p) { return ProbeMatches(m, kNavProbes[p], kNavTolerance); }

// A stand-by that lasts until someone acts: a condition for the night's record.
void WaitForPlayer(MainWindow& m, std::string_view text) {
    NoteCondition(m, text);
    StandBy(m, text);
}

void Press(MainWindow& m, const Pacing& pacing, const NavButton& b) {
    PressButton(m, pacing, b.statusText, b.click.x0, b.click.y0, b.click.w, b.click.h, kNavExtra);
}

template <std::size_t Entries>
void ClickTiles(MainWindow& m, const Pacing& pacing, std::array<Point, Entries>& table) {
    constexpr std::size_t N = Entries - 1;
    ShuffleTiles<N>(table, m.random);
    for (std::size_t k = 1; k <= N; ++k) {
        m.platform.ProcessMessages();
        // A Pause met by that pump keeps its own text: no tile is named that will not be clicked.
        if (IsStopped(m)) return;
        SetStatus(m, "Tile " + std::to_string(N + 1 - k));
        const bool clicked =
            ClickAt(m, m.GameOriginX + table[k].x, m.GameOriginY + table[k].y, pacing.slowDown);
        // Paused, or something came over the game: the rest of the script waits for a new pass.
        if (!clicked || IsStopped(m)) return;
    }
    SetStatus(m, std::to_string(N) + " clicked");
    WaitFor(m, ScriptWait(pacing.pace));
}

}  // namespace

void RunTileScript(MainWindow& m, const Pacing& pacing, bool levelFour) {
    if (levelFour) {
        ClickTiles(m, pacing, m.TilesLevel4);
    } else {
        ClickTiles(m, pacing, m.TilesLevel1);
    }
}

void NavigateLevels(MainWindow& m, const Pacing& pacing, bool levelFour) {
    if (Shows(m, kProbeA)) {
        if (Shows(m, kProbeB)) return Press(m, pacing, kLevelCollectionButton);
        if (Shows(m, kProbeC)) return Press(m, pacing, kCloseTaskListButton);
        if (!Shows(m, kProbeD)) return WaitForPlayer(m, "Purple star");
        if (!Shows(m, kProbeE)) return WaitForPlayer(m, "Unlock Level 1");
        return Press(m, pacing, levelFour ? kLevel4Button : kLevel1Button);
    }
    if (Shows(m, kProbeF) && Shows(m, kProbeG)) return Press(m, pacing, kPlayButton);
    if (!Shows(m, kProbeH) || !Shows(m, kProbeI)) return WaitForPlayer(m, "Not in level");
    if (Shows(m, kProbeJ) && Shows(m, kProbeK)) return Press(m, pacing, kUndoButton);
    if (Shows(m, kProbeL)) return Press(m, pacing, kUndoButton);
    RunTileScript(m, pacing, levelFour);
}

}  // namespace tdm
