// The practice game as the content of the sim desktop's page-area window.
#pragma once

#include <memory>

#include "platform/sim/sim_platform.h"
#include "practice_game.h"

namespace tdm::sim {

class PracticeContent final : public Content {
public:
    explicit PracticeContent(practice::Scenario scenario = practice::DefaultScenario(), std::int64_t startMs = 0);
    std::shared_ptr<const Picture> Snapshot(std::int64_t nowMs) override;
    void Click(Point local, std::int64_t nowMs) override;

    practice::Game game;
    // The scale the page is drawn at, as a browser on a monitor of some DPI with some zoom does.
    practice::PageScale scale;
};

}  // namespace tdm::sim
