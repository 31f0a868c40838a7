#include "platform/sim/sim_platform.h"

#include "platform/bmp.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <stdexcept>

namespace tdm::sim {

namespace {

class SolidPicture final : public Picture {
public:
    explicit SolidPicture(Color c) : color_(c) {}
    std::int32_t PixelAt(std::int32_t, std::int32_t) const override { return static_cast<std::int32_t>(color_); }

private:
    Color color_;
};

std::int64_t Key(std::int32_t x, std::int32_t y) {
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

// A pump that never lets time move on is a spinning wait: fail loudly instead of hanging.
constexpr std::uint64_t kSpinLimit = 1'000'000;

}  // namespace

SolidContent::SolidContent(Color color) : picture_(std::make_shared<SolidPicture>(color)) {}
std::shared_ptr<const Picture> SolidContent::Snapshot(std::int64_t) { return picture_; }
void SolidContent::SetColor(Color color) { picture_ = std::make_shared<SolidPicture>(color); }

SimPlatform::SimPlatform(Size screen) : screen_(screen), monitors_{Rect{0, 0, screen.width, screen.height}} {
    mainContent_ = std::make_shared<SolidContent>(Rgb(255, 255, 255));
    WindowDesc main;
    main.title = "Tandelmir";
    main.className = "TandelmirMain";
    main.rect = Rect{100, 100, 100 + 120 + mainOuterInsets.width, 100 + 60 + mainOuterInsets.height};
    main.content = mainContent_;
    mainWindow_ = AddWindow(main);
}

void SimPlatform::Attach(Form* form, FormEvents* events) {
    form_ = form;
    events_ = events;
}

// ---------------------------------------------------------------- desktop

WindowHandle SimPlatform::AddWindow(WindowDesc desc) {
    const WindowHandle h = nextHandle_++;
    const bool topLevel = desc.parent == 0;
    SimWindow& w = windows_[h];
    w.handle = h;
    w.desc = std::move(desc);
    if (topLevel) {
        // New windows come to the front, below the topmost ones unless topmost themselves.
        auto pos = zOrder_.begin();
        if (!windows_[h].desc.topmost)
            while (pos != zOrder_.end() && windows_[*pos].desc.topmost) ++pos;
        zOrder_.insert(pos, h);
    }
    return h;
}

SimWindow* SimPlatform::Window(WindowHandle handle) {
    auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : &it->second;
}

Rect SimPlatform::ScreenRectOf(WindowHandle handle) const {
    auto it = windows_.find(handle);
    if (it == windows_.end()) return Rect{};
    const WindowDesc& s = it->second.desc;
    if (s.parent == 0) return s.rect;
    const Rect p = ScreenRectOf(s.parent);
    return Rect{p.left + s.insets.left, p.top + s.insets.top, p.right - s.insets.right, p.bottom - s.insets.bottom};
}

void SimPlatform::MoveWindow(WindowHandle handle, Rect rect) {
    if (SimWindow* w = Window(handle)) w->desc.rect = rect;
}

void SimPlatform::SetMinimized(WindowHandle handle, bool minimized) {
    if (SimWindow* w = Window(handle)) w->minimized = minimized;
}

void SimPlatform::CloseWindow(WindowHandle handle) {
    std::vector<WindowHandle> doomed{handle};
    for (auto& [h, w] : windows_)
        if (w.desc.parent == handle) doomed.push_back(h);
    for (WindowHandle h : doomed) windows_.erase(h);
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), handle), zOrder_.end());
}

void SimPlatform::BringToFront(WindowHandle handle) {
    auto it = std::find(zOrder_.begin(), zOrder_.end(), handle);
    if (it == zOrder_.end()) return;
    zOrder_.erase(it);
    auto pos = zOrder_.begin();
    if (!windows_[handle].desc.topmost)
        while (pos != zOrder_.end() && windows_[*pos].desc.topmost) ++pos;
    zOrder_.insert(pos, handle);
}

