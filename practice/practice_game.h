// The practice game: a stand-in for the mahjong game page. It shows the game's screens as the
// auto reads them (exact colours at the probe points, over a picture of the screen that keeps
// clear of every probe colour elsewhere), takes clicks at page coordinates, moves between
// screens as the game does, and logs every click it receives. It knows time only as the host
// tells it, so it runs as well in virtual time as on a real clock.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art.h"
#include "page_art.h"
#include "page_layout.h"
#include "scenario.h"

namespace practice {

// A small square of exact colour centred on a probe point.
struct Patch {
    int x = 0;
    int y = 0;
    Color color = 0;
    friend bool operator==(const Patch&, const Patch&) = default;
};

// Something on the page that takes a click right now, by the name the log gives it.
struct Target {
    std::string name;
    Rect rect;
    friend bool operator==(const Target&, const Target&) = default;
};

// An immutable picture of the page at one moment: the screen's decorations, and the probe
// patches on top of them.
class Frame {
public:
    Frame() = default;
    Frame(std::vector<Patch> patches, std::vector<Target> targets, std::string caption,
          std::shared_ptr<const art::Scene> decorations = nullptr);

    // Page coordinates. The colour of the topmost patch that covers the point, else the
    // decorations' colour there (the plain background without any); points off the page read
    // as the background.
    Color PixelAt(int x, int y) const;
    // Paints the page into a row-major buffer of kPageWidth x kPageHeight pixels; a shorter
    // buffer gets as many whole rows as fit. With a clip, only the pixels inside it.
    void Render(std::span<Color> pixels) const;
    void Render(std::span<Color> pixels, const Rect& clip) const;

    const std::vector<Patch>& Patches() const { return patches_; }
    const std::vector<Target>& Targets() const { return targets_; }
    // A short description for a host to show beside the page, e.g. "level 4 + okay-458".
    const std::string& Caption() const { return caption_; }
    const art::Scene* Decorations() const { return decorations_.get(); }

    // Same patches, targets, caption and picture.
    friend bool operator==(const Frame& a, const Frame& b);

private:
    std::vector<Patch> patches_;
    std::vector<Target> targets_;
    std::string caption_;
    std::shared_ptr<const art::Scene> decorations_;
};

// Rectangles outside which two frames show the same pixels; none when they are alike.
std::vector<Rect> ChangedAreas(const Frame& before, const Frame& after);

// The rectangle a probe patch paints.
Rect PatchRect(const Patch& patch);

struct LogEntry {
    std::int64_t timeMs = 0;  // when the page handled it
    std::int64_t sentMs = 0;  // when it came: earlier only on a busy page
    int x = 0;
    int y = 0;
    std::string screen;   // what showed when the click came: "level-collection", "level 4", ...
    std::string dialog;   // the dialog over it, by scenario name, or empty
    std::string verdict;  // "hit <target>" or "stray"
    bool Stray() const { return verdict == "stray"; }
};

struct Summary {
    int clicks = 0;
    int levelsWon = 0;
    int levelsLost = 0;
    int scriptsCompleted = 0;
    int tilesClicked = 0;    // clicks that took a tile
    int repeatedTiles = 0;   // ... on a tile already taken in the script under way
    int offCentreTiles = 0;  // ... not exactly on the tile point
    int dialogsAnswered = 0;
    int undosAnswered = 0;
    int buttonsPressed = 0;  // every other button of a screen: Level Collection, Play, Back, ...
    int strayClicks = 0;
    int lateClicks = 0;  // handled by a busy page 500 ms or more after they came
    friend bool operator==(const Summary&, const Summary&) = default;
};

// One line per count, "levels won         3".
std::string FormatSummary(const Summary& summary);

class Game {
public:
    // startMs is the host's clock at the start; a scenario's "at" times count from it.
    explicit Game(Scenario scenario = DefaultScenario(), std::int64_t startMs = 0);

    // What the page shows now.
    Frame CurrentFrame() const;
    // Time passes: timed events fire, result buttons appear. Time never runs backwards; an
    // earlier time changes nothing.
    void AdvanceTo(std::int64_t timeMs);
    // A left click at page coordinates at the given time; returns the verdict it logs.
    std::string Click(int x, int y, std::int64_t timeMs);
    // The page loaded again (a browser closed and opened anew): the level collection, no
    // dialog, the board of any level gone; the counts and the log stay.
    void Reload();
    // The page loaded again straight into a level's board (a browser that restores the page it
    // showed, or a person who opened the level by hand): no dialog, a fresh attempt.
    void ReloadInto(int level);
    // A dialog pops up now, or, if one already shows, right after it is answered.
    void ShowDialog(DialogKind kind, bool alternativeBlue = false);
    // Once: the page goes busy for ms after the click that takes the atTile-th tile of a script
    // (atTile 0: after the click that wins the level), as the scenario's lags do every time.
    void ArmLag(std::int64_t ms, int atTile);
    // The page is busy: it shows the picture from before the click that made it so, and the
    // clicks that come wait until it is done.
    bool Busy() const { return now_ < busyUntil_; }

