#include "scenario.h"

#include <array>
#include <charconv>
#include <map>
#include <utility>

namespace practice {
namespace {

constexpr std::array<std::pair<Screen, std::string_view>, 6> kScreenKeys{{
    {Screen::LevelCollection, "level-collection"},
    {Screen::PlayScreen, "play-screen"},
    {Screen::Level, "level"},
    {Screen::Win, "win"},
    {Screen::Loss, "loss"},
    {Screen::BackArrowPage, "back-arrow-page"},
}};

constexpr std::array<std::pair<UndoState, std::string_view>, 3> kUndoKeys{{
    {UndoState::Badge, "badge"},
    {UndoState::Warning, "warning"},
    {UndoState::Both, "both"},
}};

constexpr std::int64_t kMaxMs = 1'000'000'000'000;  // about 31 years of play
constexpr std::int64_t kMaxDelayMs = 86'400'000;    // a day
constexpr std::int64_t kMaxScripts = 1'000'000;

std::string Quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

std::string DialogKeyList() {
    std::string list;
    for (const auto& look : layout::kDialogs) {
        if (!list.empty()) list += ", ";
        list += look.key;
    }
    return list;
}

std::string ScreenKeyList() {
    std::string list;
    for (const auto& [screen, key] : kScreenKeys) {
        if (!list.empty()) list += ", ";
        list += key;
    }
    return list;
}

// The words of one line, a '#' and all after it left out.
std::vector<std::string_view> SplitWords(std::string_view line) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const std::size_t begin = i;
        while (i < line.size() && !blank(line[i])) ++i;
        if (i > begin) words.push_back(line.substr(begin, i - begin));
    }
    return words;
}

class LineParser {
public:
    LineParser(int line, std::vector<std::string_view> words) : line_(line), words_(std::move(words)) {}

    [[noreturn]] void Fail(const std::string& message) const { throw ScenarioError(line_, message); }

    int Line() const { return line_; }
    std::string_view Directive() const { return words_[0]; }
    std::size_t Count() const { return words_.size(); }
    std::string_view Word(std::size_t i) const { return i < words_.size() ? words_[i] : std::string_view{}; }

    void ExpectCount(std::size_t count, std::string_view usage) const {
        if (words_.size() < count) Fail(Quoted(Directive()) + " is incomplete; write " + std::string(usage));
        if (words_.size() > count)
            Fail("unexpected " + Quoted(words_[count]) + " after " + Quoted(Directive()) + "; write " +
                 std::string(usage));
    }

    std::int64_t Number(std::size_t i, std::int64_t low, std::int64_t high, std::string_view what) const {
        const std::string_view word = Word(i);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc{} || end != word.data() + word.size() || value < low || value > high)
            Fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", not " + Quoted(word));
        return value;
    }

    bool OnOff(std::size_t i) const {
        if (Word(i) == "on") return true;
        if (Word(i) == "off") return false;
        Fail(Quoted(Directive()) + " takes 'on' or 'off', not " + Quoted(Word(i)));
    }

    // Reads "at MS" or "after-script N" from word i on; returns the index after it.
    std::size_t ReadTrigger(std::size_t i, Event& event, bool scriptsOnly) const {
        const std::string usage = scriptsOnly ? "'after-script N'" : "'at MS' or 'after-script N'";
        if (Word(i) == "at" && !scriptsOnly) {
            event.trigger = Trigger::At;
            event.when = Number(i + 1, 0, kMaxMs, "the time in milliseconds");
        } else if (Word(i) == "after-script") {
            event.trigger = Trigger::AfterScript;
            event.when = Number(i + 1, 1, kMaxScripts, "the script number");
        } else if (Word(i).empty()) {
            Fail(Quoted(Directive()) + " needs a moment: " + usage);
        } else {
            Fail(Quoted(Directive()) + " happens " + usage + ", not " + Quoted(Word(i)));
        }
        return i + 2;
    }

    void ExpectEnd(std::size_t i) const {
        if (i < words_.size()) Fail("unexpected " + Quoted(words_[i]) + " at the end of " + Quoted(Directive()));
    }

private:
    int line_;
    std::vector<std::string_view> words_;
};

void ParseSwitch(const LineParser& p, EventKind kind, bool& initial, Scenario& scenario) {
    const bool on = p.OnOff(1);
    if (p.Count() == 2) {
        initial = on;
        return;
    }
    Event event;
    event.kind = kind;
    event.on = on;
    event.line = p.Line();
    p.ExpectEnd(p.ReadTrigger(2, event, false));
    scenario.events.push_back(event);
}

}  // namespace

ScenarioError::ScenarioError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

std::string_view ScreenKey(Screen screen) {
    for (const auto& [s, key] : kScreenKeys)
        if (s == screen) return key;
    return "?";
}

std::optional<Screen> ScreenFromKey(std::string_view key) {
    for (const auto& [screen, k] : kScreenKeys)
        if (k == key) return screen;
    return std::nullopt;
}

std::string_view DialogKey(DialogKind kind) { return layout::LookOf(kind).key; }
std::string_view DialogName(DialogKind kind) { return layout::LookOf(kind).name; }

std::optional<DialogKind> DialogFromKey(std::string_view key) {
    for (const auto& look : layout::kDialogs)
        if (look.key == key) return look.kind;
    return std::nullopt;
}

Scenario DefaultScenario() { return Scenario{}; }

