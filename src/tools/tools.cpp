#include "tools/tools.h"

#include "base/ticks.h"
#include "base/window_state.h"
#include "input/input.h"
#include "report/stuck_report.h"

namespace tdm {

namespace {
// Plain timed wait that keeps events flowing and never ends early (the auto is stopped here).
void PlainWait(WindowState& m, std::int32_t ms) {
    PumpUntil(m, TickAdd(m.platform.TickCount(), ms), PumpEnd::AtDeadlineOnly);
}
}  // namespace

std::string SnapshotMessage(const std::string& appFolder) {
    return std::string(
               "A picture file named \"Tandelmir\" was just created, showing a snapshot of what you "
               "currently see on your desktop.\r\n") +
           "\r\n" + "Here is the exact location of the bitmap:\r\n" + appFolder + kSnapshotFileName + "\r\n" + "\r\n" +
           "I saved it in the same place that you go to run my Tandelmir.exe program when you use it.";
}

std::string PagePictureMessage(const std::string& appFolder, const PageReport& page) {
    if (page.result != PageReport::Result::Saved) return {};
    std::string text = "\r\n\r\nThe game's page, with a ring around every colour the auto tests (green where it "
                       "matched, red where it did not), is in:\r\n" +
                       appFolder + page.fileName + "\r\nTandelmir.log holds each colour expected and seen.";
    if (!page.diagnosis.empty()) text += "\r\n\r\nIt looks like this: " + page.diagnosis + ".";
    return text;
}

std::string AboutText(const std::string& caption) {
    return caption + " version 9\r\n" + "\r\n" + "Released:  6.5.22\r\n" + "Birth date:  8.5.19\r\n" + "\r\n" +
           kWebSite + "\r\n" + kSupportMail + "\r\n";
}

void TakeSnapshot(WindowState& m) {
    const std::string status = m.form.lblInfo.caption.empty() ? "no status" : m.form.lblInfo.caption;
    m.form.visible = false;
    m.platform.ShowMainWindow(false);
    PlainWait(m, 1000);
    const auto picture = m.platform.ScreenBitmap();
    // The game's page with every probe marked, while this window is still out of its way.
    const PageReport page = WritePageReport(m, "Picture asked, status \"" + status + "\"", "Picture asked: " + PlayCondition(m),
                                            kPagePicturePrefix);
    PlainWait(m, 500);
    SnapshotResult result = SnapshotResult::CaptureFailed;
    if (picture) {
        const bool written = m.platform.Files().ReplaceWith(m.settings.AppFolder + kSnapshotFileName, *picture);
        result = written ? SnapshotResult::Saved : SnapshotResult::WriteFailed;
    }
    PlainWait(m, 500);
    if (result == SnapshotResult::Saved) SetStatus(m, "Picture saved");
    m.form.visible = true;
    m.platform.ShowMainWindow(true);
    // Nothing else changes on a failure: the last picture, if any, stays as it was.
    switch (result) {
        case SnapshotResult::Saved:
            m.platform.ShowMessageBox(SnapshotMessage(m.settings.AppFolder) + PagePictureMessage(m.settings.AppFolder, page),
                                      "Picture", MessageIcon::Exclamation);
            break;
        case SnapshotResult::CaptureFailed:
            m.platform.ShowMessageBox(kScreenNotCopiedMessage, "Picture", MessageIcon::Exclamation);
            break;
        case SnapshotResult::WriteFailed:
            m.platform.ShowMessageBox("The picture could not be saved in " + m.settings.AppFolder +
                                          "\r\n\r\nPlease run Tandelmir from a folder you can write to.",
                                      "Picture", MessageIcon::Exclamation);
            break;
    }
}

void ShowAbout(WindowState& m) {
    m.platform.ShowMessageBox(AboutText(m.form.caption), m.form.caption, MessageIcon::Information);
}

}  // namespace tdm
