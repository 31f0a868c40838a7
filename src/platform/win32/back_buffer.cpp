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

void BackBuffer::Resize(Size size) {
    void* bits = nullptr;
    bitmap_ = MakeDibSection(size, 32, &bits);
    bits_ = static_cast<const std::uint32_t*>(bits);
    size_ = bitmap_ ? size : Size{};
}

void BackBuffer::CaptureScreen(const Rect& area) {
    if (!bitmap_) return;
    const Rect clipped = Intersect(area, Rect{0, 0, size_.width, size_.height});
    if (clipped.Empty()) return;
    WindowDc screen = WindowDc::Client(nullptr);
    if (!screen) return;
    MemoryDc memory(screen.get());
    if (!memory) return;
    Selection selected(memory.get(), bitmap_.get());
    if (!selected.ok()) return;
    BitBlt(memory.get(), clipped.left, clipped.top, clipped.Width(), clipped.Height(), screen.get(), clipped.left,
           clipped.top, SRCCOPY);
    // The pixels are read through bits_, behind GDI's back: let the copy land first.
    GdiFlush();
}

std::int32_t BackBuffer::Pixel(std::int32_t x, std::int32_t y) const {
    if (!bits_ || x < 0 || y < 0 || x >= size_.width || y >= size_.height) return -1;
    const std::uint32_t bgra = bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width) +
                                     static_cast<std::size_t>(x)];
    const std::uint32_t blue = bgra & 0xFFu;
    const std::uint32_t green = (bgra >> 8) & 0xFFu;
    const std::uint32_t red = (bgra >> 16) & 0xFFu;
    return static_cast<std::int32_t>(red | (green << 8) | (blue << 16));
}

}  // namespace tdm::win32