void SimPlatform::SetScreenSize(Size size) { SetMonitors({Rect{0, 0, size.width, size.height}}); }

void SimPlatform::SetMonitors(std::vector<Rect> monitors) {
    if (monitors.empty()) return;
    monitors_ = std::move(monitors);
    screen_ = Size{monitors_[0].Width(), monitors_[0].Height()};
    cursor_ = PointerPlace(cursor_);  // a monitor that went away takes the pointer onto one left
}

void SimPlatform::ChangeDisplays(std::vector<Rect> monitors) {
    SetMonitors(std::move(monitors));
    At(now_, [this] {
        if (events_) events_->OnDisplayChange();
    });
}

void SimPlatform::SetHung(WindowHandle handle, bool hung) {
    SimWindow* w = Window(handle);
    if (!w) return;
    if (hung && !Hung(*w)) Freeze(*w);
    w->hung = hung;
    if (!hung) WakeWindows();
}

void SimPlatform::Stall(WindowHandle handle, std::int64_t ms) {
    SimWindow* w = Window(handle);
    if (!w) return;
    if (!Hung(*w)) Freeze(*w);
    w->stalledUntil = std::max(w->stalledUntil, now_ + ms);
}

bool SimPlatform::IsHung(WindowHandle handle) {
    const SimWindow* w = Window(TopLevelOf(handle));
    return w && Hung(*w);
}

// A window that stops answering stops painting: the screen keeps what it showed.
void SimPlatform::Freeze(SimWindow& w) {
    w.frozen.clear();
    for (auto& [h, child] : windows_)
        if (child.desc.parent == w.handle && child.desc.content) w.frozen[h] = child.desc.content->Snapshot(now_);
    if (w.desc.content) w.frozen[w.handle] = w.desc.content->Snapshot(now_);
}

void SimPlatform::WakeWindows() {
    for (auto& [h, w] : windows_) {
        if (w.desc.parent != 0 || Hung(w) || (w.frozen.empty() && w.queued.empty())) continue;
        w.frozen.clear();
        auto queued = std::move(w.queued);
        w.queued.clear();
        for (const auto& q : queued)
            if (SimWindow* target = Window(q.target); target && target->desc.content)
                target->desc.content->Click(q.local, now_);
    }
}

bool SimPlatform::OnMonitor(Point p) const {
    for (const Rect& r : monitors_)
        if (r.Contains(p)) return true;
    return false;
}

WindowHandle SimPlatform::TopLevelOf(WindowHandle handle) const {
    auto it = windows_.find(handle);
    while (it != windows_.end() && it->second.desc.parent != 0) it = windows_.find(it->second.desc.parent);
    return it == windows_.end() ? 0 : it->first;
}

void SimPlatform::PaintDesktop(std::int32_t x, std::int32_t y, Color color) { desktopPaint_[Key(x, y)] = color; }

std::vector<SimPlatform::Layer> SimPlatform::ComposeLayers() {
    std::vector<Layer> layers;
    for (WindowHandle top : zOrder_) {
        const SimWindow& w = windows_[top];
        if (!w.visible || w.minimized) continue;
        const Rect outer = ScreenRectOf(top);
        // Children lie over their parent: front first.
        for (auto& [h, child] : windows_) {
            if (child.desc.parent != top || !child.visible || !child.desc.content) continue;
            const Rect r = Intersect(ScreenRectOf(h), outer);
            if (r.Empty()) continue;
            auto frozen = w.frozen.find(h);
            layers.push_back(Layer{r, Point{ScreenRectOf(h).left, ScreenRectOf(h).top},
                                   Hung(w) && frozen != w.frozen.end() ? frozen->second
                                                                       : child.desc.content->Snapshot(now_)});
        }
        if (w.desc.content) {
            auto frozen = w.frozen.find(top);
            layers.push_back(Layer{outer, Point{outer.left, outer.top},
                                   Hung(w) && frozen != w.frozen.end() ? frozen->second
                                                                       : w.desc.content->Snapshot(now_)});
        }
    }
    return layers;
}

