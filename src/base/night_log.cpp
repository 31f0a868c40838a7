#include "base/night_log.h"

#include <cstdio>
#include <vector>

#include "base/clock_text.h"
#include "base/window_state.h"

namespace tdm {

std::string FormatLocalTime(int year, int month, int day, int hour, int minute, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

void LogLine(WindowState& m, std::string_view text) {
    if (m.AppFolder.empty()) return;  // before start-up knows where the files go
    const LocalTime t = m.platform.LocalNow();
    std::string line = FormatLocalTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
    line += ' ';
    line += text;
    line += "\r\n";
    FileSystem& files = m.platform.Files();
    const std::string path = m.AppFolder + kLogFileName;
    const std::int64_t length = files.FileLength(path);
    if (length > 0 && length + static_cast<std::int64_t>(line.size()) > kLogLimitBytes) {
        // One old file is kept; if it cannot be moved, the line is lost rather than the limit.
        if (!files.Rename(path, path + ".1")) return;
    }
    files.Append(path, std::vector<std::uint8_t>(line.begin(), line.end()));
}

void LogSummary(WindowState& m) {
    const NightLog& n = m.Log;
    LogLine(m, "Summary: played " + FormatClock(m.RunSeconds) + ", levels won " + std::to_string(n.levelsWon) +
                   ", lost " + std::to_string(n.levelsLost) + ", dialogs answered " +
                   std::to_string(n.dialogsAnswered) + ", breaks " + std::to_string(n.breaks));
}

void NoteCondition(WindowState& m, std::string_view text) { m.Log.conditionThisTick = std::string(text); }

void LogTickOutcome(WindowState& m, bool played) {
    NightLog& n = m.Log;
    if (!n.conditionThisTick.empty()) {
        if (n.conditionThisTick != n.condition) {
            n.condition = n.conditionThisTick;
            LogLine(m, "Not playing: " + n.condition);
        }
    } else if (played && !n.condition.empty()) {
        n.condition.clear();
        LogLine(m, "Playing again");
    }
    n.conditionThisTick.clear();
}

}  // namespace tdm
