// Deadline arithmetic on the wrapping 32-bit tick counter: no overflow, no trouble at the wrap
// past 2^31 and 2^32.
#pragma once

#include <cstdint>

namespace tdm {

inline std::int32_t TickAdd(std::int32_t tick, std::int32_t ms) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tick) + static_cast<std::uint32_t>(ms));
}

inline std::int32_t TickDiff(std::int32_t later, std::int32_t earlier) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

}  // namespace tdm
