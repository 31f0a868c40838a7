// The option editor (Speed, Frequency, Duration on the scroll bar) and the level choice.
#pragma once

#include <cstdint>
#include <string>

namespace tdm {
struct WindowState;

enum class OptionKind { Speed, Frequency, Duration };

std::string OptionExplanation(OptionKind kind, const std::string& caption);

void OpenOptionEditor(WindowState& m, OptionKind kind);
void ScrollBarChanged(WindowState& m, std::int32_t value);
void SaveOption(WindowState& m);
void ChooseLevel(WindowState& m, int index);
// Options -> "Pause when the mouse moves": turns the option over and saves it.
void ToggleMousePause(WindowState& m);
}  // namespace tdm
