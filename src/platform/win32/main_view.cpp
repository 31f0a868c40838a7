#include "platform/win32/main_view.h"

#include <algorithm>
#include <utility>

#include "platform/bench_marks.h"
#include "platform/win32/control_ids.h"

namespace tdm::win32 {

namespace {

// WS_CLIPCHILDREN: erasing the window must not wipe the labels drawn over it.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// A small caption and no taskbar button: the window is a tool beside the game.
constexpr DWORD kWindowExStyle = WS_EX_TOOLWINDOW;
constexpr UINT kFirstCommandId = 1000;
constexpr UINT kFirstPopupId = 2000;

UINT_PTR TimerNumber(TimerId id) {
    switch (id) {
        case TimerId::Timer1: return 1;
        case TimerId::Timer2: return 2;
        case TimerId::Timer3: return 3;
        case TimerId::Timer4: break;
    }
    return 4;
}

COLORREF ToColorRef(Color color) { return static_cast<COLORREF>(color & 0x00FFFFFFu); }

bool SameMenuLook(const MenuItem& a, const MenuItem& b) {
    return a.caption == b.caption && a.enabled == b.enabled && a.checked == b.checked;
}

// Pixel heights: the window's layout is in pixels, so its fonts are too; the caller scales them
// with the window's DPI like every other length.
HFONT MakeFont(int pixelHeight, int weight, const wchar_t* face) {
    return CreateFontW(-pixelHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

}  // namespace

MainView::MainView(HINSTANCE instance, Form& form, FormEvents& events)
    : instance_(instance), form_(form), events_(events) {}

MainView::~MainView() = default;

bool MainView::Create() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &MainView::WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = kMainWindowClass;
    if (!RegisterClassExW(&windowClass)) return false;

    RECT outer{0, 0, form_.clientWidth, form_.clientHeight};
    AdjustWindowRectEx(&outer, kWindowStyle, TRUE, kWindowExStyle);
    hwnd_ = CreateWindowExW(kWindowExStyle, kMainWindowClass, Widen(form_.caption).c_str(), kWindowStyle, 0, 0,
                            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance_, this);
    if (!hwnd_) return false;
    appliedCaption_ = form_.caption;
    if (const UINT dpi = GetDpiForWindow(hwnd_)) dpi_ = dpi;

    struct Desc {
        Label* model;
        int id;
        DWORD style;
        LabelLayout layout;
    };
    const std::array<Desc, 3> descs{{
        {&form_.lblInfo, kLblInfoId, SS_CENTER | SS_NOPREFIX, LabelLayout::CentredLine},
        {&form_.lblOption, kLblOptionId, SS_LEFTNOWORDWRAP | SS_NOPREFIX, LabelLayout::Line},
        {&form_.lblTalk, kLblTalkId, SS_LEFT | SS_NOPREFIX, LabelLayout::Wrapped},
    }};
    for (std::size_t i = 0; i < descs.size(); ++i) {
        LabelView& label = labels_[i];
        label.model = descs[i].model;
        label.id = descs[i].id;
        label.layout = descs[i].layout;
        label.hwnd = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | descs[i].style, 0, 0, 0, 0, hwnd_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(label.id)), instance_, nullptr);
    }
    MakeFonts();
    for (LabelView& label : labels_) SyncLabel(label, true);
    scroll_ = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, hwnd_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kScrBarId)), instance_, nullptr);
    SyncScrollBar(true);

    backBrush_.reset(CreateSolidBrush(ToColorRef(form_.back)));
    appliedBack_ = form_.back;

    BuildMenuTree();
    bar_ = MenuHandle(CreateMenu());
    CreateMenus();
    SyncMenu(bar_.get(), menus_);
    SetMenu(hwnd_, bar_.get());
    appliedClient_ = Size{form_.clientWidth, form_.clientHeight};
    FitClientArea();
    SyncTimers();
    return true;
}

int MainView::Scaled(int length) const { return MulDiv(length, static_cast<int>(dpi_), 96); }

