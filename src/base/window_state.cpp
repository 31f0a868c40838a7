#include "base/window_state.h"

namespace tdm {

bool IsStopped(const WindowState& m) { return m.form.Stopped(); }

void SetStatus(WindowState& m, std::string_view text) { m.form.lblInfo.SetText(text); }

void ShowStatusOnce(WindowState& m, std::string_view text) {
    if (m.form.lblInfo.caption != text) m.form.lblInfo.SetText(text);
}

void ShowCondition(WindowState& m, std::string_view text) {
    ShowStatusOnce(m, text);
    NoteCondition(m, text);
}

void SetTheme(WindowState& m, Color color) {
    const Color text = color == Rgb(0, 0, 0) ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
    m.form.back = color;
    m.form.fore = text;
    for (Label* label : {&m.form.lblInfo, &m.form.lblOption, &m.form.lblTalk}) {
        label->back = color;
        label->fore = text;
    }
}

}  // namespace tdm
