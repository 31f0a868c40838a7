// The settings record, its file and the option time scale.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tdm {

class MainWindow;
class FileSystem;

inline constexpr std::size_t kSettingsSize = 1024;
inline constexpr const char* kSettingsFileName = "Quillfenster.sav";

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

enum SettingEntry : int { kEntrySpeed = 1, kEntryFrequency = 2, kEntryDuration = 3, kEntryLevel = 4 };

// `folder` with `separator` appended unless it already ends in one.
std::string AppFolderFrom(std::string folder, char separator);

void LoadSettings(MainWindow& m);
// True when the file now holds the record. On failure the old file stays, the record in
// memory is kept and the status line says the settings could not be saved.
bool SaveSettings(MainWindow& m);

// Reads one field through SettingPositions.
std::uint8_t Setting(const MainWindow& m, SettingEntry entry);

std::int32_t OptionSeconds(std::int16_t value);
std::string FormatClock(std::int32_t seconds);
std::string FormatOptionTime(std::int32_t value);

inline constexpr const char* kSaveFailedText = "Save failed";
inline constexpr const char* kSettingsNotReadText = "Settings not read";

// Sets the cell at `position` to a value the user chose (an editor's Save, a level choice).
void SetUserSetting(MainWindow& m, int position, std::uint8_t value);

}  // namespace tdm
