#include <algorithm>
#include <array>
#include <utility>

#include "practice_game.h"

namespace practice {
namespace {

void Add(std::vector<Patch>& patches, const Probe& probe) { patches.push_back({probe.at.x, probe.at.y, probe.color}); }

Scenario Sane(Scenario scenario) {
    scenario.level = scenario.level == 4 ? 4 : 1;
    scenario.scriptsToWin = std::max(scenario.scriptsToWin, 1);
    scenario.winButtonDelayMs = std::max<std::int64_t>(scenario.winButtonDelayMs, 0);
    scenario.retryButtonDelayMs = std::max<std::int64_t>(scenario.retryButtonDelayMs, 0);
    return scenario;
}

bool OnResultScreen(Screen screen) { return screen == Screen::Win || screen == Screen::Loss; }

}  // namespace

Game::Game(Scenario scenario, std::int64_t startMs)
    : scenario_(Sane(std::move(scenario))),
      start_(startMs),
      now_(startMs),
      screen_(scenario_.start),
      collectionButton_(scenario_.collectionButton),
      taskList_(scenario_.taskList),
      starMark_(scenario_.starMark),
      levelOneMark_(scenario_.levelOneMark),
      tileHits1_(layout::kLevelOneTiles.size(), 0),
      tileHits4_(layout::kLevelFourTiles.size(), 0) {
    for (const Event& event : scenario_.events)
        (event.trigger == Trigger::At ? timed_ : afterScript_).push_back(event);
    const auto byWhen = [](const Event& a, const Event& b) { return a.when < b.when; };
    std::stable_sort(timed_.begin(), timed_.end(), byWhen);
    std::stable_sort(afterScript_.begin(), afterScript_.end(), byWhen);

    switch (screen_) {
        case Screen::PlayScreen:
        case Screen::Level: EnterLevel(scenario_.level, screen_); break;
        case Screen::Win:
        case Screen::Loss:
            level_ = scenario_.level;
            ShowResult(screen_);
            break;
        case Screen::LevelCollection:
        case Screen::BackArrowPage: break;
    }
    AdvanceTo(startMs);
}

void Game::AdvanceTo(std::int64_t timeMs) {
    const std::int64_t to = std::max(now_, timeMs);
    // A busy spell that ends on the way handles its waiting clicks at the moment it ends.
    while (busyUntil_ > now_ && busyUntil_ <= to) {
        now_ = busyUntil_;
        while (nextTimed_ < timed_.size() && start_ + timed_[nextTimed_].when <= now_) Apply(timed_[nextTimed_++]);
        EndBusy();
    }
    now_ = to;
    while (nextTimed_ < timed_.size() && start_ + timed_[nextTimed_].when <= now_) Apply(timed_[nextTimed_++]);
}

void Game::EndBusy() {
    frozen_.reset();
    while (!queued_.empty() && !Busy()) {
        const QueuedClick q = queued_.front();
        queued_.pop_front();
        Handle(q.x, q.y, q.sentMs);
    }
}

void Game::ArmLag(std::int64_t ms, int atTile) {
    armedLagMs_ = std::max<std::int64_t>(ms, 0);
    armedLagAt_ = std::max(atTile, 0);
}

std::int64_t Game::LagAfter(int wonBefore, int takenBefore) {
    const bool won = summary_.levelsWon > wonBefore;
    // The tile count of the script under way: after the click that completes a script it reads
    // 0, so a count past the table's end never matches.
    const bool tookTile = summary_.tilesClicked > takenBefore;
    auto atTile = [&](int at) { return tookTile && at > 0 && takenCount_ == at; };
    std::int64_t ms = 0;
    if (won && scenario_.lagAfterWinMs > 0) ms = scenario_.lagAfterWinMs;
    if (atTile(scenario_.lagMidScriptAt) && scenario_.lagMidScriptMs > 0) ms = std::max(ms, scenario_.lagMidScriptMs);
    if (armedLagMs_ > 0 && ((armedLagAt_ == 0 && won) || atTile(armedLagAt_))) {
        ms = std::max(ms, armedLagMs_);
        armedLagMs_ = 0;
    }
    return ms;
}

void Game::ShowDialog(DialogKind kind, bool alternativeBlue) {
    dialogs_.push_back({kind, alternativeBlue && layout::LookOf(kind).blue});
}

std::optional<DialogKind> Game::ShownDialog() const {
    if (dialogs_.empty()) return std::nullopt;
    return dialogs_.front().kind;
}

std::int64_t Game::ResultButtonAt() const {
    return resultSince_ + (screen_ == Screen::Win ? scenario_.winButtonDelayMs : scenario_.retryButtonDelayMs);
}

bool Game::ResultButtonShowing() const { return OnResultScreen(screen_) && now_ >= ResultButtonAt(); }

std::optional<std::int64_t> Game::NextChangeAt() const {
    std::optional<std::int64_t> next;
    if (nextTimed_ < timed_.size()) next = start_ + timed_[nextTimed_].when;
    if (Busy()) next = next ? std::min(*next, busyUntil_) : busyUntil_;
    if (OnResultScreen(screen_) && !ResultButtonShowing())
        next = next ? std::min(*next, ResultButtonAt()) : ResultButtonAt();
    return next;
}

std::string Game::Describe() const {
    std::string text(ScreenKey(screen_));
    if (level_ != 0) text += " " + std::to_string(level_);
    return text;
}

const std::vector<int>& Game::TileHits(int level) const {
    static const std::vector<int> kNone;
    if (level == 1) return tileHits1_;
    if (level == 4) return tileHits4_;
    return kNone;
}

std::vector<Patch> Game::ScreenPatches() const {
    std::vector<Patch> patches;
    switch (screen_) {
        case Screen::LevelCollection:
            Add(patches, layout::kCollectionSign);
            if (starMark_) Add(patches, layout::kStarMark);
            if (levelOneMark_) Add(patches, layout::kLevelOneMark);
            if (collectionButton_) Add(patches, layout::kCollectionButtonSign);
            if (taskList_) Add(patches, layout::kTaskListCloseSign);
            break;
        case Screen::PlayScreen:
            Add(patches, layout::kPlayScreenTop);
            Add(patches, layout::kPlayScreenButton);
            break;
        case Screen::Level:
            Add(patches, layout::kLevelTop);
            Add(patches, layout::kLevelBottom);
            if (undo_ == UndoState::Badge || undo_ == UndoState::Both) {
                Add(patches, layout::kUndoBadgeGreen);
                Add(patches, layout::kUndoBadgeWhite);
            }
            if (undo_ == UndoState::Warning || undo_ == UndoState::Both) Add(patches, layout::kUndoWarning);
            break;
        case Screen::Win:
            Add(patches, layout::kWinBanner);
            Add(patches, layout::kWinStar);
            if (ResultButtonShowing()) Add(patches, layout::kWinBackButton);
            break;
        case Screen::Loss:
            Add(patches, layout::kLossLeft);
            Add(patches, layout::kLossRight);
            if (ResultButtonShowing()) Add(patches, layout::kLossRetryButton);
            break;
        case Screen::BackArrowPage: {
            const auto& arrow = layout::LookOf(DialogKind::BackArrow);
            Add(patches, arrow.first);
            Add(patches, arrow.second);
            break;
        }
    }
    return patches;
}

std::vector<Game::Spot> Game::Spots() const {
    std::vector<Spot> spots;
    spots.reserve(layout::kLevelFourTiles.size());
    if (!dialogs_.empty()) {
        // A dialog is modal: nothing under it takes a click.
        const auto& look = layout::LookOf(dialogs_.front().kind);
        spots.push_back({look.name, look.button, Act::Dismiss});
        return spots;
    }
    switch (screen_) {
        case Screen::LevelCollection:
            if (collectionButton_)
                spots.push_back({"Level Collection", layout::kCollectionButton, Act::HideCollectionButton});
            if (taskList_) spots.push_back({"Close Task List", layout::kTaskListClose, Act::CloseTaskList});
            // The level buttons take a click only on the level list itself, with nothing over it and
            // both marks in place; otherwise the game ignores them.
            if (!collectionButton_ && !taskList_ && starMark_ && levelOneMark_) {
                spots.push_back({"Level 1", layout::kLevelOneButton, Act::OpenLevel, 1});
                spots.push_back({"Level 4", layout::kLevelFourButton, Act::OpenLevel, 4});
            }
            break;
        case Screen::PlayScreen: spots.push_back({"Play", layout::kPlayButton, Act::StartLevel}); break;
        case Screen::Level:
            if (undo_ != UndoState::None) {
                // A stuck board takes no tiles until Undo.
                spots.push_back({"Undo", layout::kUndoButton, Act::Undo});
            } else {
                const auto tiles = layout::TilePoints(level_);
                constexpr int reach = layout::kTileReach;
                for (std::size_t i = 0; i < tiles.size(); ++i)
                    spots.push_back({{},
                                     {tiles[i].x - reach, tiles[i].y - reach, 2 * reach + 1, 2 * reach + 1},
                                     Act::Tile,
                                     static_cast<int>(i)});
            }
            break;
        case Screen::Win:
            if (ResultButtonShowing()) spots.push_back({"Back", layout::kBackButton, Act::LeaveResult});
            break;
        case Screen::Loss:
            if (ResultButtonShowing()) spots.push_back({"Retry", layout::kRetryButton, Act::Retry});
            break;
        case Screen::BackArrowPage: {
            const auto& arrow = layout::LookOf(DialogKind::BackArrow);
            spots.push_back({arrow.name, arrow.button, Act::LeavePage});
            break;
        }
    }
    return spots;
}

Look Game::CurrentLook() const {
    Look look;
    look.screen = screen_;
    look.level = level_;
    look.layer = screen_ == Screen::Level ? scriptsThisAttempt_ % 3 : 0;  // the suits come round every third
    if (screen_ == Screen::Level && !scenario_.hiddenClicks)
        for (std::size_t i = 0; i < takenInScript_.size() && i < 64; ++i)
            if (takenInScript_[i]) look.tilesGone |= std::uint64_t{1} << i;
    look.undo = undo_;
    look.collectionButton = collectionButton_;
    look.taskList = taskList_;
    look.starMark = starMark_;
    look.levelOneMark = levelOneMark_;
    look.resultButton = ResultButtonShowing();
    if (!dialogs_.empty()) {
        look.dialog = dialogs_.front().kind;
        look.alternativeBlue = dialogs_.front().alternativeBlue;
    }
    return look;
}

Frame Game::CurrentFrame() const {
    if (frozen_) return *frozen_;
    std::vector<Patch> patches = ScreenPatches();
    std::string caption = Describe();
    if (!dialogs_.empty()) {
        const PendingDialog& shown = dialogs_.front();
        const auto& look = layout::LookOf(shown.kind);
        const auto colour = [&](const Probe& probe) {
            return shown.alternativeBlue ? layout::kAlternativeBlue : probe.color;
        };
        patches.push_back({look.first.at.x, look.first.at.y, colour(look.first)});
        patches.push_back({look.second.at.x, look.second.at.y, colour(look.second)});
        caption += " + " + std::string(look.key);
    }
    std::vector<Target> targets;
    for (const Spot& spot : Spots()) targets.push_back({spot.Name(), spot.rect});
    const Look look = CurrentLook();
    if (!drawn_ || look != drawnLook_) {
        drawn_ = std::make_shared<const art::Scene>(DrawPage(look));
        drawnLook_ = look;
    }
    return Frame(std::move(patches), std::move(targets), std::move(caption), drawn_);
}

std::string Game::Words() const {
    std::string text;
    const std::string level = "Level " + std::to_string(level_);
    switch (screen_) {
        case Screen::LevelCollection:
            text = "Level collection";
            if (collectionButton_) text += ", its Level Collection button showing";
            if (taskList_) text += ", the task list open";
            if (!starMark_) text += ", the daily star to do";
            if (!levelOneMark_) text += ", level 1 locked";
            break;
        case Screen::PlayScreen: text = level + ": its Play button"; break;
        case Screen::Level: {
            const int total = static_cast<int>(takenInScript_.size());
            text = level + ": " + std::to_string(total - takenCount_) + " of " + std::to_string(total) + " tiles left";
            if (undo_ != UndoState::None) text += ", stuck until Undo";
            break;
        }
        case Screen::Win:
            text = "You Win! (" + level + ")";
            text += ResultButtonShowing() ? ", its Back button" : ", the fanfare";
            break;
        case Screen::Loss:
            text = "Nice Try! (" + level + ")";
            text += ResultButtonShowing() ? ", its Retry button" : ", Retry to come";
            break;
        case Screen::BackArrowPage: text = "A side page with the back arrow"; break;
    }
    if (!dialogs_.empty()) text += ", the " + std::string(DialogName(dialogs_.front().kind)) + " dialog over it";
    return text;
}

std::string Game::Click(int x, int y, std::int64_t timeMs) {
    AdvanceTo(timeMs);
    if (Busy()) {
        queued_.push_back({x, y, now_});
        return "waiting";
    }
    Handle(x, y, now_);
    return log_.back().verdict;
}

void Game::Handle(int x, int y, std::int64_t sentMs) {
    const bool mayLag = scenario_.lagAfterWinMs > 0 || scenario_.lagMidScriptMs > 0 || armedLagMs_ > 0;
    // The picture a busy spell keeps showing: the page before the click that starts it.
    std::optional<Frame> before;
    if (mayLag) before = CurrentFrame();
    const int wonBefore = summary_.levelsWon, takenBefore = summary_.tilesClicked;
    LogEntry entry;
    entry.timeMs = now_;
    entry.sentMs = sentMs;
    if (now_ - sentMs >= 500) ++summary_.lateClicks;
    entry.x = x;
    entry.y = y;
    entry.screen = Describe();
    if (!dialogs_.empty()) entry.dialog = std::string(DialogKey(dialogs_.front().kind));
    entry.verdict = "stray";
    ++summary_.clicks;
    for (const Spot& spot : Spots()) {
        if (spot.rect.Contains(x, y)) {
            entry.verdict = Press(spot, x, y);
            break;
        }
    }
    if (entry.Stray()) ++summary_.strayClicks;
    log_.push_back(std::move(entry));
    if (!mayLag) return;
    if (const std::int64_t ms = LagAfter(wonBefore, takenBefore); ms > 0) {
        busyUntil_ = now_ + ms;
        frozen_ = std::move(before);
    }
}

std::string Game::Press(const Spot& spot, int x, int y) {
    switch (spot.act) {
        case Act::Dismiss: {
            const DialogKind kind = dialogs_.front().kind;
            dialogs_.pop_front();
            ++summary_.dialogsAnswered;
            // The back arrow is the game's way home from wherever it wandered.
            if (kind == DialogKind::BackArrow) GoToCollection();
            break;
        }
        case Act::HideCollectionButton:
            collectionButton_ = false;
            ++summary_.buttonsPressed;
            break;
        case Act::CloseTaskList:
            taskList_ = false;
            ++summary_.buttonsPressed;
            break;
        case Act::OpenLevel:
            EnterLevel(spot.value, Screen::PlayScreen);
            ++summary_.buttonsPressed;
            break;
        case Act::StartLevel:
            EnterLevel(level_, Screen::Level);
            ++summary_.buttonsPressed;
            break;
        case Act::Tile: TakeTile(spot.value, x, y); break;
        case Act::Undo:
            undo_ = UndoState::None;
            ++summary_.undosAnswered;
            break;
        case Act::LeaveResult:
        case Act::LeavePage:
            GoToCollection();
            ++summary_.buttonsPressed;
            break;
        case Act::Retry:
            EnterLevel(level_, Screen::PlayScreen);
            ++summary_.buttonsPressed;
            break;
    }
    return "hit " + spot.Name();
}

void Game::TakeTile(int index, int x, int y) {
    const auto i = static_cast<std::size_t>(index);
    ++(level_ == 4 ? tileHits4_ : tileHits1_)[i];
    ++summary_.tilesClicked;
    const Point point = layout::TilePoints(level_)[i];
    if (x != point.x || y != point.y) ++summary_.offCentreTiles;
    if (takenInScript_[i]) {
        // The auto clicks every tile once per script, so a tile taken twice means a fresh shuffle
        // began: the script under way was cut short (a Pause), and counting starts over here.
        ++summary_.repeatedTiles;
        std::fill(takenInScript_.begin(), takenInScript_.end(), false);
        takenCount_ = 0;
    }
    takenInScript_[i] = true;
    if (++takenCount_ == static_cast<int>(takenInScript_.size())) CompleteScript();
}

void Game::CompleteScript() {
    const int number = ++summary_.scriptsCompleted;
    std::fill(takenInScript_.begin(), takenInScript_.end(), false);
    takenCount_ = 0;
    // A script that leaves the board stuck or lost does not bring the win closer.
    bool spoiled = false;
    Event key;
    key.when = number;
    const auto [first, last] = std::equal_range(afterScript_.begin(), afterScript_.end(), key,
                                                [](const Event& a, const Event& b) { return a.when < b.when; });
    for (auto it = first; it != last; ++it) {
        if (it->kind == EventKind::Lose || it->kind == EventKind::Undo) spoiled = true;
        Apply(*it);
    }
    if (screen_ == Screen::Level && !spoiled && ++scriptsThisAttempt_ >= scenario_.scriptsToWin) {
        ++summary_.levelsWon;
        ShowResult(Screen::Win);
    }
}

void Game::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::Dialog: ShowDialog(event.dialog, event.alternativeBlue); break;
        case EventKind::Undo:
            if (screen_ == Screen::Level) undo_ = event.undo;
            break;
        case EventKind::Lose:
            if (screen_ == Screen::Level) {
                ++summary_.levelsLost;
                ShowResult(Screen::Loss);
            }
            break;
        case EventKind::BackArrowPage:
            GoToCollection();
            screen_ = Screen::BackArrowPage;
            break;
        case EventKind::CollectionButton: collectionButton_ = event.on; break;
        case EventKind::TaskList: taskList_ = event.on; break;
        case EventKind::StarMark: starMark_ = event.on; break;
        case EventKind::LevelOneMark: levelOneMark_ = event.on; break;
    }
}

