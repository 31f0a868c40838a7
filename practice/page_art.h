// The practice page drawn as a game: a board of tiles, buttons with their captions, dialogs as
// panels, result screens with their headline. These are decorations only: the probe patches go
// on top of them, and at every probe point a screen does not show, a decoration's colour keeps
// clear of that probe's colours, so the auto reads each screen exactly as on a plain page.
#pragma once

#include <cstdint>
#include <optional>

#include "art.h"
#include "page_layout.h"

namespace practice {

// Everything the decorations depend on; two equal looks give the same picture.
struct Look {
    Screen screen = Screen::LevelCollection;
    int level = 0;                // 1 or 4 on a level's screens
    std::uint64_t tilesGone = 0;  // bit i: entry i of the level's tile table has been taken
    int layer = 0;                // complete scripts of the attempt: each lays the next suits
    UndoState undo = UndoState::None;
    bool collectionButton = false;
    bool taskList = false;
    bool starMark = true;
    bool levelOneMark = true;
    bool resultButton = false;  // Back on the win screen, Retry on the loss screen
    std::optional<DialogKind> dialog;
    bool alternativeBlue = false;
    friend bool operator==(const Look&, const Look&) = default;
};

art::Scene DrawPage(const Look& look);

}  // namespace practice