    Screen CurrentScreen() const { return screen_; }
    // 1 or 4 on a level's play screen, in the level and on its result screen; else 0.
    int CurrentLevel() const { return level_; }
    bool DialogShowing() const { return !dialogs_.empty(); }
    // Tiles taken in the script under way: the next tile taken completes it when this is one
    // less than the level's tiles.
    int TakenInScript() const { return takenCount_; }
    std::optional<DialogKind> ShownDialog() const;
    UndoState CurrentUndo() const { return undo_; }
    // The Back button on "You Win!", the Retry button on "Nice Try!".
    bool ResultButtonShowing() const;
    // The next moment at which the page changes by itself, if any.
    std::optional<std::int64_t> NextChangeAt() const;
    std::int64_t Now() const { return now_; }
    // "level-collection", "play-screen 4", "level 4", "win 4", "loss 1", "back-arrow-page".
    std::string Describe() const;
    // What the page shows, in words: "Level 4: 37 of 60 tiles left, Okay! dialog".
    std::string Words() const;
    // What the decorations depend on now.
    Look CurrentLook() const;

    // Every click, oldest first. A deque: a week of clicks never moves the earlier ones.
    const std::deque<LogEntry>& Log() const { return log_; }
    Summary GetSummary() const { return summary_; }
    // Hits per tile of level 1 or 4 over the whole game, in the order of its tile table.
    const std::vector<int>& TileHits(int level) const;
    const Scenario& GetScenario() const { return scenario_; }

private:
    enum class Act {
        Dismiss,
        HideCollectionButton,
        CloseTaskList,
        OpenLevel,
        StartLevel,
        Tile,
        Undo,
        LeaveResult,
        Retry,
        LeavePage
    };
    struct Spot {
        std::string_view label;  // the name in the log; a tile's is made from its number
        Rect rect;
        Act act;
        int value = 0;  // the level of a level button, the table index of a tile
        std::string Name() const { return act == Act::Tile ? "tile " + std::to_string(value + 1) : std::string(label); }
    };
    struct PendingDialog {
        DialogKind kind;
        bool alternativeBlue;
    };

    std::vector<Spot> Spots() const;
    std::vector<Patch> ScreenPatches() const;
    std::string Press(const Spot& spot, int x, int y);
    void Handle(int x, int y, std::int64_t sentMs);
    // The lag that the click just handled starts, if any: ms, or 0.
    std::int64_t LagAfter(int wonBefore, int takenBefore);
    void EndBusy();
    void TakeTile(int index, int x, int y);
    void CompleteScript();
    void Apply(const Event& event);
    void EnterLevel(int level, Screen screen);
    void GoToCollection();
    void ShowResult(Screen screen);
    std::int64_t ResultButtonAt() const;

    Scenario scenario_;
    std::int64_t start_;
    std::int64_t now_;
    std::vector<Event> timed_;  // the "at" events by time
    std::size_t nextTimed_ = 0;
    std::vector<Event> afterScript_;  // the "after-script" events by script number, in the text's order

    Screen screen_;
    int level_ = 0;
    bool collectionButton_;
    bool taskList_;
    bool starMark_;
    bool levelOneMark_;
    UndoState undo_ = UndoState::None;
    std::int64_t resultSince_ = 0;
    std::deque<PendingDialog> dialogs_;

    std::vector<bool> takenInScript_;  // tiles taken since the last complete script
    int takenCount_ = 0;
    int scriptsThisAttempt_ = 0;
    std::vector<int> tileHits1_;
    std::vector<int> tileHits4_;

    std::deque<LogEntry> log_;
    Summary summary_;

    // A busy page: until when, the picture it shows meanwhile, the clicks waiting for it, and a
    // lag armed once (ms 0: none; at 0: at the next win).
    std::int64_t busyUntil_ = 0;
    std::optional<Frame> frozen_;
    struct QueuedClick {
        int x = 0, y = 0;
        std::int64_t sentMs = 0;
    };
    std::deque<QueuedClick> queued_;
    std::int64_t armedLagMs_ = 0;
    int armedLagAt_ = 0;

    // The last picture drawn and the look it was drawn for: the page is drawn again only when
    // its look changes, however often it is read.
    mutable Look drawnLook_;
    mutable std::shared_ptr<const art::Scene> drawn_;
};

}  // namespace practice
