#pragma once

#include <algorithm>
#include <vector>

namespace engine {

/// A rectangle of whole pixels, [x0, x1) x [y0, y1), y down.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    [[nodiscard]] constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] constexpr long long area() const {
        return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0);
    }
    [[nodiscard]] constexpr PixelRect intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    [[nodiscard]] constexpr bool overlaps(const PixelRect& o) const {
        return !intersect(o).empty();
    }
    [[nodiscard]] constexpr bool contains(const PixelRect& o) const {
        return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    /// The smallest rectangle holding both (an empty one holds nothing).
    [[nodiscard]] constexpr PixelRect hull(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

/// Whether the rectangles of cover, together, cover every pixel of r. Gives up (false) when the
/// part left over breaks into more than maxPieces rectangles: a shape that ragged is not worth
/// proving covered.
[[nodiscard]] bool coveredBy(const PixelRect& r, const std::vector<PixelRect>& cover,
                             size_t maxPieces = 32);

/// The rectangles merged into hulls until at most maxRects are left: what to draw again and send
/// when only parts of a frame changed. Merging two costs the pixels their hull adds to theirs; the
/// cheapest merge is made first, and one that adds nothing is always made. Many rectangles become
/// their one hull.
[[nodiscard]] std::vector<PixelRect> mergeRects(std::vector<PixelRect> rects, size_t maxRects);

}  // namespace engine
