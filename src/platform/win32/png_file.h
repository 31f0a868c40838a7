// A picture as the bytes of a .png file, through Windows' own image encoder (WIC).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace tdm::win32 {

// `pixels` holds 0x00BBGGRR, `size.width` a row, rows from the top. Nothing when WIC is missing
// or fails.
std::optional<std::vector<std::uint8_t>> EncodePng(Size size, std::span<const std::int32_t> pixels);

}  // namespace tdm::win32