void MainView::MakeFonts() {
    // The new fonts go to the labels before the old ones are deleted.
    GdiObject<HFONT> info(MakeFont(Scaled(13), FW_NORMAL, L"Microsoft Sans Serif"));
    GdiObject<HFONT> option(MakeFont(Scaled(12), FW_BOLD, L"Arial"));
    GdiObject<HFONT> talk(MakeFont(Scaled(11), FW_NORMAL, L"Microsoft Sans Serif"));
    const std::array<HFONT, 3> fonts{info.get(), option.get(), talk.get()};
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        LabelView& label = labels_[i];
        label.font = fonts[i];
        label.widths.clear();
        label.lineHeight = 0;
        if (label.hwnd) SendMessageW(label.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(label.font), FALSE);
    }
    infoFont_ = std::move(info);
    optionFont_ = std::move(option);
    talkFont_ = std::move(talk);
}

void MainView::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi ? dpi : 96;
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    MakeFonts();
    for (LabelView& label : labels_) {
        SyncLabel(label, true);
        InvalidateRect(label.hwnd, nullptr, TRUE);
    }
    SyncScrollBar(true);
    // The suggestion scales the whole window; the menu bar and frame need not scale alike.
    FitClientArea();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// ---- menus ----

void MainView::BuildMenuTree() {
    UINT popupId = kFirstPopupId;
    auto leaf = [](MenuItem& item, MenuCommand command) {
        MenuNode node;
        node.item = &item;
        node.command = command;
        node.id = kFirstCommandId + static_cast<UINT>(command);
        return node;
    };
    auto popup = [&popupId](MenuItem& item, std::vector<MenuNode> children) {
        MenuNode node;
        node.item = &item;
        node.id = popupId++;
        node.children = std::move(children);
        return node;
    };
    // Nodes own their menus, so they are moved into place, never copied.
    auto nodes = [](auto&&... each) {
        std::vector<MenuNode> list;
        (list.push_back(std::move(each)), ...);
        return list;
    };
    Form& f = form_;
    menus_.clear();
    menus_.push_back(popup(
        f.mnuOptions,
        nodes(popup(f.mnuGame, nodes(popup(f.mnuLevelTree, nodes(leaf(f.mnuLevel[0], MenuCommand::Level0),
                                                                 leaf(f.mnuLevel[1], MenuCommand::Level1))),
                                     leaf(f.mnuSpeed, MenuCommand::Speed))),
              popup(f.mnuSnoozy,
                    nodes(leaf(f.mnuFrequency, MenuCommand::Frequency), leaf(f.mnuDuration, MenuCommand::Duration))),
              leaf(f.mnuMousePause, MenuCommand::MousePause), leaf(f.mnuPicture, MenuCommand::Picture), leaf(f.mnuAbout, MenuCommand::About),
              leaf(f.mnuQuit, MenuCommand::Quit))));
    menus_.push_back(leaf(f.mnuStart, MenuCommand::Start));
    menus_.push_back(leaf(f.mnuSave, MenuCommand::Save));
}

void MainView::CreateMenus() {
    // Every item starts out of its menu; the first SyncMenu inserts the visible ones in order.
    auto prepare = [](auto& self, std::vector<MenuNode>& nodes) -> void {
        for (MenuNode& node : nodes) {
            node.applied = MenuItem{};
            node.applied.visible = false;
            if (!node.children.empty()) {
                node.popup = MenuHandle(CreatePopupMenu());
                self(self, node.children);
            }
        }
    };
    prepare(prepare, menus_);
}

