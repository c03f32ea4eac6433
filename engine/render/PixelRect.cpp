#include "engine/render/PixelRect.h"

namespace engine {

namespace {

/// r without c, as up to four rectangles appended to out.
void subtract(const PixelRect& r, const PixelRect& c, std::vector<PixelRect>& out) {
    const PixelRect i = r.intersect(c);
    if (i.empty()) {
        out.push_back(r);
        return;
    }
    if (r.y0 < i.y0) out.push_back({r.x0, r.y0, r.x1, i.y0});  // above
    if (i.y1 < r.y1) out.push_back({r.x0, i.y1, r.x1, r.y1});  // below
    if (r.x0 < i.x0) out.push_back({r.x0, i.y0, i.x0, i.y1});  // left
    if (i.x1 < r.x1) out.push_back({i.x1, i.y0, r.x1, i.y1});  // right
}

}  // namespace

bool coveredBy(const PixelRect& r, const std::vector<PixelRect>& cover, size_t maxPieces) {
    if (r.empty()) return true;
    std::vector<PixelRect> left{r}, next;
    for (const PixelRect& c : cover) {
        next.clear();
        for (const PixelRect& piece : left) subtract(piece, c, next);
        left.swap(next);
        if (left.empty()) return true;
        if (left.size() > maxPieces) return false;
    }
    return false;
}

std::vector<PixelRect> mergeRects(std::vector<PixelRect> rects, size_t maxRects) {
    rects.erase(
        std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }),
        rects.end());
    maxRects = std::max<size_t>(maxRects, 1);
    // Pairing every rectangle with every other is only for a handful.
    constexpr size_t kPairwise = 48;
    if (rects.size() > kPairwise) {
        PixelRect all;
        for (const PixelRect& r : rects) all = all.hull(r);
        return {all};
    }
    for (;;) {
        // The pair whose hull adds the fewest pixels to what the two cover.
        long long best = -1;
        size_t bi = 0, bj = 0;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long long added = rects[i].hull(rects[j]).area() - rects[i].area() -
                                        rects[j].area() + rects[i].intersect(rects[j]).area();
                if (best < 0 || added < best) {
                    best = added;
                    bi = i;
                    bj = j;
                }
            }
        // A merge that adds nothing is always made (one drawn over the other, or side by side).
        if (best < 0 || (best > 0 && rects.size() <= maxRects)) break;
        rects[bi] = rects[bi].hull(rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return rects;
}

}  // namespace engine
