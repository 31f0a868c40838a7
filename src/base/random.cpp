#include "base/random.h"

#include <bit>

namespace tdm {

void MersenneRandom::Seed(float seed) {
    // The seed is the clock's seconds since midnight; its bits are enough to vary every run.
    std::uint32_t bits = std::bit_cast<std::uint32_t>(seed);
    engine_.seed(0x9E3779B97F4A7C15ULL ^ bits);
}

double MersenneRandom::Next() {
    // 53 random bits: exactly representable, never 1.0.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

double ScriptedRandom::Next() {
    ++draws_;
    if (queue_.empty()) return fallback_.Next();
    double r = queue_.front();
    queue_.pop_front();
    return r;
}

}  // namespace tdm