MENUITEMINFOW MainView::ItemInfo(const MenuNode& node, std::wstring& caption) {
    caption = Widen(node.item->caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_STATE | MIIM_ID | (node.popup ? MIIM_SUBMENU : 0u);
    info.wID = node.id;
    info.hSubMenu = node.popup.get();
    info.fState = (node.item->enabled ? MFS_ENABLED : MFS_DISABLED) | (node.item->checked ? MFS_CHECKED : 0u);
    info.dwTypeData = caption.data();
    return info;
}

// Win32 menus have no hidden items: a hidden item is taken out of its menu and put back at
// the place its visible elder siblings give it. Returns whether this menu's items changed.
bool MainView::SyncMenu(HMENU parent, std::vector<MenuNode>& children) {
    bool changed = false;
    UINT position = 0;
    for (MenuNode& node : children) {
        const MenuItem& model = *node.item;
        std::wstring caption;
        if (model.visible != node.applied.visible) {
            if (model.visible) {
                MENUITEMINFOW info = ItemInfo(node, caption);
                InsertMenuItemW(parent, position, TRUE, &info);
            } else {
                // RemoveMenu keeps the submenu alive for when the item comes back.
                RemoveMenu(parent, position, MF_BYPOSITION);
            }
            changed = true;
        } else if (model.visible && !SameMenuLook(model, node.applied)) {
            MENUITEMINFOW info = ItemInfo(node, caption);
            info.fMask = MIIM_STRING | MIIM_STATE;
            SetMenuItemInfoW(parent, position, TRUE, &info);
            changed = true;
        }
        node.applied = model;
        if (model.visible) ++position;
        if (node.popup) SyncMenu(node.popup.get(), node.children);
    }
    return changed;
}

const MainView::MenuNode* MainView::FindIn(const std::vector<MenuNode>& nodes, UINT id,
                                           std::vector<const MenuNode*>& path) {
    for (const MenuNode& node : nodes) {
        path.push_back(&node);
        if (node.id == id) return &node;
        if (const MenuNode* found = FindIn(node.children, id, path)) return found;
        path.pop_back();
    }
    return nullptr;
}

const MainView::MenuNode* MainView::FindCommand(UINT id, std::vector<const MenuNode*>& path) const {
    const MenuNode* node = FindIn(menus_, id, path);
    return node && node->command ? node : nullptr;
}

// ---- syncing ----

void MainView::Sync() {
    if (!hwnd_ || syncing_) return;
    syncing_ = true;
    SyncWindow();
    for (LabelView& label : labels_) SyncLabel(label, false);
    SyncScrollBar(false);
    if (SyncMenu(bar_.get(), menus_)) {
        DrawMenuBar(hwnd_);
        // A menu bar that wraps differently changes the client area; keep the model's size.
        FitClientArea();
    }
    SyncTimers();
    syncing_ = false;
}

void MainView::SyncWindow() {
    if (form_.caption != appliedCaption_) {
        SetWindowTextW(hwnd_, Widen(form_.caption).c_str());
        appliedCaption_ = form_.caption;
    }
    if (form_.back != appliedBack_) {
        backBrush_.reset(CreateSolidBrush(ToColorRef(form_.back)));
        appliedBack_ = form_.back;
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    const Size client{form_.clientWidth, form_.clientHeight};
    if (client != appliedClient_) {
        appliedClient_ = client;
        FitClientArea();
    }
    if (form_.visible != appliedVisible_) {
        appliedVisible_ = form_.visible;
        ShowWindow(hwnd_, form_.visible ? SW_SHOW : SW_HIDE);
    }
}

void MainView::FitClientArea() {
    if (IsIconic(hwnd_)) return;
    RECT outer{};
    RECT client{};
    if (!GetWindowRect(hwnd_, &outer) || !GetClientRect(hwnd_, &client)) return;
    const int width = (outer.right - outer.left) + Scaled(form_.clientWidth) - (client.right - client.left);
    const int height = (outer.bottom - outer.top) + Scaled(form_.clientHeight) - (client.bottom - client.top);
    if (width == outer.right - outer.left && height == outer.bottom - outer.top) return;
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int MainView::TextWidth(LabelView& label, const std::string& caption) {
    const std::wstring wide = Widen(caption);
    if (wide.empty()) return 0;
    if (auto it = label.widths.find(wide); it != label.widths.end()) return it->second;
    RECT extent{0, 0, 0, 0};
    {
        WindowDc dc = WindowDc::Client(label.hwnd);
        Selection font(dc.get(), label.font);
        DrawTextW(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &extent,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    label.lineHeight = extent.bottom;
    if (label.widths.size() > 512) label.widths.clear();  // bounded: texts come from a small set
    label.widths.emplace(wide, extent.right);
    return extent.right;
}

void MainView::SyncLabel(LabelView& label, bool force) {
    const Label& model = *label.model;
    const Label& applied = label.applied;
    const bool text = force || model.caption != applied.caption;
    const bool colours = force || model.back != applied.back || model.fore != applied.fore;
    // The status line spans the client area and centres its text itself (SS_CENTER): a new text
    // is only a new text, not a measure, a move and a repaint of the window behind it.
    const bool place = force || (text && label.layout != LabelLayout::CentredLine) || model.left != applied.left ||
                       model.top != applied.top ||
                       model.width != applied.width || model.height != applied.height ||
                       (label.layout == LabelLayout::CentredLine && form_.clientWidth != label.appliedClientWidth);
    if (!text && !colours && !place) return;
    // Marked only when there is something to show: every wait syncs, and a mark is a clock read.
    const tdm::bench::Mark mark(tdm::bench::Site::Status);
    if (colours) {
        label.brush.reset(CreateSolidBrush(ToColorRef(model.back)));
        InvalidateRect(label.hwnd, nullptr, TRUE);
    }
    if (place) {
        RECT box{Scaled(model.left), Scaled(model.top), Scaled(model.left) + Scaled(model.width),
                 Scaled(model.top) + Scaled(model.height)};
        const int clientWidth = Scaled(form_.clientWidth);
        if (label.layout == LabelLayout::CentredLine) {
            // The whole client width, the text centred in it: the whole status shows whatever
            // its length.
            box.left = 0;
            box.right = clientWidth;
        } else if (label.layout == LabelLayout::Line) {
            // Sized to the text on one line.
            box.right = box.left + TextWidth(label, model.caption);
            box.bottom = box.top + label.lineHeight;
        } else if (model.height <= 0 && !model.caption.empty()) {
            box.bottom = box.top + Scaled(WrappedTextHeight(model.caption, model.width));
        }
        if (force || !EqualRect(&box, &label.appliedBox)) {
            // Where the label stood before must be repainted by the window: a shorter status
            // text leaves the ends of the longer one behind otherwise.
            const RECT before = label.appliedBox;
            MoveWindow(label.hwnd, box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
            InvalidateRect(hwnd_, &before, TRUE);
            label.appliedBox = box;
        }
    }
    // The text goes in once the label has its new place, so it is drawn there only.
    if (text) SetWindowTextW(label.hwnd, Widen(model.caption).c_str());
    label.applied = model;
    label.appliedClientWidth = form_.clientWidth;
}

void MainView::SyncScrollBar(bool force) {
    const ScrollBar& model = form_.scrBar;
    ScrollBar& applied = appliedScroll_;
    if (force || model.min != applied.min || model.max != applied.max) {
        SetScrollRange(scroll_, SB_CTL, model.min, model.max, FALSE);
    }
    if (force || model.value != applied.value || model.min != applied.min || model.max != applied.max) {
        SetScrollPos(scroll_, SB_CTL, model.value, TRUE);
    }
    if (force || model.enabled != applied.enabled) EnableWindow(scroll_, model.enabled ? TRUE : FALSE);
    if (force || model.left != applied.left || model.top != applied.top || model.width != applied.width ||
        model.height != applied.height) {
        MoveWindow(scroll_, Scaled(model.left), Scaled(model.top), Scaled(model.width), Scaled(model.height), TRUE);
    }
    applied = model;
}

void MainView::SyncTimers() {
    for (std::size_t i = 0; i < kFormTimers.size(); ++i) {
        const FormTimer& model = form_.TimerFor(kFormTimers[i]);
        FormTimer& applied = appliedTimers_[i];
        if (model.enabled == applied.enabled && (!model.enabled || model.intervalMs == applied.intervalMs)) continue;
        // Bound to the window: menus and message boxes run modal loops that dispatch only
        // the timers of windows.
        if (model.enabled) {
            SetTimer(hwnd_, TimerNumber(kFormTimers[i]), static_cast<UINT>(std::max(1, model.intervalMs)), nullptr);
        } else {
            KillTimer(hwnd_, TimerNumber(kFormTimers[i]));
        }
        applied = model;
    }
}

std::int32_t MainView::WrappedTextHeight(std::string_view text, std::int32_t width) {
    WindowDc dc = WindowDc::Client(hwnd_);
    if (!dc) return 0;
    Selection font(dc.get(), talkFont_ ? talkFont_.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    const std::wstring wide = Widen(text);
    RECT box{0, 0, Scaled(width), 0};
    DrawTextW(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    // Rounded up: scaled back, the label is never shorter than its text.
    const int dpi = static_cast<int>(dpi_);
    return ((box.bottom - box.top) * 96 + dpi - 1) / dpi;
}

// ---- events ----

template <typename Handler>
void MainView::Deliver(Handler&& handler) {
    handler();
    // The handler changed the model; show it before anything else runs.
    Sync();
}

void MainView::OnScroll(WPARAM wParam) {
    const ScrollBar& model = form_.scrBar;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(scroll_, SB_CTL, &info);
    int target = model.value;
    switch (LOWORD(wParam)) {
        case SB_LINELEFT: target -= 1; break;
        case SB_LINERIGHT: target += 1; break;
        case SB_PAGELEFT: target -= 10; break;
        case SB_PAGERIGHT: target += 10; break;
        case SB_LEFT: target = model.min; break;
        case SB_RIGHT: target = model.max; break;
        case SB_THUMBTRACK:
            // The thumb follows the drag; the value changes only when it is let go.
            dragging_ = true;
            SetScrollPos(scroll_, SB_CTL, info.nTrackPos, TRUE);
            return;
        case SB_THUMBPOSITION:
            dragging_ = false;
            target = info.nTrackPos;
            break;
        case SB_ENDSCROLL:
            if (!dragging_) return;
            dragging_ = false;
            target = info.nPos;
            break;
        default: return;
    }
    target = std::clamp(target, model.min, model.max);
    SetScrollPos(scroll_, SB_CTL, target, TRUE);
    if (target == model.value) return;
    form_.scrBar.value = target;
    appliedScroll_.value = target;
    Deliver([&] { events_.OnScrollChange(target); });
}

LRESULT CALLBACK MainView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<MainView*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT MainView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            if (HIWORD(wParam) != 0 || lParam != 0) break;
            std::vector<const MenuNode*> path;
            const MenuNode* node = FindCommand(LOWORD(wParam), path);
            if (!node) return 0;
            // Only what a user could reach: every item on the way shown and enabled.
            for (const MenuNode* step : path) {
                if (!step->item->visible || !step->item->enabled) return 0;
            }
            const MenuCommand command = *node->command;
            Deliver([&] { events_.OnMenu(command); });
            return 0;
        }
        case WM_TIMER: {
            for (TimerId id : kFormTimers) {
                // A tick queued before the timer was disabled is not delivered.
                if (TimerNumber(id) == wParam && form_.TimerFor(id).enabled) {
                    Deliver([&] { events_.OnTimer(id); });
                }
            }
            return 0;
        }
        case WM_INITMENUPOPUP: Deliver([&] { events_.OnMenuOpen(); }); return 0;
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lParam) == scroll_) OnScroll(wParam);
            return 0;
        case WM_CTLCOLORSTATIC: {
            const auto control = reinterpret_cast<HWND>(lParam);
            const auto dc = reinterpret_cast<HDC>(wParam);
            for (LabelView& label : labels_) {
                if (label.hwnd == control) {
                    SetTextColor(dc, ToColorRef(label.model->fore));
                    SetBkColor(dc, ToColorRef(label.model->back));
                    return reinterpret_cast<LRESULT>(label.brush.get());
                }
            }
            break;
        }
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(hwnd_, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, backBrush_.get());
            return 1;
        }
        case WM_PAINT: {
            // Validating the update region matters: an unvalidated window starves WM_TIMER.
            PAINTSTRUCT paint{};
            BeginPaint(hwnd_, &paint);
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_INPUT:
            // Read here, outside any handler of the core: the core asks for the sum when it looks.
            if (rawInputSink_) rawInputSink_(reinterpret_cast<HRAWINPUT>(lParam));
            break;  // DefWindowProc frees the input's data
        case WM_DISPLAYCHANGE: Deliver([&] { events_.OnDisplayChange(); }); return 0;
        case WM_ENTERSIZEMOVE: Deliver([&] { events_.OnMoveSize(true); }); return 0;
        case WM_EXITSIZEMOVE: Deliver([&] { events_.OnMoveSize(false); }); return 0;
        // The session may end: nothing here stands in its way. It ends: Quit, as from the menu.
        case WM_QUERYENDSESSION: return TRUE;
        case WM_ENDSESSION:
            if (wParam) Deliver([&] { events_.OnEndSession(); });
            return 0;
        case WM_DPICHANGED: OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
        case WM_CLOSE: Deliver([&] { events_.OnUnload(); }); break;  // DestroyWindow follows
        case WM_DESTROY:
            events_.OnUnload();
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            const HWND window = hwnd_;
            hwnd_ = nullptr;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        default: break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace tdm::win32
