#include <gtest/gtest.h>

#include "app/DrawingScale.h"

namespace app {
namespace {

TEST(DrawingScaleTest, ScreenRatioCappedToThePixelBudget) {
    struct Case {
        double w, h, screen, want;
    };
    // Budget 1,000,000 pixels.
    const Case cases[] = {
        {915, 412, 2.625, 1.6287},  // a phone held sideways: 2402 x 1081 would be 2.6 MP
        {1000, 600, 1.0, 1.0},      // a desktop window within the budget keeps its pixels
        {1000, 500, 1.5, 1.4142},
        {3000, 2000, 1.0, 1.0},  // never below one pixel to the CSS pixel
        {800, 600, 0.75, 0.75},  // a screen coarser than its CSS pixels keeps its own
        {915, 412, 0.0, 1.0},    // a ratio the browser did not give
    };
    for (const auto& c : cases) {
        DrawingScale scale;
        EXPECT_NEAR(scale.choose(c.w, c.h, c.screen), c.want, 1e-3) << c.w << "x" << c.h;
    }
}

TEST(DrawingScaleTest, LongFramesLowerTheRatioStepByStepDownToTheFloor) {
    DrawingScale scale;
    scale.choose(915, 412, 2.625);
    auto run = [&](double ms, int frames) {
        int changes = 0;
        for (int i = 0; i < frames; ++i) changes += scale.frame(ms) ? 1 : 0;
        return changes;
    };
    EXPECT_EQ(run(16.7, 600), 0) << "60 frames a second keep the ratio";
    EXPECT_EQ(run(500, 600), 0) << "gaps (a hidden page) are not frames";
    EXPECT_NEAR(scale.ratio(), 1.6287, 1e-3);

    // A few slow frames among fast ones are not a slow page.
    for (int i = 0; i < 60; ++i) scale.frame(i % 4 == 0 ? 40 : 16.7);
    EXPECT_NEAR(scale.ratio(), 1.6287, 1e-3);

    EXPECT_EQ(run(40, 60), 1);
    EXPECT_NEAR(scale.ratio(), 1.6287 * 0.85, 1e-3);
    run(40, 6000);
    EXPECT_DOUBLE_EQ(scale.ratio(), 1.0);

    // A new size starts again from the cap.
    EXPECT_NEAR(scale.choose(915, 412, 2.625), 1.6287, 1e-3);
}

}  // namespace
}  // namespace app
