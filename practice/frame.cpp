#include <algorithm>
#include <utility>

#include "practice_game.h"

namespace practice {

Frame::Frame(std::vector<Patch> patches, std::vector<Target> targets, std::string caption,
             std::shared_ptr<const art::Scene> decorations)
    : patches_(std::move(patches)),
      targets_(std::move(targets)),
      caption_(std::move(caption)),
      decorations_(std::move(decorations)) {}

Rect PatchRect(const Patch& patch) {
    constexpr int r = layout::kPatchRadius;
    return {patch.x - r, patch.y - r, 2 * r + 1, 2 * r + 1};
}

Color Frame::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= kPageWidth || y >= kPageHeight) return layout::kBackground;
    // Later patches lie on top: a dialog over its screen.
    for (auto it = patches_.rbegin(); it != patches_.rend(); ++it)
        if (PatchRect(*it).Contains(x, y)) return it->color;
    return decorations_ ? decorations_->PixelAt(x, y) : layout::kBackground;
}

void Frame::Render(std::span<Color> pixels) const { Render(pixels, {0, 0, kPageWidth, kPageHeight}); }

void Frame::Render(std::span<Color> pixels, const Rect& clip) const {
    const int rows = static_cast<int>(std::min<std::size_t>(pixels.size() / kPageWidth, kPageHeight));
    const Rect area = art::Intersection(clip, {0, 0, kPageWidth, rows});
    if (area.w <= 0 || area.h <= 0) return;
    if (decorations_) {
        decorations_->Render(pixels, area);
    } else {
        for (int y = area.y; y < area.y + area.h; ++y)
            std::fill_n(pixels.begin() + y * kPageWidth + area.x, area.w, layout::kBackground);
    }
    for (const Patch& patch : patches_) {
        const Rect r = art::Intersection(PatchRect(patch), area);
        for (int y = r.y; y < r.y + r.h; ++y)
            std::fill_n(pixels.begin() + y * kPageWidth + r.x, r.w, patch.color);
    }
}

bool operator==(const Frame& a, const Frame& b) {
    if (a.patches_ != b.patches_ || a.targets_ != b.targets_ || a.caption_ != b.caption_) return false;
    if (a.decorations_ == b.decorations_) return true;
    return a.decorations_ && b.decorations_ && *a.decorations_ == *b.decorations_;
}

std::vector<Rect> ChangedAreas(const Frame& before, const Frame& after) {
    std::vector<Rect> areas;
    if (before.Decorations() != after.Decorations()) {
        // With and without decorations, everything differs.
        if (!before.Decorations() || !after.Decorations()) return {{0, 0, kPageWidth, kPageHeight}};
        areas = art::ChangedAreas(*before.Decorations(), *after.Decorations());
    }
    // A patch that is not in the same place in both frames changes its square, and so do
    // patches above it, which may now cover something else.
    const auto& x = before.Patches();
    const auto& y = after.Patches();
    std::size_t same = 0;
    while (same < x.size() && same < y.size() && x[same] == y[same]) ++same;
    for (std::size_t i = same; i < x.size(); ++i) areas.push_back(PatchRect(x[i]));
    for (std::size_t i = same; i < y.size(); ++i) areas.push_back(PatchRect(y[i]));
    return art::Merged(std::move(areas));
}

}  // namespace practice
