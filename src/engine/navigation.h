// From the level collection to the chosen level, and the tile script inside it.
#pragma once

#include <array>

#include "engine/capture.h"
#include "engine/detectors.h"

namespace tdm {
struct WindowState;
struct Pacing;

// Probes A to L of the level screens, tolerance 5.
enum NavProbe {
    kProbeA,
    kProbeB,
    kProbeC,
    kProbeD,
    kProbeE,
    kProbeF,
    kProbeG,
    kProbeH,
    kProbeI,
    kProbeJ,
    kProbeK,
    kProbeL
};
extern const std::array<Probe, 12> kNavProbes;
inline constexpr std::int16_t kNavTolerance = 5;

struct NavButton {
    const char* statusText;
    ClickRect click;
};
inline constexpr NavButton kLevelCollectionButton{"Level Collection", {622, 543, 30, 30}};
inline constexpr NavButton kCloseTaskListButton{"Close Task List", {731, 78, 17, 17}};
inline constexpr NavButton kLevel1Button{"Level 1", {186, 131, 24, 24}};
inline constexpr NavButton kLevel4Button{"Level 4", {520, 131, 24, 24}};
inline constexpr NavButton kPlayButton{"Play", {369, 481, 62, 19}};
inline constexpr NavButton kUndoButton{"Undo", {219, 526, 27, 34}};
inline constexpr std::int32_t kNavExtra = 500;
// Every button above: what the navigation may click.
inline constexpr std::array<NavButton, 6> kNavButtons{kLevelCollectionButton, kCloseTaskListButton, kLevel1Button,
                                                      kLevel4Button,          kPlayButton,          kUndoButton};

// The checks after the dialogs; every branch ends the pass.
void NavigateLevels(WindowState& m, const Pacing& pacing, bool levelFour);

// Whole scripts in a row, with no other screen between them, that left the board exactly as it
// was (its pixels at and around every tile point), after which the level is taken for one that
// does not end. A level that takes many scripts changes its board with each: it is played to its
// end however many it needs. A wrong belief (the tiles of one level clicked on the other's board)
// takes a few tiles with its first script and none after: it stops at the fifth script's start,
// 104 to 240 clicks, where it once clicked all night.
inline constexpr int kScriptsWithoutEnd = 3;
inline constexpr const char* kLevelNotEndingText = "Level not ending";

// Start-up: both levels' tile tables in the order the board lays them out.
void FillTileTables(WindowState& m);

// A Start: the user looked, so a level taken for one that does not end is played again.
void TrustTheLevelAgain(WindowState& m);

// At a pass's start: a page window other than the one the level attempt was seen in forgets
// the level, the rest of a script and the scripts counted.
void ForgetOtherWindow(WindowState& m);

// Clicks the rest of a script cut short in this level attempt, else every tile of the level's
// shuffled table, counting down on the status line: the level the auto entered by its button, or
// the choice (levelFour) at the first script of a level it found running. After
// kScriptsWithoutEnd whole scripts that left the board as it was it clicks nothing and shows
// "Level not ending".
void RunTileScript(WindowState& m, const Pacing& pacing, bool levelFour);

}  // namespace tdm
