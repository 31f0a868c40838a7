#include "testkit.h"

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
    sim::WindowSpec outer;
    outer.title = title;
    outer.className = "Chrome_WidgetWin_1";
    outer.rect = Rect{pageOrigin.x - kBrowserFrame.left, pageOrigin.y - kBrowserFrame.top,
                      pageOrigin.x + pageSize.width + kBrowserFrame.right,
                      pageOrigin.y + pageSize.height + kBrowserFrame.bottom};
    outer.content = std::make_shared<sim::SolidContent>(Rgb(60, 60, 60));
    b.window = sim.AddWindow(outer);
    sim::WindowSpec page;
    page.className = "Chrome_RenderWidgetHostHWND";
    page.parent = b.window;
    page.insets = kBrowserFrame;
    page.content = std::move(content);
    b.page = sim.AddWindow(page);
    return b;
}

}  // namespace tdm::test
