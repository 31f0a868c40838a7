// Every look of the practice page a test needs: each screen in each of its states, with no
// dialog and with each dialog (blue ones in both blues) over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "practice_game.h"

namespace practice::test {

struct PageState {
    std::string label;
    Game game;
};

// Clicks the first `count` tiles of the running level, in an order unlike the table's.
inline void TakeTiles(Game& game, std::size_t count) {
    const auto tiles = layout::TilePoints(game.CurrentLevel());
    for (std::size_t k = 0; k < count && k < tiles.size(); ++k) {
        const Point t = tiles[(k * 7 + 3) % tiles.size()];
        game.Click(t.x, t.y, game.Now());
    }
}

// The screens without dialogs.
inline std::vector<PageState> EveryScreenState() {
    std::vector<PageState> states;
    auto add = [&states](std::string label, const std::string& scenario, std::size_t tiles = 0,
                         std::int64_t at = 0) {
        Game game(ParseScenario(scenario));
        TakeTiles(game, tiles);
        game.AdvanceTo(at);
        states.push_back({std::move(label), std::move(game)});
    };
    for (int mask = 0; mask < 16; ++mask) {
        const auto on = [mask](int bit) { return (mask >> bit) & 1 ? " on\n" : " off\n"; };
        add("level collection, switches " + std::to_string(mask),
            std::string("collection-button") + on(0) + "task-list" + on(1) + "star-mark" + on(2) + "level-one-mark" +
                on(3));
    }
    for (const std::string level : {"1", "4"}) {
        const std::string l = "level " + level + "\n";
        const std::size_t n = layout::TilePoints(level == "1" ? 1 : 4).size();
        add("play screen " + level, "start play-screen\n" + l);
        add("level " + level + ", whole board", "start level\n" + l);
        add("level " + level + ", five tiles taken", "start level\n" + l, 5);
        add("level " + level + ", one tile left", "start level\n" + l, n - 1);
        for (const std::string undo : {"badge", "warning", "both"})
            add("level " + level + ", stuck: " + undo, "start level\n" + l + "undo " + undo + " after-script 1", n);
        add("win " + level + ", fanfare", "start win\n" + l, 0, 0);
        add("win " + level + ", Back button", "start win\n" + l, 0, 1500);
        add("loss " + level + ", before Retry", "start loss\n" + l, 0, 0);
        add("loss " + level + ", Retry button", "start loss\n" + l, 0, 1500);
    }
    add("back arrow page", "start back-arrow-page");
    return states;
}

inline constexpr DialogKind kEveryDialog[] = {
    DialogKind::ContinueGame, DialogKind::Okay458,   DialogKind::Okay483, DialogKind::Okay496,
    DialogKind::Okay478,      DialogKind::Okay490,   DialogKind::Okay464, DialogKind::BackArrow,
    DialogKind::Continue,     DialogKind::Okay,      DialogKind::Play,    DialogKind::KeepTrying,
};

// Each screen state alone, and with each dialog over it.
inline std::vector<PageState> EveryPageState() {
    std::vector<PageState> states;
    for (const PageState& screen : EveryScreenState()) {
        states.push_back(screen);
        for (DialogKind kind : kEveryDialog) {
            for (bool alternative : {false, true}) {
                if (alternative && !layout::LookOf(kind).blue) continue;
                PageState s = screen;
                s.game.ShowDialog(kind, alternative);
                s.label += std::string(", dialog ") + std::string(DialogKey(kind)) + (alternative ? " (other blue)" : "");
                states.push_back(std::move(s));
            }
        }
    }
    return states;
}

}  // namespace practice::test
