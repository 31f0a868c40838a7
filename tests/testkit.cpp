#include "testkit.h"

#include "app/run_control.h"

namespace tdm::test {

Rig::Rig(Size screen, bool startUp) : sim(screen) {
    sim.Attach(&m.form, &m);
    if (startUp) {
        m.OnLoad();
        m.OnActivate();
    }
}

Browser AddBrowser(sim::SimPlatform& sim, const std::string& title, Point pageOrigin, Size pageSize,
                   std::shared_ptr<sim::Content> content) {
    Browser b;
    sim::WindowDesc outer;
    outer.title = title;
    outer.className = "Chrome_WidgetWin_1";
    outer.rect = Rect{pageOrigin.x - kBrowserFrame.left, pageOrigin.y - kBrowserFrame.top,
                      pageOrigin.x + pageSize.width + kBrowserFrame.right,
                      pageOrigin.y + pageSize.height + kBrowserFrame.bottom};
    outer.content = std::make_shared<sim::SolidContent>(Rgb(60, 60, 60));
    b.window = sim.AddWindow(outer);
    sim::WindowDesc page;
    page.className = "Chrome_RenderWidgetHostHWND";
    page.parent = b.window;
    page.insets = kBrowserFrame;
    page.content = std::move(content);
    b.page = sim.AddWindow(page);
    return b;
}

}  // namespace tdm::test

namespace tdm::test {

namespace {
std::int64_t CanvasKey(std::int32_t x, std::int32_t y) {
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

class CanvasPicture final : public sim::Picture {
public:
    explicit CanvasPicture(std::shared_ptr<const std::unordered_map<std::int64_t, Color>> p) : pixels_(std::move(p)) {}
    std::int32_t PixelAt(std::int32_t x, std::int32_t y) const override {
        auto it = pixels_->find(CanvasKey(x, y));
        return static_cast<std::int32_t>(it == pixels_->end() ? kNeutral : it->second);
    }

private:
    std::shared_ptr<const std::unordered_map<std::int64_t, Color>> pixels_;
};
}  // namespace

void CanvasContent::Paint(std::int32_t x, std::int32_t y, Color c) {
    // Copy on write: pictures already taken keep what they showed.
    pixels_ = std::make_shared<std::unordered_map<std::int64_t, Color>>(*pixels_);
    (*pixels_)[CanvasKey(x, y)] = c;
}

void CanvasContent::Clear() { pixels_ = std::make_shared<std::unordered_map<std::int64_t, Color>>(); }

std::shared_ptr<const sim::Picture> CanvasContent::Snapshot(std::int64_t) {
    return std::make_shared<CanvasPicture>(pixels_);
}

}  // namespace tdm::test

namespace tdm::test {

ReadyTick::ReadyTick(std::shared_ptr<sim::Content> content, std::uint8_t speed, bool levelFour) {
    page = AddBrowser(sim, "game", Point{100, 150}, Size{848, 600}, std::move(content));
    m.settings.Settings(910) = speed;
    m.settings.Settings(75) = levelFour ? 1 : 0;
    ClickStart(m);
    m.run.InPlayTick = true;
    m.track.PageArea = page.page;
    m.track.GameBrowser = page.window;
    m.track.GameOriginX = 100;
    m.track.GameOriginY = 150;
    // A painted page shows nothing of the clicks it takes: known for one (in this page window),
    // no click waits for it.
    m.script.LevelPage = page.page;
    m.script.Evidence.quietPage = m.script.Evidence.quietForGood = true;
}

}  // namespace tdm::test
