#include <algorithm>
#include <utility>

#include "practice_game.h"

namespace practice {

Frame::Frame(std::vector<Patch> patches, std::vector<Target> targets, std::string caption)
    : patches_(std::move(patches)), targets_(std::move(targets)), caption_(std::move(caption)) {}

Color Frame::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= kPageWidth || y >= kPageHeight) return layout::kBackground;
    constexpr int r = layout::kPatchRadius;
    // Later patches lie on top: a dialog over its screen.
    for (auto it = patches_.rbegin(); it != patches_.rend(); ++it)
        if (x >= it->x - r && x <= it->x + r && y >= it->y - r && y <= it->y + r) return it->color;
    return layout::kBackground;
}

void Frame::Render(std::span<Color> pixels) const {
    const int rows = static_cast<int>(std::min<std::size_t>(pixels.size() / kPageWidth, kPageHeight));
    std::fill(pixels.begin(), pixels.begin() + rows * kPageWidth, layout::kBackground);
    constexpr int r = layout::kPatchRadius;
    for (const Patch& patch : patches_) {
        const int left = std::max(patch.x - r, 0);
        const int right = std::min(patch.x + r, kPageWidth - 1);
        for (int y = std::max(patch.y - r, 0); y <= std::min(patch.y + r, rows - 1); ++y)
            for (int x = left; x <= right; ++x) pixels[static_cast<std::size_t>(y * kPageWidth + x)] = patch.color;
    }
}

}  // namespace practice
