#include <gtest/gtest.h>

#include "platform/bmp.h"

namespace tdm {
namespace {

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(Bmp, HeadersPaddingAndBottomRowFirst) {
    // 3 x 2 pixels from rows with 2 bytes of slack each: 9 bytes of pixels a row, padded to 12.
    const std::uint8_t rows[] = {
        1,  2,  3,  4,  5,  6,  7,  8,  9,  0xEE, 0xEE,  // top row: B G R of three pixels
        11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE, 0xEE,  // bottom row
    };
    const std::vector<std::uint8_t> bmp = BmpFile(Size{3, 2}, rows, 11);
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Le32(bmp, 2), 78u) << "file size";
    EXPECT_EQ(Le32(bmp, 10), 54u) << "pixels' offset";
    EXPECT_EQ(Le32(bmp, 14), 40u) << "info header size";
    EXPECT_EQ(Le32(bmp, 18), 3u);
    EXPECT_EQ(Le32(bmp, 22), 2u) << "positive height: bottom-up";
    EXPECT_EQ(bmp[26] | bmp[27] << 8, 1);
    EXPECT_EQ(bmp[28] | bmp[29] << 8, 24);
    EXPECT_EQ(Le32(bmp, 30), 0u) << "no compression";
    EXPECT_EQ(Le32(bmp, 34), 24u);
    const std::vector<std::uint8_t> pixels(bmp.begin() + 54, bmp.end());
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0,  //
                                                 1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0}));
    EXPECT_TRUE(BmpFile(Size{0, 5}, rows, 11).empty());
}

}  // namespace
}  // namespace tdm