void Game::EnterLevel(int level, Screen screen) {
    screen_ = screen;
    level_ = level;
    undo_ = UndoState::None;
    takenInScript_.assign(layout::TilePoints(level).size(), false);
    takenCount_ = 0;
    scriptsThisAttempt_ = 0;
}

void Game::Reload() {
    dialogs_.clear();
    GoToCollection();
}

void Game::ReloadInto(int level) {
    dialogs_.clear();
    EnterLevel(level == 4 ? 4 : 1, Screen::Level);
}

void Game::GoToCollection() {
    screen_ = Screen::LevelCollection;
    level_ = 0;
    undo_ = UndoState::None;
    takenInScript_.clear();
    takenCount_ = 0;
    scriptsThisAttempt_ = 0;
}

void Game::ShowResult(Screen screen) {
    screen_ = screen;
    undo_ = UndoState::None;
    resultSince_ = now_;
}

std::string FormatSummary(const Summary& s) {
    const std::array<std::pair<const char*, int>, 12> rows{{
        {"clicks", s.clicks},
        {"levels won", s.levelsWon},
        {"levels lost", s.levelsLost},
        {"scripts completed", s.scriptsCompleted},
        {"tiles clicked", s.tilesClicked},
        {"repeated tiles", s.repeatedTiles},
        {"off-centre tiles", s.offCentreTiles},
        {"dialogs answered", s.dialogsAnswered},
        {"undos answered", s.undosAnswered},
        {"buttons pressed", s.buttonsPressed},
        {"stray clicks", s.strayClicks},
        {"handled late", s.lateClicks},
    }};
    std::string text;
    for (const auto& [label, value] : rows) {
        std::string line = label;
        line.resize(19, ' ');
        text += line + std::to_string(value) + "\n";
    }
    return text;
}

}  // namespace practice
