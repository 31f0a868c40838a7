#include "settings/settings.h"

#include <cmath>
#include <cstdio>

#include "base/clock_text.h"
#include "base/window_state.h"

namespace tdm {

std::string AppFolderFrom(std::string folder, char separator) {
    if (folder.empty() || folder.back() != separator) folder.push_back(separator);
    return folder;
}

std::uint8_t SettingAt(const WindowState& m, int position) { return m.settings.Settings(position); }

std::uint8_t Setting(const WindowState& m, SettingEntry entry) {
    return SettingAt(m, m.settings.SettingPositions[static_cast<std::size_t>(entry)]);
}

bool PauseOnMouseMove(const WindowState& m) { return SettingAt(m, kMousePausePos) != kMousePauseOff; }

namespace {

std::string SettingsPath(const WindowState& m) { return m.settings.AppFolder + kSettingsFileName; }

// Reads the cell of `entry` at `position`, clamps values above `max` to `fallback`, writes it
// back and returns it.
std::uint8_t NormaliseField(WindowState& m, SettingEntry entry, std::int16_t position, std::uint8_t max,
                            std::uint8_t fallback) {
    m.settings.SettingPositions[static_cast<std::size_t>(entry)] = position;
    std::uint8_t v = m.settings.Settings(position);
    if (v > max) v = fallback;
    m.settings.Settings(position) = v;
    return v;
}

enum class FileRecord { Read, NotASettingsFile, Unreadable };

// The file's record when it is one: exactly 1024 bytes that could be read.
FileRecord ReadRecord(WindowState& m, SettingsRecord& record) {
    FileSystem& files = m.platform.Files();
    const std::string path = SettingsPath(m);
    if (files.FileLength(path) != static_cast<std::int64_t>(kSettingsSize)) return FileRecord::NotASettingsFile;
    const auto bytes = files.ReadAll(path);
    // A whole file we cannot read (another program holds it) still holds the user's values.
    if (!bytes || bytes->size() != kSettingsSize) return FileRecord::Unreadable;
    std::copy(bytes->begin(), bytes->end(), record.cells.begin());
    return FileRecord::Read;
}

// Normalises the four fields and shows them in the menus.
void ShowRecord(WindowState& m) {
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
    m.form.mnuMousePause.checked = PauseOnMouseMove(m);
}

}  // namespace

void LoadSettings(WindowState& m) {
    m.settings.AppFolder = AppFolderFrom(m.platform.ExecutableFolder(), m.platform.PathSeparator());
    m.platform.Files().CreateIfMissing(SettingsPath(m));
    const FileRecord read = ReadRecord(m, m.settings.Settings);
    if (read != FileRecord::Read) m.settings.Settings.cells.fill(255);
    m.settings.SettingsUnread = read == FileRecord::Unreadable;
    SetTheme(m, kThemeOrange);
    ShowRecord(m);
}

void SetUserSetting(WindowState& m, int position, std::uint8_t value) {
    m.settings.Settings(position) = value;
    m.settings.UserChanged.at(static_cast<std::size_t>(position)) = true;
}

namespace {

// The file's values in place of the defaults an unread file left, with what the user changed in
// this run kept. A file gone or not a settings file meanwhile leaves a fresh record to build on.
// Unreadable while another program still holds it.
FileRecord MergeUnreadFile(WindowState& m) {
    SettingsRecord fromFile;
    fromFile.cells.fill(255);
    const FileRecord got = ReadRecord(m, fromFile);
    if (got == FileRecord::Unreadable) return got;
    for (int position = 1; position <= static_cast<int>(kSettingsSize); ++position)
        if (m.settings.UserChanged.at(static_cast<std::size_t>(position))) fromFile(position) = m.settings.Settings(position);
    m.settings.Settings = fromFile;
    m.settings.SettingsUnread = false;
    ShowRecord(m);
    return got;
}

// Replaces the file with the record, through a temporary file beside it, so a crash or a full
// disk never leaves the user without a whole settings file. A failed write is tried again where
// the file is read again, until it goes through.
bool WriteRecord(WindowState& m) {
    std::vector<std::uint8_t> bytes(m.settings.Settings.cells.begin(), m.settings.Settings.cells.end());
    m.settings.SavePending = !m.platform.Files().ReplaceWith(SettingsPath(m), bytes);
    return !m.settings.SavePending;
}

}  // namespace

bool RetryUnreadSettings(WindowState& m) {
    bool read = false;
    if (m.settings.SettingsUnread) {
        const FileRecord got = MergeUnreadFile(m);
        if (got == FileRecord::Unreadable) return false;
        // Only a whole file was read; one deleted or cut short meanwhile leaves the defaults,
        // which a start-up would use as quietly.
        if (got == FileRecord::Read) {
            SetStatus(m, kSettingsReadText);
            LogLine(m, kSettingsReadText);
            read = true;
        } else {
            if (m.form.lblInfo.caption == kSettingsNotReadText) SetStatus(m, "Ready");
            LogLine(m, "The settings file was gone or not whole when it was read again: defaults");
        }
    }
    // A choice that could not be saved while the file was held is saved once it can be.
    if (m.settings.SavePending && WriteRecord(m)) {
        SetStatus(m, kSettingsSavedText);
        LogLine(m, kSettingsSavedText);
    }
    return read;
}

bool SaveSettings(WindowState& m) {
    // The record holds defaults where the file holds the user's values: read it again and keep
    // from this run only what the user changed; never write defaults over it.
    if (m.settings.SettingsUnread && MergeUnreadFile(m) == FileRecord::Unreadable) {
        m.settings.SavePending = true;
        SetStatus(m, kSaveFailedText);
        LogLine(m, std::string(kSaveFailedText) + ": the settings file is still held by another program");
        return false;
    }
    if (WriteRecord(m)) return true;
    SetStatus(m, kSaveFailedText);
    LogLine(m, kSaveFailedText);
    return false;
}

void SavePendingAtEnd(WindowState& m) {
    if (!m.settings.SavePending) return;
    // Another program may let go of the file in a moment.
    for (std::int32_t waited = 0; waited <= kEndWaitMs; waited += kEndRetryMs) {
        RetryUnreadSettings(m);
        if (!m.settings.SavePending) return;
        m.platform.Sleep(kEndRetryMs);
    }
    LogLine(m, "Settings not saved at the end: the file keeps the values it held before");
}

}  // namespace tdm
