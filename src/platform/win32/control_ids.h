// Child control ids of the main window, shared with the test tools that read it from outside.
#pragma once

namespace tdm::win32 {

inline constexpr int kLblInfoId = 101;
inline constexpr int kLblOptionId = 102;
inline constexpr int kLblTalkId = 103;
inline constexpr int kScrBarId = 104;

inline constexpr const wchar_t* kMainWindowClass = L"TandelmirMain";

}  // namespace tdm::win32
