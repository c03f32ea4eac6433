#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/PixelRect.h"

using namespace engine;

namespace {

TEST(PixelRectTest, CoveredOnlyWhenTheCoverLeavesNoPixel) {
    const PixelRect r{0, 0, 100, 100};
    const struct {
        const char* name;
        std::vector<PixelRect> cover;
        bool covered;
    } cases[] = {
        {"one larger", {{-10, -10, 110, 110}}, true},
        {"two halves", {{0, 0, 50, 100}, {50, 0, 100, 100}}, true},
        {"a pixel short", {{0, 0, 50, 100}, {51, 0, 100, 100}}, false},
        {"four corners overlapping",
         {{0, 0, 60, 60}, {40, 0, 100, 60}, {0, 40, 60, 100}, {40, 40, 100, 100}},
         true},
        {"a hole in the middle",
         {{0, 0, 100, 40}, {0, 60, 100, 100}, {0, 0, 40, 100}, {60, 0, 100, 100}},
         false},
        {"none", {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(coveredBy(r, c.cover), c.covered) << c.name;
    EXPECT_TRUE(coveredBy({5, 5, 5, 9}, {})) << "nothing to cover";
}

TEST(PixelRectTest, MergedRectanglesHoldEveryPixelOfTheParts) {
    std::vector<PixelRect> parts{{0, 0, 10, 10},    {5, 5, 15, 15},   {100, 100, 110, 110},
                                 {200, 0, 210, 10}, {0, 300, 5, 305}, {10, 0, 20, 10}};
    for (size_t most : {1u, 2u, 3u, 8u}) {
        const auto merged = mergeRects(parts, most);
        EXPECT_LE(merged.size(), std::max<size_t>(most, 1)) << most;
        for (const PixelRect& p : parts) EXPECT_TRUE(coveredBy(p, merged)) << most;
    }
    // Side by side or one inside another: merged though there is room for both.
    EXPECT_EQ(mergeRects({{0, 0, 10, 10}, {10, 0, 20, 10}}, 8).size(), 1u);
    EXPECT_EQ(mergeRects({{0, 0, 10, 10}, {2, 2, 4, 4}}, 8).size(), 1u);
    EXPECT_EQ(mergeRects({{0, 0, 10, 10}, {50, 50, 60, 60}}, 8).size(), 2u);
}

}  // namespace