std::int32_t SimPlatform::ScreenPixel(std::int32_t x, std::int32_t y) {
    if (!OnMonitor(Point{x, y})) {
        Rect bounds = monitors_[0];
        for (const Rect& r : monitors_)
            bounds = Rect{std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                          std::max(bounds.bottom, r.bottom)};
        return bounds.Contains(Point{x, y}) ? 0 : -1;
    }
    for (const Layer& l : ComposeLayers())
        if (l.rect.Contains(Point{x, y})) return l.picture->PixelAt(x - l.origin.x, y - l.origin.y);
    auto it = desktopPaint_.find(Key(x, y));
    return static_cast<std::int32_t>(it == desktopPaint_.end() ? desktopColor_ : it->second);
}

WindowHandle SimPlatform::DeepestAt(Point p) const {
    for (WindowHandle top : zOrder_) {
        const SimWindow& w = windows_.at(top);
        if (!w.visible || w.minimized || !ScreenRectOf(top).Contains(p)) continue;
        for (const auto& [h, child] : windows_)
            if (child.desc.parent == top && child.visible && ScreenRectOf(h).Contains(p)) return h;
        return top;
    }
    return kDesktop;
}

// ---------------------------------------------------------------- window manager

WindowHandle SimPlatform::FindTopLevelWindow(std::string_view title) {
    for (WindowHandle h : zOrder_)
        if (windows_[h].desc.title == title) return h;
    return 0;
}

WindowHandle SimPlatform::FindChildWindow(WindowHandle parent, std::string_view className) {
    for (auto& [h, w] : windows_)
        if (w.desc.parent == parent && w.desc.className == className) return h;
    return 0;
}

bool SimPlatform::IsMinimized(WindowHandle window) {
    const SimWindow* w = Window(window);
    return w && w->minimized;
}

Rect SimPlatform::WindowRect(WindowHandle window) { return ScreenRectOf(window); }

void SimPlatform::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
    ++resizeRequests;
    SimWindow* w = Window(window);
    if (!w || w->desc.parent != 0 || Hung(*w)) return;
    width = std::max(width, w->desc.minimumSize.width);
    height = std::max(height, w->desc.minimumSize.height);
    w->desc.rect.right = w->desc.rect.left + width;
    w->desc.rect.bottom = w->desc.rect.top + height;
    w->visible = true;
    w->desc.topmost = false;
}

WindowHandle SimPlatform::WindowAtPoint(Point screenPoint) { return DeepestAt(screenPoint); }

std::int32_t SimPlatform::WindowDpi(WindowHandle window) {
    // The monitor that holds most of the window, as the system picks it.
    const Rect r = ScreenRectOf(window);
    std::int64_t best = -1;
    std::int32_t found = 96;
    for (std::size_t i = 0; i < monitors_.size(); ++i) {
        const Rect on = Intersect(r, monitors_[i]);
        const std::int64_t area = on.Empty() ? 0 : static_cast<std::int64_t>(on.Width()) * on.Height();
        if (area > best) {
            best = area;
            found = i < monitorDpi.size() ? monitorDpi[i] : 96;
        }
    }
    return found;
}

bool SimPlatform::WindowResponds(WindowHandle window) {
    ++answersAsked;
    const WindowHandle top = TopLevelOf(window);
    const SimWindow* w = Window(top);
    if (!w) return false;
    if (!Hung(*w)) return true;
    // The caller waits, and its clock runs on: until the window wakes or the bound passes.
    const bool wakes = !w->hung && w->stalledUntil - now_ <= answerBoundMs;
    AdvanceTo(wakes ? w->stalledUntil : now_ + answerBoundMs);
    return wakes;
}

