// A script's look back at the screen while it runs: the few probe pixels that made its pass
// start it, copied afresh, so that a script stops within a few clicks of its screen's end (a win
// or a loss, a dialog over the board, a page that reloads) instead of clicking on blindly.
#pragma once

#include <span>

#include "platform/platform.h"

namespace tdm {
struct WindowState;

enum class ScriptScreen {
    Level,         // the level runs and nothing calls for a button: the script goes on
    Blocked,       // a dialog over the level or a stuck board: stop; the clicks since the last look
                   // went to it, and go back into the rest with the tiles not clicked
    Unseen,        // no picture, or no sight of the level's marks and of nothing else either: stop,
                   // keep the tiles not clicked as the rest
    Gone,          // another screen shows (a result, the level collection, the Play screen): stop,
                   // and the rest of the script goes with it
    Again,         // (the evidence's wait, never the check) the level shows, and none of the clicks
                   // before a script's first: stop; they go into the rest, to be clicked once more
};

// The rectangles, from the game origin, that hold every probe the check may read, and hardly
// another pixel: near probes share one copy (FewestCopies), so the look asks the screen a few
// times, not once a probe.
std::span<const Rect> ScriptCheckAreas();

// Copies the check's pixels afresh and judges them as a pass would before its tile script: no
// dialog or result screen (the first two probes of every detector), not the level collection
// (A) nor the Play screen (F with G), the level's marks (H and I), and no call for Undo (J with
// K, or L). `alsoCopy` (screen rectangles) goes into the same copy, in the fewest copies of both:
// the page's evidence of its clicks is read from the picture the check judged.
ScriptScreen CheckScriptScreen(WindowState& m, std::span<const Rect> alsoCopy = {});

}  // namespace tdm
