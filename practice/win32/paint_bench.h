// Practice.exe --paint-bench: the cost of the host's repaints, printed on stdout.
#pragma once

#include <functional>
#include <string>

#include "practice_game.h"

// Each repaint as play makes it, through `repaint` (the frame rendered where it changed, the
// window told, and the paint done at once). "tile" takes the tiles of level 4 one by one (a new
// board every 60); "page" switches between the level 4 board and the win screen, every pixel new.
void RunPaintBench(const std::string& kind, int count, const std::function<void(const practice::Frame&)>& repaint);
