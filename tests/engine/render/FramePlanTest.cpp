#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FramePlan.h"
#include "engine/render/PixelRect.h"

using namespace engine;

namespace {

TEST(FramePlanTest, StepsUnderOpaqueOnesAfterThemAreHidden) {
    std::vector<FrameStep> steps{
        {{0, 0, 100, 100}, {0, 0, 100, 100}},    // a clear
        {{10, 10, 20, 20}, {}},                  // blended art, under the backdrop
        {{0, 0, 100, 60}, {0, 0, 100, 60}},      // backdrop, top
        {{0, 50, 100, 100}, {}},                 // translucent, over part of what follows
        {{0, 60, 100, 100}, {0, 60, 100, 100}},  // backdrop, bottom
        {{40, 40, 60, 60}, {}},                  // art on top
    };
    hideCovered(steps);
    const bool hidden[] = {true, true, false, false, false, false};
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].hidden, hidden[i]) << i;
}

TEST(FramePlanTest, ChangedPartsAreWhereUnpairedStepsReach) {
    // Steps named by letters; equal letters draw alike, in the same place.
    auto frame = [](const std::string& names) {
        std::vector<FrameStep> f;
        for (const char n : names) {
            const int x = (n - 'a') * 10;
            f.push_back({{x, 0, x + 10, 10}, {}});
        }
        return f;
    };
    const struct {
        std::string shown, next;
        size_t parts;
    } cases[] = {{"abcd", "abcd", 0},
                 {"abcd", "abxd", 2},
                 {"abcd", "abd", 1},
                 {"abcd", "bacd", 2},
                 {"abcd", "abcde", 1}};
    for (const auto& c : cases) {
        const auto a = frame(c.shown), b = frame(c.next);
        const auto parts =
            changedParts(a, b, [&](size_t i, size_t j) { return c.shown[i] == c.next[j]; });
        ASSERT_TRUE(parts) << c.shown << " -> " << c.next;
        EXPECT_EQ(parts->size(), c.parts) << c.shown << " -> " << c.next;
    }
    // Too many steps to pair one by one: the caller draws the whole frame.
    const auto many = frame(std::string(600, 'a'));
    const auto other = frame(std::string(600, 'b'));
    EXPECT_FALSE(changedParts(
        many, other, [](size_t, size_t) { return false; }, 1000));
}

}  // namespace
