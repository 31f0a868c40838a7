#include "base/clock_text.h"

#include <cmath>

namespace tdm {

std::int32_t OptionSeconds(std::int16_t value) {
    // Single precision on purpose: the scale is defined by this float loop, and steps 38 and
    // 50 land just below the next whole second.
    float factor = 1.0f;
    float sum = 0.0f;
    for (std::int16_t i = 1; i <= value; ++i) {
        factor = factor * 1.0535f;
        sum = sum + factor;
    }
    auto result = static_cast<std::int32_t>(std::floor(sum));
    if (result == 3592) result = 3599;  // the top step reads 59:59
    return result;
}

namespace {
// The last two digits of "0" and the number: a leading zero below 10.
std::string TwoDigits(int v) {
    const char digits[3] = {static_cast<char>('0' + (v / 10) % 10), static_cast<char>('0' + v % 10), '\0'};
    return digits;
}
}  // namespace

std::string FormatClock(std::int32_t seconds) {
    const std::int32_t h = seconds / 3600;  // wider than the clock needs: no overflow after years
    const auto mins = static_cast<std::int16_t>((seconds % 3600) / 60);
    const auto sec = static_cast<std::int16_t>(seconds % 60);
    if (h < 1) return std::to_string(mins) + ":" + TwoDigits(sec);
    return std::to_string(h) + ":" + TwoDigits(mins) + ":" + TwoDigits(sec);
}

std::string FormatOptionTime(std::int32_t value) {
    return FormatClock(OptionSeconds(static_cast<std::int16_t>(value)));
}

}  // namespace tdm
