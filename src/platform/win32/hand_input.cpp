#include "platform/win32/hand_input.h"

namespace tdm::win32 {

bool HandInput::Register(HWND window) {
    RAWINPUTDEVICE mouse{};
    mouse.usUsagePage = 0x01;  // generic desktop
    mouse.usUsage = 0x02;      // mouse
    mouse.dwFlags = RIDEV_INPUTSINK;
    mouse.hwndTarget = window;
    registered_ = RegisterRawInputDevices(&mouse, 1, sizeof(mouse)) != FALSE;
    return registered_;
}

void HandInput::OnRawInput(HRAWINPUT input) {
    RAWINPUT raw{};
    UINT size = sizeof(raw);
    if (GetRawInputData(input, RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1)) return;
    if (raw.header.dwType != RIM_TYPEMOUSE) return;
    seen_ = true;
    if (raw.header.hDevice == nullptr) {
        ++injected_;
        return;
    }
    ++fromDevices_;
    const RAWMOUSE& mouse = raw.data.mouse;
    constexpr USHORT kDown = RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_RIGHT_BUTTON_DOWN | RI_MOUSE_MIDDLE_BUTTON_DOWN |
                             RI_MOUSE_BUTTON_4_DOWN | RI_MOUSE_BUTTON_5_DOWN;
    if (mouse.usButtonFlags & kDown) moves_.pressed = true;
    if (mouse.usFlags & MOUSE_MOVE_ABSOLUTE) {
        // A pen, a touch screen or a remote desktop: where it is, on 0..65535 of the screen.
        const bool virtualDesk = (mouse.usFlags & MOUSE_VIRTUAL_DESKTOP) != 0;
        const int left = virtualDesk ? GetSystemMetrics(SM_XVIRTUALSCREEN) : 0;
        const int top = virtualDesk ? GetSystemMetrics(SM_YVIRTUALSCREEN) : 0;
        const int width = GetSystemMetrics(virtualDesk ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
        const int height = GetSystemMetrics(virtualDesk ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
        const POINT at{left + MulDiv(mouse.lLastX, width, 65535), top + MulDiv(mouse.lLastY, height, 65535)};
        if (lastAbsolute_) {
            moves_.dx += at.x - lastAbsolute_->x;
            moves_.dy += at.y - lastAbsolute_->y;
        } else {
            moves_.pressed = true;
        }
        lastAbsolute_ = at;
    } else {
        moves_.dx += mouse.lLastX;
        moves_.dy += mouse.lLastY;
    }
    moves_.any = true;
}

Platform::HandMoves HandInput::Take() {
    Platform::HandMoves moves = moves_;
    moves.readable = registered_ && seen_;
    moves_ = {};
    return moves;
}

}  // namespace tdm::win32
