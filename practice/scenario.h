// A scenario: how one practice game starts and what happens to it along the way. The text form,
// one directive a line, is described in README.md.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "page_layout.h"

namespace practice {

enum class EventKind {
    Dialog,            // a dialog pops up
    Undo,              // the running level gets stuck until Undo is pressed
    Lose,              // the running level is lost
    BackArrowPage,     // the game wanders off to the side page with the back arrow
    CollectionButton,  // the level collection shows, or stops showing, its "Level Collection" button
    TaskList,          // ... its task list
    StarMark,          // ... its star mark
    LevelOneMark,      // ... the mark of an unlocked level 1
};

enum class Trigger {
    At,           // `when` milliseconds after the game began
    AfterScript,  // at the click that completes script number `when`, counted over the whole game
};

struct Event {
    EventKind kind = EventKind::Dialog;
    Trigger trigger = Trigger::At;
    std::int64_t when = 0;
    DialogKind dialog = DialogKind::ContinueGame;
    bool alternativeBlue = false;  // a blue dialog shows its alternative colour
    UndoState undo = UndoState::None;
    bool on = true;  // for the four level collection switches
    int line = 0;    // where the scenario text gave it
};

struct Scenario {
    Screen start = Screen::LevelCollection;
    int level = 1;  // the level a start on its play screen, in it or on its result screen refers to
    int scriptsToWin = 1;
    std::int64_t winButtonDelayMs = 1500;
    std::int64_t retryButtonDelayMs = 1500;
    // The level collection's state at the start.
    bool collectionButton = false;
    bool taskList = false;
    bool starMark = true;
    bool levelOneMark = true;
    std::vector<Event> events;  // in the order of the text
    // A busy page: for this many ms after the click that wins a level, and after the click that
    // takes the lagMidScriptAt-th tile of every script, the page paints nothing and handles no
    // click; the clicks that came meanwhile are handled, in order, when it is done. 0: never.
    std::int64_t lagAfterWinMs = 0;
    std::int64_t lagMidScriptMs = 0;
    int lagMidScriptAt = 0;
    // A tile taken is not drawn as gone: the board shows a click only when a whole script is
    // done (a game that draws nothing for a tile it takes, or for one that is blocked).
    bool hiddenClicks = false;
};

// A bad scenario line. what() reads "line N: ..." and names what was expected.
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& message);
    int Line() const { return line_; }

private:
    int line_;
};

// Throws ScenarioError for the first bad line; never anything else.
Scenario ParseScenario(std::string_view text);

// Level 1 from the level collection, won by one complete script, no surprises.
Scenario DefaultScenario();

std::string_view ScreenKey(Screen screen);
std::optional<Screen> ScreenFromKey(std::string_view key);
std::string_view DialogKey(DialogKind kind);
std::string_view DialogName(DialogKind kind);
std::optional<DialogKind> DialogFromKey(std::string_view key);

}  // namespace practice
