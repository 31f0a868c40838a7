#include "engine/tile_tables.h"

#include "base/random.h"

namespace tdm {

// Rows as the board lays them out.
// clang-format off
const std::array<Point, 26> kLevel1Tiles{{
    {287, 162}, {328, 162}, {367, 162}, {447, 162}, {487, 162}, {527, 162},
    {316, 214}, {359, 214}, {477, 214}, {519, 214},
    {300, 261}, {338, 261}, {496, 261}, {539, 261},
    {318, 312}, {358, 312}, {477, 312}, {516, 312},
    {339, 360}, {377, 360}, {417, 360}, {458, 360}, {498, 360},
    {378, 408}, {418, 408}, {459, 408},
}};
// clang-format on

namespace {
// Entries 1 to 32: the four outer columns, row by row.
constexpr std::array<int, 4> kOuterColumns{158, 198, 638, 678};
constexpr std::array<int, 8> kOuterRows{114, 163, 214, 263, 310, 359, 407, 456};

std::array<Point, 60> MakeLevel4() {
    std::array<Point, 60> t{};
    std::size_t k = 0;
    for (int y : kOuterRows)
        for (int x : kOuterColumns) t[k++] = Point{x, y};
    // clang-format off
    const std::array<Point, 28> inner{{
        {508, 114}, {548, 114}, {378, 163}, {438, 163}, {498, 163}, {538, 163},
        {398, 212}, {438, 212}, {478, 212},
        {338, 261}, {378, 261}, {418, 261}, {458, 261}, {498, 261},
        {298, 285}, {398, 310}, {438, 310}, {478, 310},
        {278, 333}, {276, 383}, {298, 432}, {336, 456},
        {378, 358}, {438, 358}, {498, 358}, {538, 358},
        {518, 407}, {558, 407},
    }};
    // clang-format on
    for (const Point& p : inner) t[k++] = p;
    return t;
}
}  // namespace

const std::array<Point, 60> kLevel4Tiles = MakeLevel4();

void ShuffleTiles(std::span<Point> table, RandomSource& random) {
    if (table.empty()) return;
    for (std::size_t i = table.size() - 1; i >= 2; --i) {
        double r = random.Next();
        auto j = static_cast<std::size_t>(static_cast<double>(i) * r) + 1;
        if (j > i) j = i;  // r < 1 keeps j <= i; guard against a bad source all the same
        table[0] = table[j];
        table[j] = table[i];
        table[i] = table[0];
    }
}

}  // namespace tdm