// ---------------------------------------------------------------- main window

Size SimPlatform::MainWindowOuterSize() {
    const Rect r = ScreenRectOf(mainWindow_);
    return Size{r.Width(), r.Height()};
}

Size SimPlatform::MainWindowClientSize() {
    const Size outer = MainWindowOuterSize();
    return Size{outer.width - mainOuterInsets.width, outer.height - mainOuterInsets.height};
}

void SimPlatform::PlaceMainWindow(const Rect& outer) { MoveWindow(mainWindow_, outer); }

void SimPlatform::MakeMainWindowTopmost() {
    windows_[mainWindow_].desc.topmost = true;
    BringToFront(mainWindow_);
}

std::int32_t SimPlatform::WrappedTextHeight(std::string_view text, std::int32_t width) {
    // About 5 pixels a character and 13 a line in the label's 8.25 pt font.
    const std::int32_t perLine = std::max<std::int32_t>(1, width / 5);
    const auto lines = static_cast<std::int32_t>((text.size() + static_cast<std::size_t>(perLine) - 1) /
                                                 static_cast<std::size_t>(perLine));
    return std::max<std::int32_t>(1, lines) * 13;
}

void SimPlatform::ShowMainWindow(bool visible) { windows_[mainWindow_].visible = visible; }

// Mirrors the form model the way the Win32 view does: theme colour, client height, timers.
void SimPlatform::SyncForm() {
    if (!form_) return;
    mainContent_->SetColor(form_->back);
    SimWindow& main = windows_[mainWindow_];
    main.desc.rect.bottom = main.desc.rect.top + ScaleToDpi(form_->clientHeight) + mainOuterInsets.height;
    for (std::size_t i = 0; i < kFormTimers.size(); ++i) {
        const FormTimer& t = form_->TimerFor(kFormTimers[i]);
        // Enabling a timer starts its interval afresh.
        if (t.enabled && !timers_[i].wasEnabled) timers_[i].due = now_ + t.intervalMs;
        timers_[i].wasEnabled = t.enabled;
    }
}

// ---------------------------------------------------------------- screen

void SimPlatform::SetBackBufferArea(const Rect& area) {
    backArea_ = area;
    captured_ = Rect{};
    freshAreas_.clear();
    capturedLayers_.clear();
    capturedDesktop_.clear();
}

bool SimPlatform::CaptureToBackBuffer(const Rect& area) {
    if (onCapture) onCapture();
    if (captureFails) {
        ++failedCaptures;
        return false;  // the buffer keeps the last picture
    }
    ++captures;
    // The picture is frozen now; pixels are worked out only when they are read.
    captured_ = Intersect(area, backArea_);
    capturedLayers_ = ComposeLayers();
    capturedDesktop_ = desktopPaint_;
    capturedMonitors_ = monitors_;
    freshAreas_.clear();
    return true;
}

bool SimPlatform::CapturePassAreas(std::span<const Rect> areas) {
    if (onCapture) onCapture();
    if (captureFails) {
        ++failedCaptures;
        return false;  // the buffer keeps the last picture
    }
    ++captures;
    captured_ = Rect{};
    freshAreas_.clear();
    CopyAreas(areas);
    return true;
}

bool SimPlatform::CaptureAreasToBackBuffer(std::span<const Rect> areas) {
    if (captureFails) {
        ++failedCaptures;
        return false;
    }
    ++areaCaptures;
    CopyAreas(areas);
    return true;
}

