#include "platform/bmp.h"

#include <cstring>

namespace tdm {

namespace {
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFFu);
    Put16(b, at + 2, v >> 16);
}
}  // namespace

std::vector<std::uint8_t> BmpFile(Size size, const std::uint8_t* rows, std::size_t rowStride) {
    if (size.width <= 0 || size.height <= 0) return {};
    const auto width = static_cast<std::size_t>(size.width);
    const auto height = static_cast<std::size_t>(size.height);
    const std::size_t stride = (width * 3 + 3) & ~std::size_t{3};
    const std::size_t pixels = stride * height;
    constexpr std::size_t kHeaders = 14 + 40;
    std::vector<std::uint8_t> bmp(kHeaders + pixels, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put32(bmp, 2, static_cast<std::uint32_t>(kHeaders + pixels));
    Put32(bmp, 10, kHeaders);
    Put32(bmp, 14, 40);
    Put32(bmp, 18, static_cast<std::uint32_t>(width));
    Put32(bmp, 22, static_cast<std::uint32_t>(height));  // positive: bottom-up
    Put16(bmp, 26, 1);                                   // planes
    Put16(bmp, 28, 24);                                  // bits a pixel
    Put32(bmp, 34, static_cast<std::uint32_t>(pixels));
    Put32(bmp, 38, 3780);  // 96 dpi
    Put32(bmp, 42, 3780);
    for (std::size_t y = 0; y < height; ++y)
        std::memcpy(bmp.data() + kHeaders + (height - 1 - y) * stride, rows + y * rowStride, width * 3);
    return bmp;
}

}  // namespace tdm
