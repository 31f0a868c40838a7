// The tile points of the two replayed levels. Entry 0 holds no tile: it is the swap slot of
// the shuffle. The shuffle reorders a table in place, so one script's order is the next
// script's starting order.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/platform.h"

namespace tdm {

class RandomSource;

template <std::size_t N>
using TileTable = std::array<Point, N + 1>;

// The points in the order the tables are filled at start-up, offsets from the game origin.
extern const std::array<Point, 26> kLevel1Tiles;
extern const std::array<Point, 60> kLevel4Tiles;

template <std::size_t N>
void FillTileTable(std::array<Point, N + 1>& table, const std::array<Point, N>& points) {
    table[0] = Point{};
    for (std::size_t i = 0; i < N; ++i) table[i + 1] = points[i];
}

// Fisher-Yates from the top over entries 1 to n of a table (a tile table, or the rest of a
// script behind a swap slot): j = Int(i * r) + 1, exchanged by way of entry 0.
void ShuffleTiles(std::span<Point> table, RandomSource& random);

}  // namespace tdm
