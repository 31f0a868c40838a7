#include "base/night_log.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "base/clock_text.h"
#include "base/window_state.h"

namespace tdm {

std::string FormatLocalTime(int year, int month, int day, int hour, int minute, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

namespace {

std::string TimeOfDay(const LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

std::string Counted(std::size_t n, const char* what) {
    return std::to_string(n) + (n == 1 ? " line " : " lines ") + what;
}

// The first line after a gap: what waited, since when, and what did not survive the wait.
std::string LateText(const NightLog& n) {
    std::string text = Counted(n.held.size(), "written late") + ", held since " + n.heldSince;
    if (n.lostLines > 0) text += ", " + Counted(static_cast<std::size_t>(n.lostLines), "lost before them");
    return text;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A write that found the file too long for it.
bool FoundFull(const FileSystem::AppendResult& r, std::size_t size, std::int64_t limit) {
    return !r.written && r.length > 0 && r.length + static_cast<std::int64_t>(size) > limit;
}

void Hold(NightLog& n, std::string line, const LocalTime& t) {
    if (n.held.empty() && n.lostLines == 0) n.heldSince = TimeOfDay(t);
    if (n.held.size() == kHeldLinesMax) {
        n.held.pop_front();
        ++n.lostLines;
    }
    n.held.push_back(std::move(line));
}

}  // namespace

namespace {

// Writes what waited, under its "written late" line, and then `line` (which may be empty), in
// one write. False when nothing could be written; the caller keeps `line`.
bool WriteBatch(WindowState& m, const std::string& stamp, const std::string& line) {
    NightLog& n = m.log;
    // Everything that waited goes out with this line, in one write.
    std::string batch;
    if (!n.held.empty()) {
        batch = stamp + LateText(n) + "\r\n";
        for (const std::string& waiting : n.held) batch += waiting;
    }
    batch += line;
    const std::vector<std::uint8_t> bytes = Bytes(batch);

    FileSystem& files = m.platform.Files();
    const std::string path = m.settings.AppFolder + kLogFileName;
    FileSystem::AppendResult r;
    // Known to be full: straight to the roll-over, so a line costs one open of the file.
    bool full = n.knownLength > 0 && n.knownLength + static_cast<std::int64_t>(bytes.size()) > kLogLimitBytes;
    if (!full) {
        r = files.AppendWithin(path, bytes, kLogLimitBytes);
        full = FoundFull(r, bytes.size(), kLogLimitBytes);
    }
    if (full) {
        // One old file is kept. While it cannot be replaced (a viewer holds it), the log grows
        // on up to its cap and the roll is tried again at the next line.
        const bool rolled = files.Rename(path, path + ".1");
        const std::int64_t limit = rolled ? kLogLimitBytes : kLogCapBytes;
        r = files.AppendWithin(path, bytes, limit);
        if (FoundFull(r, bytes.size(), limit) && !n.fullSaid) {
            const std::string said = stamp + kLogFileName + " is full and " + kLogFileName +
                                     ".1 cannot be replaced: lines wait in memory, the oldest dropped past " +
                                     std::to_string(kHeldLinesMax) + "\r\n";
            const FileSystem::AppendResult s =
                files.AppendWithin(path, Bytes(said), std::numeric_limits<std::int64_t>::max());
            n.fullSaid = s.written;
            if (s.written) r.length = s.length;
        }
    }
    n.knownLength = r.length;
    if (!r.written) return false;
    n.held.clear();
    n.lostLines = 0;
    n.fullSaid = false;
    // Lines a former run kept beside the log are in it now.
    if (n.heldInSideFile && files.Remove(m.settings.AppFolder + kHeldLogFileName)) n.heldInSideFile = false;
    return true;
}

std::string Stamp(const LocalTime& t) {
    return FormatLocalTime(t.year, t.month, t.day, t.hour, t.minute, t.second) + ' ';
}

}  // namespace

void LogLine(WindowState& m, std::string_view text) {
    if (m.settings.AppFolder.empty()) return;  // before start-up knows where the files go
    const LocalTime t = m.platform.LocalNow();
    const std::string stamp = Stamp(t);
    std::string line = stamp;
    line += text;
    line += "\r\n";
    if (!WriteBatch(m, stamp, line)) Hold(m.log, std::move(line), t);
}

void LogCounted(WindowState& m, NightEvent event, std::string_view text) {
    NightLog& n = m.log;
    switch (event) {
        case NightEvent::LevelWon: ++n.levelsWon; break;
        case NightEvent::LevelLost: ++n.levelsLost; break;
        case NightEvent::DialogAnswered: ++n.dialogsAnswered; break;
        case NightEvent::Break: ++n.breaks; break;
    }
    LogLine(m, text);
}

void KeepHeldLinesAtEnd(WindowState& m, bool personThere) {
    NightLog& n = m.log;
    if (m.settings.AppFolder.empty()) return;
    // Another program may let go of the log in a moment (a viewer that reads it now and then).
    for (std::int32_t waited = 0; !n.held.empty() && waited < kEndWaitMs; waited += kEndRetryMs) {
        m.platform.Sleep(kEndRetryMs);
        WriteBatch(m, Stamp(m.platform.LocalNow()), "");
    }
    if (n.held.empty()) return;
    // Still held: the lines wait beside the log for the next start, which writes them in.
    std::string kept;
    if (n.lostLines > 0)
        kept += Stamp(m.platform.LocalNow()) + Counted(static_cast<std::size_t>(n.lostLines), "lost before these") +
                "\r\n";
    for (const std::string& waiting : n.held) kept += waiting;
    FileSystem& files = m.platform.Files();
    const std::string side = m.settings.AppFolder + kHeldLogFileName;
    // The side file this run read at its start holds nothing that is not in `held` now; one it
    // did not read (another program held it then, or wrote it since) keeps what it holds, and
    // these lines go after it.
    const bool written = n.heldInSideFile
                             ? files.ReplaceWith(side, Bytes(kept))
                             : files.AppendWithin(side, Bytes(kept), std::numeric_limits<std::int64_t>::max()).written;
    if (written) return;
    const std::string lines = std::to_string(n.held.size()) + (n.held.size() == 1 ? " line" : " lines");
    n.held.clear();
    // Nowhere on the disk to keep them: the person who quits is told, the one place left.
    if (personThere)
        m.platform.ShowMessageBox(lines + " of the night's record could not be written to " + kLogFileName +
                                      " nor to " + kHeldLogFileName + " (is the disk full?). They are lost.",
                                  "Tandelmir", MessageIcon::Exclamation);
}

void TakeLinesHeldLastTime(WindowState& m) {
    NightLog& n = m.log;
    if (m.settings.AppFolder.empty()) return;
    const auto bytes = m.platform.Files().ReadAll(m.settings.AppFolder + kHeldLogFileName);
    if (!bytes) return;
    n.heldInSideFile = true;  // removed once its lines are in the log, even when it holds none
    std::deque<std::string> lines;
    std::string line;
    for (const std::uint8_t b : *bytes) {
        line.push_back(static_cast<char>(b));
        if (b == '\n') lines.push_back(std::exchange(line, std::string()));
    }
    if (!line.empty()) lines.push_back(line + "\r\n");
    if (lines.empty()) return;
    // "2026-12-12 03:14:07 ..." : the time of day of the first line that waited.
    if (lines.front().size() > 19) n.heldSince = lines.front().substr(11, 8);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) n.held.push_front(*it);
}

void LogSummary(WindowState& m) {
    const NightLog& n = m.log;
    LogLine(m, "Summary: played " + FormatClock(m.run.RunSeconds) + ", levels won " + std::to_string(n.levelsWon) +
                   ", lost " + std::to_string(n.levelsLost) + ", dialogs answered " +
                   std::to_string(n.dialogsAnswered) + ", breaks " + std::to_string(n.breaks));
}

void NoteCondition(WindowState& m, std::string_view text) { m.log.conditionThisTick = std::string(text); }

void LogTickOutcome(WindowState& m, bool played) {
    NightLog& n = m.log;
    const std::string met = std::exchange(n.conditionThisTick, std::string());
    if (met.empty()) {
        if (!played) return;  // a break or a resize: neither play nor a condition
        n.conditionLastTick.clear();
        n.metSincePlay.clear();
        if (!n.condition.empty()) {
            n.condition.clear();
            LogLine(m, "Playing again");
        }
        return;
    }
    const bool twoInARow = met == n.conditionLastTick;
    n.conditionLastTick = met;
    if (met == n.condition) return;
    // One tick of a condition is a moment (a display being rebuilt), not a night's event. A text
    // that comes back with no play between lasts too, or two texts that take turns would never
    // be written; once one is written, another must hold two ticks in a row, or they would
    // write a line every tick.
    const bool metBefore = std::find(n.metSincePlay.begin(), n.metSincePlay.end(), met) != n.metSincePlay.end();
    if (twoInARow || (n.condition.empty() && metBefore)) {
        n.condition = met;
        LogLine(m, "Not playing: " + met);
    } else if (!metBefore) {
        n.metSincePlay.push_back(met);
    }
}

void ForgetConditions(WindowState& m) {
    NightLog& n = m.log;
    n.condition.clear();          // a condition still on the line is written again after a Start
    n.conditionThisTick.clear();  // a tick cut short by the Pause left it behind
    n.conditionLastTick.clear();
    n.metSincePlay.clear();
}

}  // namespace tdm
