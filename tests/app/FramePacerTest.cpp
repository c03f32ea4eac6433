#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "app/FramePacer.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

TEST(FramePacerTest, KeepsToTheDisplaysRateAndSixtyWhenItIsUnknown) {
    EXPECT_EQ(app::FramePacer::rateFor(144), 144);
    EXPECT_EQ(app::FramePacer::rateFor(59), 59);
    for (float unknown : {0.f, -1.f, 1e6f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(app::FramePacer::rateFor(unknown), 60) << unknown;
}

// Only lower bounds: a busy machine may make frames later, never earlier.
TEST(FramePacerTest, NeverMoreFramesThanTheRateAndNoBurstAfterASlowFrame) {
    app::FramePacer pacer;
    const float hz = 500;  // 2 ms a frame keeps the test short
    pacer.waitForNextFrame(hz);
    const auto start = Clock::now();
    for (int i = 0; i < 10; ++i) pacer.waitForNextFrame(hz);
    EXPECT_GE(msSince(start), 10 * 2.0 - 0.1);

    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a frame ten intervals long
    const auto afterSlow = Clock::now();
    pacer.waitForNextFrame(hz);  // late already: the next frame starts at once
    for (int i = 0; i < 5; ++i) pacer.waitForNextFrame(hz);
    EXPECT_GE(msSince(afterSlow), 5 * 2.0 - 0.1) << "the slow frame's lost time is not made up";
}

}  // namespace