void SimPlatform::CopyAreas(std::span<const Rect> areas) {
    // Like a whole capture, the screen is frozen now and its pixels worked out only when read:
    // a pass copies a few dozen small rectangles, and most of their pixels are never read.
    auto frozen = std::make_shared<FrozenScreen>();
    frozen->layers = ComposeLayers();
    frozen->monitors = monitors_;
    for (const Rect& area : areas) {
        const Rect r = Intersect(area, backArea_);
        if (r.Empty()) continue;
        for (const auto& [key, color] : desktopPaint_)
            if (r.Contains(Point{static_cast<std::int32_t>(key >> 32), static_cast<std::int32_t>(key & 0xffffffff)}))
                frozen->desktop.emplace(key, color);
        // An older copy wholly under the new one can no longer be read.
        std::erase_if(freshAreas_, [&r](const FreshArea& old) { return Intersect(old.rect, r) == old.rect; });
        freshAreas_.push_back(FreshArea{r, frozen});
    }
}

std::int32_t SimPlatform::BackBufferPixel(std::int32_t x, std::int32_t y) {
    const Point p{x, y};
    if (!backArea_.Contains(p)) return -1;
    for (auto fresh = freshAreas_.rbegin(); fresh != freshAreas_.rend(); ++fresh) {
        if (!fresh->rect.Contains(p)) continue;
        const FrozenScreen& f = *fresh->frozen;
        bool onMonitor = false;
        for (const Rect& r : f.monitors) onMonitor = onMonitor || r.Contains(p);
        if (!onMonitor) return 0;  // between monitors a screen copy gives black
        for (const Layer& l : f.layers)
            if (l.rect.Contains(p)) return l.picture->PixelAt(x - l.origin.x, y - l.origin.y);
        auto paint = f.desktop.find(Key(x, y));
        return static_cast<std::int32_t>(paint == f.desktop.end() ? desktopColor_ : paint->second);
    }
    if (!captured_.Contains(p)) return 0;  // never copied: the fresh bitmap's black
    bool onMonitor = false;
    for (const Rect& r : capturedMonitors_) onMonitor = onMonitor || r.Contains(p);
    if (!onMonitor) return 0;  // between monitors a screen copy gives black
    for (const Layer& l : capturedLayers_)
        if (l.rect.Contains(p)) return l.picture->PixelAt(x - l.origin.x, y - l.origin.y);
    auto it = capturedDesktop_.find(Key(x, y));
    return static_cast<std::int32_t>(it == capturedDesktop_.end() ? desktopColor_ : it->second);
}

std::optional<std::vector<std::uint8_t>> SimPlatform::ScreenBitmap() {
    if (captureFails) return std::nullopt;
    const std::int32_t w = screen_.width, h = screen_.height;
    const std::vector<Layer> layers = ComposeLayers();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * 3 * static_cast<std::size_t>(h));
    std::size_t at = 0;
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            std::int32_t c = static_cast<std::int32_t>(desktopColor_);
            for (const Layer& l : layers)
                if (l.rect.Contains(Point{x, y})) {
                    c = l.picture->PixelAt(x - l.origin.x, y - l.origin.y);
                    break;
                }
            rows[at++] = static_cast<std::uint8_t>(c >> 16);
            rows[at++] = static_cast<std::uint8_t>(c >> 8);
            rows[at++] = static_cast<std::uint8_t>(c);
        }
    }
    return BmpFile(screen_, rows.data(), static_cast<std::size_t>(w) * 3);
}

std::optional<std::vector<std::uint8_t>> SimPlatform::PngFile(Size size, std::span<const std::int32_t> pixels) {
    if (pngFails || size.width <= 0 || size.height <= 0 ||
        pixels.size() != static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height))
        return std::nullopt;
    pngs.push_back(Png{size, std::vector<std::int32_t>(pixels.begin(), pixels.end())});
    const std::string text = "SIMPNG " + std::to_string(pngs.size() - 1) + " " + std::to_string(size.width) + "x" +
                             std::to_string(size.height);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

const SimPlatform::Png* SimPlatform::PngOf(const std::vector<std::uint8_t>& bytes) const {
    const std::string text(bytes.begin(), bytes.end());
    if (text.rfind("SIMPNG ", 0) != 0) return nullptr;
    const std::size_t index = std::stoul(text.substr(7));
    return index < pngs.size() ? &pngs[index] : nullptr;
}