Scenario ParseScenario(std::string_view text) {
    Scenario scenario;
    std::map<std::string_view, int, std::less<>> settingLines;  // settings may be given once
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t newline = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
        pos = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++lineNumber;

        const LineParser p(lineNumber, SplitWords(line));
        if (p.Count() == 0) continue;
        const std::string_view directive = p.Directive();

        const bool isSetting = directive == "start" || directive == "level" || directive == "scripts-to-win" ||
                               directive == "win-button-delay" || directive == "retry-button-delay" ||
                               directive == "lag-after-win" || directive == "lag-mid-script" ||
                               directive == "hidden-clicks";
        const bool isSwitch = directive == "collection-button" || directive == "task-list" ||
                              directive == "star-mark" || directive == "level-one-mark";
        if (isSetting || (isSwitch && p.Count() == 2)) {
            const auto [it, fresh] = settingLines.emplace(directive, lineNumber);
            if (!fresh) p.Fail(Quoted(directive) + " was already given on line " + std::to_string(it->second));
        }

        if (directive == "start") {
            p.ExpectCount(2, "'start SCREEN', SCREEN one of " + ScreenKeyList());
            const auto screen = ScreenFromKey(p.Word(1));
            if (!screen) p.Fail("unknown screen " + Quoted(p.Word(1)) + "; screens are " + ScreenKeyList());
            scenario.start = *screen;
        } else if (directive == "level") {
            p.ExpectCount(2, "'level 1' or 'level 4'");
            if (p.Word(1) == "1") {
                scenario.level = 1;
            } else if (p.Word(1) == "4") {
                scenario.level = 4;
            } else {
                p.Fail("the game has levels 1 and 4 to play, not " + Quoted(p.Word(1)));
            }
        } else if (directive == "scripts-to-win") {
            p.ExpectCount(2, "'scripts-to-win N'");
            scenario.scriptsToWin = static_cast<int>(p.Number(1, 1, 10'000, "the number of scripts"));
        } else if (directive == "win-button-delay") {
            p.ExpectCount(2, "'win-button-delay MS'");
            scenario.winButtonDelayMs = p.Number(1, 0, kMaxDelayMs, "the delay in milliseconds");
        } else if (directive == "retry-button-delay") {
            p.ExpectCount(2, "'retry-button-delay MS'");
            scenario.retryButtonDelayMs = p.Number(1, 0, kMaxDelayMs, "the delay in milliseconds");
        } else if (directive == "lag-after-win") {
            p.ExpectCount(2, "'lag-after-win MS'");
            scenario.lagAfterWinMs = p.Number(1, 0, kMaxDelayMs, "the lag in milliseconds");
        } else if (directive == "lag-mid-script") {
            p.ExpectCount(3, "'lag-mid-script MS AT'");
            scenario.lagMidScriptMs = p.Number(1, 0, kMaxDelayMs, "the lag in milliseconds");
            scenario.lagMidScriptAt = static_cast<int>(p.Number(2, 1, 59, "the tile of the script"));
        } else if (directive == "hidden-clicks") {
            p.ExpectCount(1, "'hidden-clicks'");
            scenario.hiddenClicks = true;
        } else if (directive == "collection-button") {
            ParseSwitch(p, EventKind::CollectionButton, scenario.collectionButton, scenario);
        } else if (directive == "task-list") {
            ParseSwitch(p, EventKind::TaskList, scenario.taskList, scenario);
        } else if (directive == "star-mark") {
            ParseSwitch(p, EventKind::StarMark, scenario.starMark, scenario);
        } else if (directive == "level-one-mark") {
            ParseSwitch(p, EventKind::LevelOneMark, scenario.levelOneMark, scenario);
        } else if (directive == "dialog") {
            Event event;
            event.kind = EventKind::Dialog;
            const auto kind = DialogFromKey(p.Word(1));
            if (!kind) {
                if (p.Word(1).empty()) p.Fail("'dialog' needs a dialog: one of " + DialogKeyList());
                p.Fail("unknown dialog " + Quoted(p.Word(1)) + "; dialogs are " + DialogKeyList());
            }
            event.dialog = *kind;
            std::size_t next = p.ReadTrigger(2, event, false);
            if (p.Word(next) == "alternative") {
                if (!layout::LookOf(*kind).blue) p.Fail("dialog " + Quoted(p.Word(1)) + " has no alternative colour");
                event.alternativeBlue = true;
                ++next;
            }
            p.ExpectEnd(next);
            event.line = lineNumber;
            scenario.events.push_back(event);
        } else if (directive == "undo") {
            Event event;
            event.kind = EventKind::Undo;
            for (const auto& [state, key] : kUndoKeys)
                if (p.Word(1) == key) event.undo = state;
            if (event.undo == UndoState::None) p.Fail("'undo' takes badge, warning or both, not " + Quoted(p.Word(1)));
            p.ExpectEnd(p.ReadTrigger(2, event, true));
            event.line = lineNumber;
            scenario.events.push_back(event);
        } else if (directive == "lose") {
            Event event;
            event.kind = EventKind::Lose;
            p.ExpectEnd(p.ReadTrigger(1, event, true));
            event.line = lineNumber;
            scenario.events.push_back(event);
        } else if (directive == "back-arrow-page") {
            Event event;
            event.kind = EventKind::BackArrowPage;
            p.ExpectEnd(p.ReadTrigger(1, event, false));
            event.line = lineNumber;
            scenario.events.push_back(event);
        } else {
            p.Fail("unknown directive " + Quoted(directive));
        }
    }
    return scenario;
}

}  // namespace practice
