#include "platform/win32/back_buffer.h"

#include <algorithm>
#include <limits>

#include "platform/win32/wine.h"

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

std::int32_t BandRows(std::int32_t width) {
    // Under Wine a screen copy of more than about 600 KB takes freshly mapped memory for its
    // pixels at every call and pays for it in page faults: ~10 ms of CPU for the probe area,
    // against ~1 ms for the same pixels copied in bands of 128 KB, which reuse their memory.
    // Bands a millisecond apart may show a screen that changed in between; the next pass copies
    // it again. Windows keeps the single copy.
    constexpr std::int32_t kWineBandBytes = 128 * 1024;
    if (!UnderWine() || width <= 0) return std::numeric_limits<std::int32_t>::max();
    return std::max<std::int32_t>(1, kWineBandBytes / (width * 4));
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
    const std::int32_t rows = std::min(BandRows(clipped.Width()), clipped.Height());
    BOOL copied = TRUE;
    for (std::int32_t top = clipped.top; top < clipped.bottom && copied; top += rows) {
        const std::int32_t height = std::min(rows, clipped.bottom - top);
        copied = BitBlt(memory.get(), clipped.left - area_.left, top - area_.top, clipped.Width(), height, screen.get(),
                        clipped.left, top, SRCCOPY);
    }
    // The pixels are read through bits_, behind GDI's back: let the copy land first.
    GdiFlush();
    return copied != 0;
}

bool BackBuffer::CaptureScreenAreas(std::span<const Rect> areas) {
    if (!bitmap_) return false;
    WindowDc screen = WindowDc::Client(nullptr);
    if (!screen) return false;
    MemoryDc memory(screen.get());
    if (!memory) return false;
    Selection selected(memory.get(), bitmap_.get());
    if (!selected.ok()) return false;
    BOOL copied = TRUE;
    for (const Rect& area : areas) {
        const Rect clipped = Intersect(area, area_);
        if (clipped.Empty()) continue;
        copied = copied && BitBlt(memory.get(), clipped.left - area_.left, clipped.top - area_.top, clipped.Width(),
                                  clipped.Height(), screen.get(), clipped.left, clipped.top, SRCCOPY);
    }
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
