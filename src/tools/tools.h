// The desktop snapshot and the About box.
#pragma once

#include <string>

namespace tdm {
struct WindowState;

inline constexpr const char* kSnapshotFileName = "Tandelmir.bmp";
inline constexpr const char* kWebSite = "https://tandelmir.example.org";
inline constexpr const char* kSupportMail = "support@tandelmir.example.org";

inline constexpr const char* kScreenNotCopiedMessage =
    "The screen could not be copied, so no picture was saved.\r\n\r\nThis happens while the computer is "
    "locked, while a sign-in or permission prompt is showing, or while the display settings change. "
    "Please try again in a moment.";

enum class SnapshotResult { Saved, CaptureFailed, WriteFailed };

std::string SnapshotMessage(const std::string& appFolder);
// What the message adds about the game's page picture: nothing when none was saved.
std::string PagePictureMessage(const std::string& appFolder, const struct PageReport& page);
std::string AboutText(const std::string& caption);

void TakeSnapshot(WindowState& m);
void ShowAbout(WindowState& m);
}  // namespace tdm
