#include "engine/play_tick.h"

#include "base/window_state.h"
#include "engine/capture.h"
#include "engine/detectors.h"
#include "engine/navigation.h"
#include "input/input.h"
#include "settings/settings.h"

namespace tdm {

void PlayTick(WindowState& m) {
    if (IsStopped(m)) return;
    ForgetOtherWindow(m);
    const Pacing pacing = DrawPacing(Setting(m, kEntrySpeed), m.random);
    const bool levelFour = Setting(m, kEntryLevel) == 1;
    // The browser is asked before the copy, not after: a picture taken while it was stalled
    // shows the page before its last clicks, and it answers only once it can take more.
    if (!BrowserAnswers(m)) return;
    if (!CaptureGameArea(m)) {
        // The buffer still holds an older picture: nothing may be judged from it.
        ShowCondition(m, kScreenNotReadableText);
        return;
    }
    if (RunDialogDetectors(m, pacing)) return NoteScreenJudged(m, true);
    NavigateLevels(m, pacing, levelFour);
}

}  // namespace tdm
