// The real main window: a Win32 window that mirrors the form model. The core writes only the
// model; Sync() carries what changed since the last call into the window, its menu bar,
// labels, scroll bar and timers. User actions and timer ticks go back through FormEvents.
//
// Lengths: the model holds the window's look as designed at 96 DPI (client 128 x 32, label
// boxes, the scroll bar); the view scales each one to the DPI of the window's monitor as it
// applies it, fonts included, and WrappedTextHeight answers in the model's 96-DPI units. So
// the model never holds a pixel length of one monitor, and a move to another monitor only
// re-applies it.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/form.h"
#include "platform/platform.h"
#include "platform/win32/scoped_win.h"

namespace tdm::win32 {

class MainView {
public:
    MainView(HINSTANCE instance, Form& form, FormEvents& events);
    ~MainView();
    MainView(const MainView&) = delete;
    MainView& operator=(const MainView&) = delete;

    // Makes the window, hidden, with a client area of the model's size.
    bool Create();
    HWND hwnd() const { return hwnd_; }

    // Carries every model change since the last call into the window. Cheap when nothing changed.
    void Sync();

    // Height, in 96-DPI units, that lblTalk's word-wrapped `text` needs at `width` (96-DPI units).
    std::int32_t WrappedTextHeight(std::string_view text, std::int32_t width);
    // The DPI of the window's monitor (96 at 100 %).
    UINT Dpi() const { return dpi_; }
    // Where the window's WM_INPUT goes (the person's mouse, read in the background).
    void SetRawInputSink(std::function<void(HRAWINPUT)> sink) { rawInputSink_ = std::move(sink); }

private:
    std::function<void(HRAWINPUT)> rawInputSink_;
    struct MenuNode {
        MenuItem* item = nullptr;
        UINT id = 0;
        std::optional<MenuCommand> command;
        MenuHandle popup;  // for nodes with children; kept while the node is hidden
        std::vector<MenuNode> children;
        MenuItem applied;
    };

    // How a label takes its box: the status line spans the client area, its text centred; the
    // editor's caption one line sized to its text from its design place; the explanation its
    // design width, as tall as its wrapped text.
    enum class LabelLayout { CentredLine, Line, Wrapped };

    struct LabelView {
        Label* model = nullptr;
        int id = 0;
        LabelLayout layout = LabelLayout::Wrapped;
        HWND hwnd = nullptr;
        HFONT font = nullptr;
        Label applied;
        std::int32_t appliedClientWidth = -1;
        RECT appliedBox{0, 0, 0, 0};
        int lineHeight = 0;
        // Text widths measured so far: each measure is a trip to the server.
        std::unordered_map<std::wstring, int> widths;
        GdiObject<HBRUSH> brush;
    };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    int TextWidth(LabelView& label, const std::string& caption);
    void BuildMenuTree();
    void CreateMenus();
    static MENUITEMINFOW ItemInfo(const MenuNode& node, std::wstring& caption);
    bool SyncMenu(HMENU parent, std::vector<MenuNode>& children);
    const MenuNode* FindCommand(UINT id, std::vector<const MenuNode*>& path) const;
    static const MenuNode* FindIn(const std::vector<MenuNode>& nodes, UINT id, std::vector<const MenuNode*>& path);

    void SyncWindow();
    void SyncLabel(LabelView& label, bool force);
    void SyncScrollBar(bool force);
    void SyncTimers();
    void FitClientArea();
    // A 96-DPI length of the window's look in pixels of its monitor.
    int Scaled(int length) const;
    // Fonts at the window's DPI, handed to the labels; measured texts are measured anew.
    void MakeFonts();
    // The monitor's DPI changed (a move to another monitor, a new scaling): the window takes
    // the size Windows suggests, then everything is laid out again at the new DPI.
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    void OnScroll(WPARAM wParam);
    template <typename Handler>
    void Deliver(Handler&& handler);

    HINSTANCE instance_;
    Form& form_;
    FormEvents& events_;
    HWND hwnd_ = nullptr;
    MenuHandle bar_;
    std::vector<MenuNode> menus_;

    GdiObject<HFONT> infoFont_;
    GdiObject<HFONT> optionFont_;
    GdiObject<HFONT> talkFont_;
    std::array<LabelView, 3> labels_{};
    HWND scroll_ = nullptr;
    ScrollBar appliedScroll_{};
    bool dragging_ = false;

    GdiObject<HBRUSH> backBrush_;
    Color appliedBack_ = 0;
    std::string appliedCaption_;
    bool appliedVisible_ = true;
    Size appliedClient_{};
    std::array<FormTimer, kFormTimers.size()> appliedTimers_{};
    bool syncing_ = false;
    UINT dpi_ = 96;
};

}  // namespace tdm::win32
