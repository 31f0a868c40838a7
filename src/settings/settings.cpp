#include "settings/settings.h"

#include <cmath>
#include <cstdio>

#include "app/main_window.h"

namespace tdm {

std::string AppFolderFrom(std::string folder, char separator) {
    if (folder.empty() || folder.back() != separator) folder.push_back(separator);
    return folder;
}

std::uint8_t Setting(const MainWindow& m, SettingEntry entry) {
    return m.Settings(m.SettingPositions[static_cast<std::size_t>(entry)]);
}

namespace {

std::string SettingsPath(const MainWindow& m) { return m.AppFolder + kSettingsFileName; }

// Reads the cell of `entry` at `position`, clamps values above `max` to `fallback`, writes it
// back and returns it.
std::uint8_t NormaliseField(MainWindow& m, SettingEntry entry, std::int16_t position, std::uint8_t max,
                            std::uint8_t fallback) {
    m.SettingPositions[static_cast<std::size_t>(entry)] = position;
    std::uint8_t v = m.Settings(position);
    if (v > max) v = fallback;
    m.Settings(position) = v;
    return v;
}

}  // namespace

void LoadSettings(MainWindow& m) {
    m.AppFolder = AppFolderFrom(m.platform.ExecutableFolder(), m.platform.PathSeparator());
    const std::string path = SettingsPath(m);
    FileSystem& files = m.platform.Files();

    files.CreateIfMissing(path);
    bool loaded = false;
    if (files.FileLength(path) == static_cast<std::int64_t>(kSettingsSize)) {
        if (auto bytes = files.ReadAll(path); bytes && bytes->size() == kSettingsSize) {
            std::copy(bytes->begin(), bytes->end(), m.Settings.cells.begin());
            loaded = true;
        }
    }
    if (!loaded) m.Settings.cells.fill(255);

    SetTheme(m, kThemeOrange);

    const std::uint8_t speed = NormaliseField(m, kEntrySpeed, kSpeedPos, 100, 95);
    m.form.mnuSpeed.caption = "Speed  " + std::to_string(speed);
    const std::uint8_t frequency = NormaliseField(m, kEntryFrequency, kFrequencyPos, 100, 0);
    m.form.mnuFrequency.caption = "Frequency  " + FormatOptionTime(frequency);
    const std::uint8_t duration = NormaliseField(m, kEntryDuration, kDurationPos, 100, 0);
    m.form.mnuDuration.caption = "Duration  " + FormatOptionTime(duration);
    const std::uint8_t level = NormaliseField(m, kEntryLevel, kLevelIndexPos, 1, 0);
    m.form.mnuLevel[0].checked = false;
    m.form.mnuLevel[1].checked = false;
    m.form.mnuLevel[level].checked = true;
}

bool SaveSettings(MainWindow& m) {
    // The file is replaced in one step through a temporary file beside it, so a crash or a
    // full disk never leaves the user without a whole settings file.
    std::vector<std::uint8_t> bytes(m.Settings.cells.begin(), m.Settings.cells.end());
    if (m.platform.Files().ReplaceWith(SettingsPath(m), bytes)) return true;
    SetStatus(m, kSaveFailedText);
    return false;
}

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
