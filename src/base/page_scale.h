// Where a point of the game's page lies on the screen. The browser draws the page at its scale:
// the DPI of the monitor that holds it / 96, times the browser's zoom. The scale is held as the
// page's own DPI (96 at 100 %, 144 at 150 %), so that every point is exact integer arithmetic.
// This is the one place that turns page coordinates into screen pixels and back.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tdm {

inline constexpr std::int32_t kNaturalDpi = 96;

// The page's width and height in its own pixels.
inline constexpr std::int32_t kGameWidth = 848;
inline constexpr std::int32_t kGameHeight = 600;

// A page pixel covers [x * s, (x + 1) * s) on the screen; it is read and clicked at the screen
// pixel under its centre, which maps back to the same page pixel at every scale of 1 or more.
constexpr std::int32_t PageToScreen(std::int32_t pageCoordinate, std::int32_t pageDpi) {
    const std::int64_t twice = (2 * static_cast<std::int64_t>(pageCoordinate) + 1) * pageDpi;
    const std::int64_t den = 2 * kNaturalDpi;
    return static_cast<std::int32_t>(twice >= 0 ? twice / den : -((-twice + den - 1) / den));
}

// The page pixel under a screen pixel (from the page's corner).
constexpr std::int32_t ScreenToPage(std::int32_t screenOffset, std::int32_t pageDpi) {
    const std::int64_t twice = (2 * static_cast<std::int64_t>(screenOffset) + 1) * kNaturalDpi;
    const std::int64_t den = 2 * static_cast<std::int64_t>(pageDpi);
    return static_cast<std::int32_t>(twice >= 0 ? twice / den : -((-twice + den - 1) / den));
}

// A length of the page (its width, a margin) in screen pixels, rounded.
constexpr std::int32_t PageLength(std::int32_t length, std::int32_t pageDpi) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(length) * pageDpi + kNaturalDpi / 2) / kNaturalDpi);
}

// The page's size on the screen.
constexpr Size PageSize(std::int32_t pageDpi) {
    return Size{PageLength(kGameWidth, pageDpi), PageLength(kGameHeight, pageDpi)};
}

// A rectangle of page pixels (right and bottom exclusive) on the screen, from the page's corner:
// from the centre of its first pixel to the centre of its last, so every point of it is inside.
constexpr Rect PageRectToScreen(const Rect& r, std::int32_t pageDpi) {
    return Rect{PageToScreen(r.left, pageDpi), PageToScreen(r.top, pageDpi), PageToScreen(r.right - 1, pageDpi) + 1,
                PageToScreen(r.bottom - 1, pageDpi) + 1};
}

// "100 %", "150 %": the scale as a user reads it.
constexpr std::int32_t ScalePercent(std::int32_t pageDpi) {
    return (pageDpi * 100 + kNaturalDpi / 2) / kNaturalDpi;
}

}  // namespace tdm
