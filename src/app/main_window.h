// The main window: its state (base/window_state.h) and the dispatch of the form's events into
// the subsystems, which sit below it.
#pragma once

#include <optional>

#include "base/window_state.h"
#include "platform/form.h"
#include "tracking/snoozy.h"

namespace tdm {

class MainWindow : public WindowState, public FormEvents {
public:
    MainWindow(Platform& platform, RandomSource& random);

    // FormEvents
    void OnLoad() override;
    void OnActivate() override;
    void OnMenu(MenuCommand command) override;
    void OnTimer(TimerId timer) override;
    void OnScrollChange(std::int32_t value) override;
    void OnMenuOpen() override;
    void OnUnload() override;
    void OnDisplayChange() override;
    void OnEndSession() override;
    void OnMoveSize(bool started) override;

    // The break schedule: written by tracking/snoozy.cpp (SnoozyTick on the play timer,
    // ClearSnoozy at a Start).
    SnoozySchedule Snoozy;
    bool Activated = false;
    // The window check's (app/window_check.cpp): where the auto itself last put its window
    // (top-left); while the window is still there, the user has not moved it.
    std::optional<Point> PlacedAt;
    // The user is dragging the window (between the start and the end of a move or size).
    bool MovingWindow = false;
};

}  // namespace tdm
