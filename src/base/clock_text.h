// The option time scale and the clock texts: the Snoozy settings, the break countdown and the
// run clock all show times this way.
#pragma once

#include <cstdint>
#include <string>

namespace tdm {

// Seconds of option step `value` on the geometric scale from 1 s (step 1) to 59:59 (step 100).
std::int32_t OptionSeconds(std::int16_t value);
// "m:ss" below an hour, "h:mm:ss" from one on.
std::string FormatClock(std::int32_t seconds);
std::string FormatOptionTime(std::int32_t value);

}  // namespace tdm
