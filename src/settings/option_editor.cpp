#include "settings/option_editor.h"

#include "base/clock_text.h"
#include "base/window_state.h"
#include "settings/settings.h"

namespace tdm {

namespace {

struct OptionInfo {
    SettingEntry entry;
    const char* name;
    bool isTime;  // shown on the option time scale rather than as a number
};

OptionInfo Info(OptionKind kind) {
    switch (kind) {
        case OptionKind::Speed: return {kEntrySpeed, "Speed", false};
        case OptionKind::Frequency: return {kEntryFrequency, "Frequency", true};
        case OptionKind::Duration: break;
    }
    return {kEntryDuration, "Duration", true};
}

bool KindOfPosition(std::int16_t position, OptionKind& kind) {
    switch (position) {
        case kSpeedPos: kind = OptionKind::Speed; return true;
        case kFrequencyPos: kind = OptionKind::Frequency; return true;
        case kDurationPos: kind = OptionKind::Duration; return true;
        default: return false;
    }
}

std::string ValueText(OptionKind kind, std::int32_t value) {
    return Info(kind).isTime ? FormatOptionTime(value) : std::to_string(value);
}

MenuItem& MenuOf(WindowState& m, OptionKind kind) {
    switch (kind) {
        case OptionKind::Speed: return m.form.mnuSpeed;
        case OptionKind::Frequency: return m.form.mnuFrequency;
        case OptionKind::Duration: break;
    }
    return m.form.mnuDuration;
}

}  // namespace

std::string OptionExplanation(OptionKind kind, const std::string& caption) {
    switch (kind) {
        case OptionKind::Speed:
            return "This setting controls the overall game Speed for everything " + caption +
                   " clicks. If you are having any problems, lowering the Speed here could fix it. Please note "
                   "that I sometimes program for tomorrow's computers, so the fastest 100 Speed might not work "
                   "for everyone quite yet.";
        case OptionKind::Frequency:
            return "Would you like " + caption +
                   " to completely stop clicking once in a while? I have included an entire range of minutes "
                   "(even seconds) to choose from. One great way to assist a sluggish game's java is to pause "
                   "very quickly every couple of seconds. Set this Frequency option to force random breaks as "
                   "often as you need them.";
        case OptionKind::Duration: break;
    }
    return "This option stores the actual number of minutes that the auto will stop and snoozy for you. With "
           "nothing being clicked, it will appear that you have stepped away from your machine for the Duration "
           "you specify here. Approximately how many minutes do you want " +
           caption + " to rest?";
}

void OpenOptionEditor(WindowState& m, OptionKind kind) {
    // A file another program held at start-up may be free now: the editor shows its value.
    RetryUnreadSettings(m);
    const OptionInfo info = Info(kind);
    SetTheme(m, kThemeYellow);
    m.form.mnuStart.visible = false;
    m.form.mnuOptions.visible = false;
    m.settings.EditedOption = m.settings.SettingPositions[static_cast<std::size_t>(info.entry)];
    const std::int32_t v = SettingAt(m, m.settings.EditedOption);
    m.form.scrBar.value = v;
    m.settings.OptionMoved = false;
    SetStatus(m, ValueText(kind, v));
    m.form.lblOption.SetText(info.name);
    m.form.lblTalk.SetText(OptionExplanation(kind, m.form.caption));
    // The label keeps the height its word-wrapped text gave it until Save shrinks the window.
    m.form.lblTalk.height = m.platform.WrappedTextHeight(m.form.lblTalk.caption, m.form.lblTalk.width);
    m.form.clientHeight += m.form.lblTalk.height + 50;
    m.form.scrBar.enabled = true;
    m.form.mnuSave.visible = true;
}

void ScrollBarChanged(WindowState& m, std::int32_t value) {
    // The view reports a change only (and may have shown the new value already).
    m.settings.OptionMoved = true;
    m.form.scrBar.value = value;
    OptionKind kind;
    if (KindOfPosition(m.settings.EditedOption, kind)) SetStatus(m, ValueText(kind, value));
}

void SaveOption(WindowState& m) {
    SetTheme(m, kThemeOrange);
    const std::int32_t v = m.form.scrBar.value;
    m.form.mnuSave.visible = false;
    m.form.scrBar.enabled = false;
    m.form.lblOption.SetText("");
    m.form.lblTalk.SetText("");
    m.form.clientHeight -= m.form.lblTalk.height + 50;
    m.form.scrBar.min = 0;
    m.form.scrBar.max = 100;
    m.form.mnuOptions.visible = true;
    m.form.mnuStart.visible = true;
    OptionKind kind;
    if (!KindOfPosition(m.settings.EditedOption, kind)) return;
    // Save is the editor's only way out: a value the user did not move is not a choice, and
    // the file keeps what it holds (with an unread file, the editor showed a default).
    if (m.settings.OptionMoved) SetUserSetting(m, m.settings.EditedOption, static_cast<std::uint8_t>(v));
    const bool saved = SaveSettings(m);
    MenuOf(m, kind).caption = std::string(Info(kind).name) + "  " + ValueText(kind, SettingAt(m, m.settings.EditedOption));
    // A failed write leaves its own status text, which must stay visible.
    if (saved) SetStatus(m, std::string(Info(kind).name) + " saved");
}

void ChooseLevel(WindowState& m, int index) {
    m.form.mnuLevel[0].checked = false;
    m.form.mnuLevel[1].checked = false;
    m.form.mnuLevel[static_cast<std::size_t>(index)].checked = true;
    SetStatus(m, "Replay level " + std::to_string(index * 3 + 1));
    SetUserSetting(m, m.settings.SettingPositions[kEntryLevel], static_cast<std::uint8_t>(index));
    SaveSettings(m);
}

}  // namespace tdm

namespace tdm {

void ToggleMousePause(WindowState& m) {
    const bool on = !PauseOnMouseMove(m);
    m.form.mnuMousePause.checked = on;
    SetStatus(m, on ? "Mouse move pauses" : "Mouse move ignored");
    SetUserSetting(m, kMousePausePos, on ? kMousePauseOn : kMousePauseOff);
    SaveSettings(m);
}

}  // namespace tdm
