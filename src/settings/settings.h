// The settings record, its file and the option time scale.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/settings_record.h"

namespace tdm {

inline constexpr const char* kSettingsFileName = "Quillfenster.sav";

struct WindowState;
class FileSystem;

// `folder` with `separator` appended unless it already ends in one.
std::string AppFolderFrom(std::string folder, char separator);

void LoadSettings(WindowState& m);
// True when the file now holds the record. On failure the old file stays, the record in
// memory is kept, the status line says the settings could not be saved, and the save is made
// again where the file is read again (RetryUnreadSettings).
bool SaveSettings(WindowState& m);
// At the end (Quit, the end of the Windows session): a choice that could not be saved yet is
// saved now, tried for a moment, or the log says it was not.
void SavePendingAtEnd(WindowState& m);

// The one pair through which the program reads and the user changes a setting, by its cell
// (as the option editor holds it) or by its entry in SettingPositions.
std::uint8_t SettingAt(const WindowState& m, int position);
std::uint8_t Setting(const WindowState& m, SettingEntry entry);
// "Pause when the mouse moves": on unless its cell holds the one off value.
bool PauseOnMouseMove(const WindowState& m);

inline constexpr const char* kSaveFailedText = "Save failed";
inline constexpr const char* kSettingsNotReadText = "Settings not read";
inline constexpr const char* kSettingsReadText = "Settings read";
inline constexpr const char* kSettingsSavedText = "Settings saved";

// While the file that was there at start-up could not be read, reads it again: on success its
// values replace the defaults (what the user changed since keeps the user's value) and the
// status line says so. Then a save that failed is made again. True when a whole file was read now.
// Called at Start, every second while running, when an editor or a menu opens.
bool RetryUnreadSettings(WindowState& m);

// Sets the cell at `position` to a value the user chose (an editor's Save, a level choice).
void SetUserSetting(WindowState& m, int position, std::uint8_t value);

}  // namespace tdm
