#include "platform/win32/back_buffer.h"

#include <algorithm>

namespace tdm::win32 {

GdiObject<HBITMAP> MakeDibSection(Size size, WORD bitsPerPixel, void** bits) {
    *bits = nullptr;
    if (size.width <= 0 || size.height <= 0) return GdiObject<HBITMAP>{};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.width;
    // Negative height: top-down rows, so row y starts at y * stride.
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    // A DIB section starts zeroed: black.
    return GdiObject<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

void BackBuffer::Resize(const Rect& area) {
    void* bits = nullptr;
    bitmap_ = MakeDibSection(Size{area.Width(), area.Height()}, 32, &bits);
    bits_ = static_cast<const std::uint32_t*>(bits);
    area_ = bitmap_ ? area : Rect{};
}

bool BackBuffer::CaptureScreen(const Rect& area) {
    if (!bitmap_) return false;
    const Rect clipped = Intersect(area, area_);
    if (clipped.Empty()) return true;
    // The screen DC of the whole desktop spans the virtual screen in screen coordinates.
    WindowDc screen = WindowDc::Client(nullptr);
    if (!screen) return false;
    MemoryDc memory(screen.get());
    if (!memory) return false;
    Selection selected(memory.get(), bitmap_.get());
    if (!selected.ok()) return false;
    const BOOL copied = BitBlt(memory.get(), clipped.left - area_.left, clipped.top - area_.top, clipped.Width(),
                               clipped.Height(), screen.get(), clipped.left, clipped.top, SRCCOPY);
    // The pixels are read through bits_, behind GDI's back: let the copy land first.
    GdiFlush();
    return copied != 0;
}

std::int32_t BackBuffer::Pixel(std::int32_t x, std::int32_t y) const {
    if (!bits_ || !area_.Contains(Point{x, y})) return -1;
    const std::size_t row = static_cast<std::size_t>(y - area_.top);
    const std::size_t column = static_cast<std::size_t>(x - area_.left);
    const std::uint32_t bgra = bits_[row * static_cast<std::size_t>(area_.Width()) + column];
    const std::uint32_t blue = bgra & 0xFFu;
    const std::uint32_t green = (bgra >> 8) & 0xFFu;
    const std::uint32_t red = (bgra >> 16) & 0xFFu;
    return static_cast<std::int32_t>(red | (green << 8) | (blue << 16));
}

}  // namespace tdm::win32
