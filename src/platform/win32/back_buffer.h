// The screen-sized back buffer: a 32-bit top-down DIB section whose pixels are read straight
// from memory (GetPixel on a DC costs milliseconds a call under desktop composition).
#pragma once

#include <span>

#include <windows.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/win32/scoped_win.h"

namespace tdm::win32 {

class BackBuffer {
public:
    // Covers `area` of the virtual screen (which may start left of or above the primary).
    void Resize(const Rect& area);
    Rect area() const { return area_; }
    // Copies `area` of the screen into the buffer at the same coordinates, clipped to the
    // buffer. False when the copy failed.
    bool CaptureScreen(const Rect& area);
    // Copies each of a few small areas the same way, with one screen DC for all.
    bool CaptureScreenAreas(std::span<const Rect> areas);
    // 0x00BBGGRR at a screen point, or -1 outside the buffer.
    std::int32_t Pixel(std::int32_t x, std::int32_t y) const;

private:
    GdiObject<HBITMAP> bitmap_;
    const std::uint32_t* bits_ = nullptr;
    Rect area_{};
};

// How many rows of `width` pixels one screen copy takes at most: all of them on Windows, bands
// of 128 KB under Wine.
std::int32_t BandRows(std::int32_t width);

// A top-down DIB section of `size`, initially black; `bits` receives its pixels.
GdiObject<HBITMAP> MakeDibSection(Size size, WORD bitsPerPixel, void** bits);

}  // namespace tdm::win32
