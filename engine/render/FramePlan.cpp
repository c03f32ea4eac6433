#include "engine/render/FramePlan.h"

#include <algorithm>
#include <cstdint>

namespace engine {

void hideCovered(std::vector<FrameStep>& steps, size_t maxCover) {
    std::vector<PixelRect> cover;
    for (size_t i = steps.size(); i-- > 0;) {
        FrameStep& s = steps[i];
        s.hidden = s.reach.empty() || coveredBy(s.reach, cover);
        if (s.hidden || s.covers.empty()) continue;
        if (cover.size() < maxCover) {
            cover.push_back(s.covers);
        } else {
            // Keep the largest in mind: they hide the most.
            auto smallest = std::min_element(
                cover.begin(), cover.end(),
                [](const PixelRect& a, const PixelRect& b) { return a.area() < b.area(); });
            if (smallest->area() < s.covers.area()) *smallest = s.covers;
        }
    }
}

std::optional<std::vector<PixelRect>> changedParts(const std::vector<FrameStep>& shown,
                                                   const std::vector<FrameStep>& next,
                                                   const std::function<bool(size_t, size_t)>& same,
                                                   size_t maxCells) {
    const size_t n = shown.size(), m = next.size();
    // Most of a frame is the frame before: what the two start and end with is paired at once.
    size_t head = 0;
    while (head < n && head < m && same(head, head)) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
    const size_t a = n - head - tail, b = m - head - tail;  // the middles still to pair
    if (a > 0 && b > 0 && a * b > maxCells) return std::nullopt;

    // The longest run of equal steps that both middles hold in the same order.
    std::vector<uint16_t> longest((a + 1) * (b + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint16_t& { return longest[i * (b + 1) + j]; };
    for (size_t i = a; i-- > 0;)
        for (size_t j = b; j-- > 0;)
            at(i, j) = same(head + i, head + j) ? static_cast<uint16_t>(at(i + 1, j + 1) + 1)
                                                : std::max(at(i + 1, j), at(i, j + 1));
    std::vector<PixelRect> parts;
    size_t i = 0, j = 0;
    while (i < a || j < b) {
        if (i < a && j < b && same(head + i, head + j)) {
            ++i;
            ++j;
        } else if (j == b || (i < a && at(i + 1, j) >= at(i, j + 1))) {
            if (!shown[head + i].reach.empty()) parts.push_back(shown[head + i].reach);
            ++i;
        } else {
            if (!next[head + j].reach.empty()) parts.push_back(next[head + j].reach);
            ++j;
        }
    }
    return parts;
}

}  // namespace engine