// ---------------------------------------------------------------- mouse

Point SimPlatform::PointerPlace(Point p) const {
    if (cursorClip) {
        p.x = std::clamp(p.x, cursorClip->left, cursorClip->right - 1);
        p.y = std::clamp(p.y, cursorClip->top, cursorClip->bottom - 1);
    }
    // As on Windows, the cursor cannot leave the monitors: a point on none puts it at the
    // nearest monitor's edge.
    if (OnMonitor(p) || monitors_.empty()) return p;
    Point best = p;
    std::int64_t bestDistance = -1;
    for (const Rect& r : monitors_) {
        const Point q{std::clamp(p.x, r.left, r.right - 1), std::clamp(p.y, r.top, r.bottom - 1)};
        const std::int64_t dx = q.x - p.x, dy = q.y - p.y;
        if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
            best = q;
            bestDistance = dx * dx + dy * dy;
        }
    }
    return best;
}

void SimPlatform::SetCursorPos(Point p) {
    if (locked_) return;
    cursor_ = PointerPlace(p);
    cursorMoves.push_back(cursor_);
    if (afterCursorSet) afterCursorSet(p);
}

void SimPlatform::MoveMouseByHand(Point p) {
    if (locked_) return;
    // The mouse reports what the hand did; the pointer goes only where a clip lets it.
    handInput_.any = true;
    handInput_.dx += p.x - cursor_.x;
    handInput_.dy += p.y - cursor_.y;
    cursor_ = PointerPlace(p);
    handMoves.push_back(cursor_);
}

void SimPlatform::LeftClick(Point at) {
    if (beforeClick) beforeClick();
    if (locked_) {
        ++clicksWhileLocked;
        return;
    }
    // The press goes to the point given, wherever a hand has put the pointer meanwhile.
    cursor_ = PointerPlace(at);
    const WindowHandle target = DeepestAt(cursor_);
    const bool stopped = form_ && form_->Stopped();
    SimWindow* top = Window(TopLevelOf(target));
    const bool late = top && Hung(*top);
    clicks.push_back(ClickRecord{now_, cursor_, target, stopped, late});
    if (SimWindow* w = Window(target); w && w->desc.content) {
        const Rect r = ScreenRectOf(target);
        const Point local{cursor_.x - r.left, cursor_.y - r.top};
        if (late) {
            top->queued.push_back(SimWindow::QueuedClick{target, local});
        } else {
            w->desc.content->Click(local, now_);
        }
    }
}

// ---------------------------------------------------------------- time and messages

LocalTime SimPlatform::LocalNow() {
    using namespace std::chrono;
    const sys_days day0 = year_month_day{year{localStart.year}, month{static_cast<unsigned>(localStart.month)},
                                         std::chrono::day{static_cast<unsigned>(localStart.day)}};
    const std::int64_t startSeconds = localStart.hour * 3600 + localStart.minute * 60 + localStart.second;
    const std::int64_t total = startSeconds + now_ / 1000;
    const year_month_day ymd{day0 + days{total / 86400}};
    const std::int64_t s = total % 86400;
    return LocalTime{static_cast<int>(ymd.year()),
                     static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day())),
                     static_cast<int>(s / 3600),
                     static_cast<int>(s / 60 % 60),
                     static_cast<int>(s % 60)};
}

std::int32_t SimPlatform::TickCount() {
    const std::int64_t step = std::max<std::int32_t>(tickStepMs, 1);
    return static_cast<std::int32_t>(tickBase_ + static_cast<std::uint32_t>(now_ - now_ % step));
}

void SimPlatform::RaiseTimerResolution() {
    if (timerPeriodsHeld != 0) ++timerPairingFaults;
    ++timerPeriodsHeld;
}

