#include "platform/sim/practice_content.h"

namespace tdm::sim {

namespace {
class FramePicture final : public Picture {
public:
    FramePicture(practice::Frame frame, practice::PageScale scale) : frame_(std::move(frame)), scale_(scale) {}
    std::int32_t PixelAt(std::int32_t x, std::int32_t y) const override {
        return static_cast<std::int32_t>(frame_.PixelAt(scale_.ToPage(x), scale_.ToPage(y)));
    }

private:
    practice::Frame frame_;
    practice::PageScale scale_;
};
}  // namespace

PracticeContent::PracticeContent(practice::Scenario scenario, std::int64_t startMs)
    : game(std::move(scenario), startMs) {}

std::shared_ptr<const Picture> PracticeContent::Snapshot(std::int64_t nowMs) {
    game.AdvanceTo(nowMs);
    return std::make_shared<FramePicture>(game.CurrentFrame(), scale);
}

void PracticeContent::Click(Point local, std::int64_t nowMs) {
    game.AdvanceTo(nowMs);
    game.Click(scale.ToPage(local.x), scale.ToPage(local.y), nowMs);
}

}  // namespace tdm::sim
