// The desktop snapshot and the About box.
#pragma once

#include <string>

namespace tdm {
class MainWindow;

inline constexpr const char* kSnapshotFileName = "Tandelmir.bmp";
inline constexpr const char* kWebSite = "https://tandelmir.example.org";
inline constexpr const char* kSupportMail = "support@tandelmir.example.org";

std::string SnapshotMessage(const std::string& appFolder);
std::string AboutText(const std::string& caption);

void TakeSnapshot(MainWindow& m);
void ShowAbout(MainWindow& m);
}  // namespace tdm
