// The person's own mouse input, told from the input programs send: raw input with
// RIDEV_INPUTSINK reaches the window in the background, and its device handle is 0 exactly for
// input a program injected (SendInput, mouse_event). SetCursorPos and the system's own moves of
// the pointer (a clip, a display change) make no raw input at all.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/platform.h"

namespace tdm::win32 {

class HandInput {
public:
    // Asks for the mouse's raw input at `window`, in the background too. False when refused.
    bool Register(HWND window);
    // A WM_INPUT's data.
    void OnRawInput(HRAWINPUT input);
    // The person's input since the last call. Readable once registered and once any raw input
    // (the auto's own clicks included) has come: a system that never delivers it is judged by
    // the pointer.
    Platform::HandMoves Take();
    // Counts for the measurements: raw inputs seen from devices and injected.
    long long FromDevices() const { return fromDevices_; }
    long long Injected() const { return injected_; }

private:
    bool registered_ = false;
    bool seen_ = false;
    Platform::HandMoves moves_;
    std::optional<POINT> lastAbsolute_;
    long long fromDevices_ = 0;
    long long injected_ = 0;
};

}  // namespace tdm::win32
