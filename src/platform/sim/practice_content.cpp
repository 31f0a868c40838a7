#include "platform/sim/practice_content.h"

namespace tdm::sim {

namespace {
class FramePicture final : public Picture {
public:
    explicit FramePicture(practice::Frame frame) : frame_(std::move(frame)) {}
    std::int32_t PixelAt(std::int32_t x, std::int32_t y) const override {
        return static_cast<std::int32_t>(frame_.PixelAt(x, y));
    }

private:
    practice::Frame frame_;
};
}  // namespace

PracticeContent::PracticeContent(practice::Scenario scenario, std::int64_t startMs)
    : game(std::move(scenario), startMs) {}

std::shared_ptr<const Picture> PracticeContent::Snapshot(std::int64_t nowMs) {
    game.AdvanceTo(nowMs);
    return std::make_shared<FramePicture>(game.CurrentFrame());
}

void PracticeContent::Click(Point local, std::int64_t nowMs) {
    game.AdvanceTo(nowMs);
    game.Click(local.x, local.y, nowMs);
}

}  // namespace tdm::sim
