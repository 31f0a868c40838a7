// The option editor (Speed, Frequency, Duration on the scroll bar) and the level choice.
#pragma once

#include <cstdint>
#include <string>

namespace tdm {
class MainWindow;

enum class OptionKind { Speed, Frequency, Duration };

std::string OptionExplanation(OptionKind kind, const std::string& caption);

void OpenOptionEditor(MainWindow& m, OptionKind kind);
void ScrollBarChanged(MainWindow& m, std::int32_t value);
void SaveOption(MainWindow& m);
void ChooseLevel(MainWindow& m, int index);
}  // namespace tdm
