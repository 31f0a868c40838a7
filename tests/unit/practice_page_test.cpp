// The practice page as the auto reads it, against the engine's own tables: on every screen and
// dialog the page can show, every probe of every dialog detector and of the level navigation
// reads on the drawn page as it reads on a plain grey page with only the probe patches, and a
// pass gives the same answer to both.
#include <gtest/gtest.h>

#include <memory>

#include "engine/detectors.h"
#include "engine/navigation.h"
#include "engine/play_tick.h"
#include "page_states.h"
#include "testkit.h"

namespace tdm {
namespace {

// The page as it was drawn before it had decorations: the frame's patches on grey.
Color PlainAt(const practice::Frame& frame, std::int32_t x, std::int32_t y) {
    const auto& patches = frame.Patches();
    for (auto it = patches.rbegin(); it != patches.rend(); ++it)
        if (practice::PatchRect(*it).Contains(x, y)) return it->color;
    return test::kNeutral;
}

std::shared_ptr<test::CanvasContent> Plain(const practice::Frame& frame) {
    auto canvas = std::make_shared<test::CanvasContent>();
    for (const practice::Patch& patch : frame.Patches()) {
        const practice::Rect r = practice::PatchRect(patch);
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) canvas->Paint(x, y, patch.color);
    }
    return canvas;
}

// One frame of the practice page, held still.
class DrawnPage final : public sim::Content {
public:
    explicit DrawnPage(practice::Frame frame) : picture_(std::make_shared<Picture>(std::move(frame))) {}
    std::shared_ptr<const sim::Picture> Snapshot(std::int64_t) override { return picture_; }

private:
    struct Picture final : sim::Picture {
        explicit Picture(practice::Frame f) : frame(std::move(f)) {}
        std::int32_t PixelAt(std::int32_t x, std::int32_t y) const override {
            return static_cast<std::int32_t>(frame.PixelAt(x, y));
        }
        practice::Frame frame;
    };
    std::shared_ptr<const Picture> picture_;
};

struct EngineProbe {
    const char* owner;
    Probe probe;
    std::int16_t tolerance;
};

std::vector<EngineProbe> EngineProbes() {
    std::vector<EngineProbe> probes;
    for (const Detector& d : DialogDetectors())
        for (std::int32_t k = 0; k < d.probeCount; ++k)
            probes.push_back({d.statusText, d.probes[static_cast<std::size_t>(k)], d.tolerance});
    for (const Probe& p : kNavProbes) probes.push_back({"level navigation", p, kNavTolerance});
    return probes;
}

bool Matches(Color c, const EngineProbe& p) {
    const auto colour = static_cast<std::int32_t>(c);
    return ColorNear(colour, static_cast<std::int32_t>(p.probe.color), p.tolerance) ||
           (p.probe.hasAlternative && ColorNear(colour, static_cast<std::int32_t>(p.probe.alternative), p.tolerance));
}

TEST(PracticePage, EveryEngineProbeReadsAsOnThePlainPage) {
    const std::vector<EngineProbe> probes = EngineProbes();
    ASSERT_EQ(probes.size(), 14u * 2 + 2 + 12);
    int matched = 0;
    for (const practice::test::PageState& state : practice::test::EveryPageState()) {
        const practice::Frame frame = state.game.CurrentFrame();
        ASSERT_NE(frame.Decorations(), nullptr);
        for (const EngineProbe& p : probes) {
            const Color drawn = frame.PixelAt(p.probe.dx, p.probe.dy);
            const Color plain = PlainAt(frame, p.probe.dx, p.probe.dy);
            // A patch reads its exact colour; elsewhere the drawing matches no more than grey does.
            if (plain != test::kNeutral) {
                EXPECT_EQ(drawn, plain) << state.label << ": " << p.owner << " at " << p.probe.dx << "," << p.probe.dy;
            }
            EXPECT_EQ(Matches(drawn, p), Matches(plain, p))
                << state.label << ": " << p.owner << " at " << p.probe.dx << "," << p.probe.dy << " reads " << std::hex
                << drawn;
            matched += Matches(drawn, p);
        }
    }
    EXPECT_GT(matched, 1000) << "the states show the probes";
}

// What one pass answers: its status text and its clicks, on the page at (100, 150).
struct Answer {
    std::string status;
    std::vector<Point> clicks;
};

Answer Pass(std::shared_ptr<sim::Content> page, bool levelFour, double r) {
    test::ReadyTick tick(std::move(page), 100, levelFour);
    tick.random.Push(0.5);  // pace
    tick.random.Push(r);    // a button's x
    tick.random.Push(r);    // ... and y
    PlayTick(tick.m);
    Answer answer{tick.Status(), {}};
    for (const auto& click : tick.sim.clicks) answer.clicks.push_back(click.point);
    return answer;
}

TEST(PracticePage, APassAnswersTheDrawnPageAsThePlainOne) {
    int clicked = 0;
    for (const practice::test::PageState& state : practice::test::EveryPageState()) {
        const practice::Frame frame = state.game.CurrentFrame();
        const bool levelFour = state.game.CurrentLevel() == 4;
        const double r = 0.37;
        const Answer drawn = Pass(std::make_shared<DrawnPage>(frame), levelFour, r);
        const Answer plain = Pass(Plain(frame), levelFour, r);
        EXPECT_EQ(drawn.status, plain.status) << state.label;
        EXPECT_EQ(drawn.clicks, plain.clicks) << state.label;
        clicked += !drawn.clicks.empty();
    }
    EXPECT_GT(clicked, 500) << "most states call for a click";
}

}  // namespace
}  // namespace tdm