void SimPlatform::RestoreTimerResolution() {
    if (timerPeriodsHeld == 0) {
        ++timerPairingFaults;
        return;
    }
    --timerPeriodsHeld;
}

void SimPlatform::At(std::int64_t timeMs, std::function<void()> action) {
    events_queue_.emplace(timeMs, std::move(action));
}

void SimPlatform::PostMenu(MenuCommand command) {
    At(now_, [this, command] {
        if (events_) events_->OnMenu(command);
    });
}

void SimPlatform::EndSession() {
    At(now_, [this] {
        if (events_) events_->OnEndSession();
    });
}

void SimPlatform::DragMainWindow(bool started) {
    At(now_, [this, started] {
        if (events_) events_->OnMoveSize(started);
    });
}

std::int64_t SimPlatform::NextEventTime() {
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    if (!events_queue_.empty()) next = events_queue_.begin()->first;
    for (std::size_t i = 0; i < kFormTimers.size(); ++i)
        if (timers_[i].wasEnabled) next = std::min(next, timers_[i].due);
    return next;
}

void SimPlatform::AdvanceTo(std::int64_t t) {
    if (t <= now_) return;
    // A stalled window that wakes on the way plays its queued clicks at the moment it woke.
    for (auto& [h, w] : windows_)
        if (w.desc.parent == 0 && !w.hung && w.stalledUntil > now_ && w.stalledUntil <= t && !w.queued.empty()) {
            now_ = w.stalledUntil;
            WakeWindows();
        }
    now_ = t;
    WakeWindows();
    pumpsWithoutTime_ = 0;
    sleepsWithoutTime_ = 0;
    if (onTimeAdvance) onTimeAdvance(now_);
}

void SimPlatform::ProcessMessages() {
    ++pumps;
    if (++pumpsWithoutTime_ > kSpinLimit) throw std::runtime_error("spinning: messages pumped without time passing");
    SyncForm();
    // Scripted events first, in time order, then the timers that are due. A handler may pump
    // again (nested inside its waits); each event is taken off the queue before it runs.
    while (!events_queue_.empty() && events_queue_.begin()->first <= now_) {
        auto action = std::move(events_queue_.begin()->second);
        events_queue_.erase(events_queue_.begin());
        action();
        SyncForm();
    }
    for (std::size_t i = 0; i < kFormTimers.size(); ++i) {
        if (!form_ || !events_) break;
        SyncForm();
        if (!timers_[i].wasEnabled || timers_[i].due > now_) continue;
        timers_[i].due = now_ + form_->TimerFor(kFormTimers[i]).intervalMs;
        events_->OnTimer(kFormTimers[i]);
        SyncForm();
    }
}

bool SimPlatform::SleepUntilMessageOr(std::int32_t ms) {
    SyncForm();
    if (++sleepsWithoutTime_ > kSpinLimit) throw std::runtime_error("spinning: sleeps without time passing");
    const std::int64_t next = NextEventTime();
    if (next <= now_) return true;
    std::int64_t end = now_ + std::max<std::int32_t>(ms, 0);
    if (sleepEnds && ms > 0) end = std::max(sleepEnds(now_, ms), now_ + 1);
    AdvanceTo(std::min(next, end));
    return NextEventTime() <= now_;
}

void SimPlatform::EndProgram() {
    ended_ = true;
    throw ProgramEnded{};
}

void SimPlatform::ShowMessageBox(const std::string& text, const std::string& title, MessageIcon icon) {
    messageBoxes.push_back(Box{text, title, icon});
}

void SimPlatform::RunUntil(std::int64_t timeMs) {
    if (ended_) return;
    try {
        while (now_ < timeMs) {
            ProcessMessages();
            SyncForm();
            const std::int64_t next = NextEventTime();
            if (next > now_) AdvanceTo(std::min(next, timeMs));
        }
        ProcessMessages();
    } catch (const ProgramEnded&) {
        ended_ = true;
    }
}

}  // namespace tdm::sim
