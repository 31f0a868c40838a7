// The settings record as the window holds it: 1024 one-byte cells, four of them settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tdm {

inline constexpr std::size_t kSettingsSize = 1024;

// 1024 one-byte cells; positions are 1-based as the file format counts them.
struct SettingsRecord {
    std::array<std::uint8_t, kSettingsSize> cells{};
    std::uint8_t& operator()(int position) { return cells.at(static_cast<std::size_t>(position - 1)); }
    std::uint8_t operator()(int position) const { return cells.at(static_cast<std::size_t>(position - 1)); }
};

// Entries 1..4: Speed, Frequency, Duration, LevelIndex positions (entry 0 unused).
using SettingPositionTable = std::array<std::int16_t, 5>;

inline constexpr int kSpeedPos = 910;
inline constexpr int kFrequencyPos = 911;
inline constexpr int kDurationPos = 912;
inline constexpr int kLevelIndexPos = 75;
// "Pause when the mouse moves": on unless the cell holds kMousePauseOff. Files written before
// the option existed hold 255 there (a fresh record's filler), so they keep it on.
inline constexpr int kMousePausePos = 913;
inline constexpr std::uint8_t kMousePauseOn = 0;
inline constexpr std::uint8_t kMousePauseOff = 1;

enum SettingEntry : int { kEntrySpeed = 1, kEntryFrequency = 2, kEntryDuration = 3, kEntryLevel = 4 };

}  // namespace tdm
