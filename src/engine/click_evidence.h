// What the page shows of the clicks it took. A browser's window answers before the input still
// queued for it, and a busy page has neither handled its clicks nor painted: only what the page
// shows afterwards proves that it took them. Read at and around the tile points: a tile taken,
// selected or gone changes them, and so does a new screen.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/screen_check.h"
#include "platform/form.h"
#include "platform/platform.h"

namespace tdm {
struct WindowState;

// The pixels read for a tile, from its point: the point, either side and above it on its face,
// and below it where a tile carries its mark.
inline constexpr std::array<Point, 5> kTileLookOffsets{{{0, 0}, {-8, 0}, {8, 0}, {0, -8}, {0, 12}}};
using TileLook = std::array<Color, kTileLookOffsets.size()>;

// Tile clicks, at most, sent after the last one the page showed: a busy page queues no more,
// and they are all it can play on whatever it shows when it is done.
inline constexpr int kClicksAheadOfThePage = 5;
// A script's first click waits for every click before it: its pass judged a picture that must
// show them (a new script after a winning click the page has not shown would feed a fanfare).
// How long a click waits for the page to show one of them, looking again every
// kPageLookEveryMs: a page busy for a few seconds (a fanfare at the winning click) shows them by
// then. One that still shows nothing, its level unchanged, took them without a trace (a tile
// already gone or blocked): it is a page whose clicks may show nothing, and no later click waits
// for it in this level attempt (kQuietAttemptsForGood). Before that, at a script's first click,
// the clicks it never showed are clicked once more (ScriptScreen::Again): a page that shows its
// clicks loses one only to a window that came over it or took it away between the click's check
// and its press, and the level then lacks exactly those tiles.
inline constexpr std::int32_t kPageShowsWithinMs = 4000;
inline constexpr std::int32_t kPageLookEveryMs = 25;
inline constexpr const char* kPageBusyText = "Page busy";
// What is learnt of a page holds for its level attempt; after this many attempts in a row that
// learnt it, for the page window (until the next Start or another window).
inline constexpr int kQuietAttemptsForGood = 2;

// The page rectangle that holds a tile's look (kTileLookOffsets).
Rect TilePageArea(Point tile);
// A board's tile looks in the fewest copies, in page pixels; worked out once per board (a level's
// table of tile points).
std::span<const Rect> BoardPageAreas(std::span<const Point> board);

// The look of a tile point in the back buffer.
TileLook ReadTileLook(WindowState& m, Point tile);

// A tile click sent: the point, and its look before the click.
void NoteTileClick(WindowState& m, Point tile, const TileLook& before);

// The clicks are forgotten (another screen came), and with them what was learnt of the page (a
// Start, another window).
void ForgetClicks(WindowState& m);
void ForgetPageKind(WindowState& m);
// Another screen than the level: the level attempt has ended, and with it its clicks.
void LevelAttemptEnded(WindowState& m);

// A script's look before its next click, which will go to `next` (and the tiles after it): the
// browser's answer, the screen check and, while kClicksAheadOfThePage clicks show nothing, a wait
// for the page to show one, with "Page busy" up. `fresh` says the back buffer holds this pass's
// picture and the board's copy (CopyBoard): the pass's own look, with nothing to copy. Level when the script may click.
ScriptScreen LookBeforeClick(WindowState& m, std::span<const Point> next, bool fresh);

// Whether a look is due before the next click: every kClicksPerAnswer clicks, or when the page
// is kClicksAheadOfThePage clicks behind.
bool LookDue(const WindowState& m);

// Copies every tile look of the board, right after the pass judged the screen a level: a pass
// copies only its probes' pixels, and the script reads the board, and the looks of its first
// clicks, from this copy. False when the screen could not be copied.
bool CopyBoard(WindowState& m, std::span<const Point> board);

// At the start of a whole script: the board (every tile point of the level) read from CopyBoard's
// copy and held against the board when the last whole script began. Returns the whole
// scripts in a row that left it exactly as it was.
int JudgeBoard(WindowState& m, std::span<const Point> tiles);

}  // namespace tdm
