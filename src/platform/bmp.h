// The one .bmp writer of both worlds: 24 bits a pixel, rows padded to 4 bytes and stored
// bottom row first, the form every reader of .bmp files knows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace tdm {

// `rows` holds `size.height` rows from the top, each starting `rowStride` bytes after the one
// before and holding blue, green, red for every pixel from the left.
std::vector<std::uint8_t> BmpFile(Size size, const std::uint8_t* rows, std::size_t rowStride);

}  // namespace tdm
