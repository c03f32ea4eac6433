#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Limiter.h"

namespace {

constexpr int kRate = 44100;

// A burst far past full scale after a quiet passage, on both channels: nothing leaves above the
// ceiling, and the gain glides down over the look-ahead instead of dropping in one sample (the
// click of a limiter without one), then wins the level back once the burst is over.
TEST(LimiterTest, ALoudBurstIsMetWithoutOvershootAndWithoutAStep) {
    engine::Limiter limiter(kRate);
    const int la = limiter.lookAhead();
    ASSERT_GE(la, 32) << "about 1.5 ms";
    const float ceiling = engine::Limiter::Settings{}.ceiling;
    std::vector<float> gains;
    float loudest = 0;
    int burstAt = kRate / 10, burstEnd = kRate / 5;
    for (int f = 0; f < kRate / 2; ++f) {
        const float level = f >= burstAt && f < burstEnd ? 6.f : 0.2f;
        const float s = level * std::sin(static_cast<float>(f) * 0.07f);
        float frame[2] = {s, -0.5f * s};
        limiter.process(frame, 1, 2);
        loudest = std::max({loudest, std::abs(frame[0]), std::abs(frame[1])});
        gains.push_back(limiter.gain());
    }
    EXPECT_LE(loudest, ceiling);
    EXPECT_GT(loudest, 0.95f * ceiling) << "the burst is pulled down to the ceiling, not below";
    // The quiet passage passes at the headroom gain alone.
    EXPECT_FLOAT_EQ(gains[static_cast<size_t>(burstAt - 1)], 1.f);
    // The glide: no frame's gain falls by more than a share of the whole drop.
    float steepest = 0;
    for (size_t f = 1; f < gains.size(); ++f)
        steepest = std::max(steepest, gains[f - 1] - gains[f]);
    const float drop = 1.f - *std::min_element(gains.begin(), gains.end());
    EXPECT_GT(drop, 0.5f);
    EXPECT_LE(steepest, drop / static_cast<float>(la) * 1.5f);
    // Released: most of the way back a quarter second after the burst.
    EXPECT_GT(gains.back(), 0.85f);
}

// Without look-ahead the limiter meets a peak in the same frame: still nothing above the ceiling.
TEST(LimiterTest, WithoutLookAheadItStillNeverPassesTheCeiling) {
    engine::Limiter::Settings s;
    s.lookAheadSeconds = 0;
    engine::Limiter limiter(kRate, s);
    EXPECT_EQ(limiter.lookAhead(), 0);
    std::vector<float> burst(2000);
    for (size_t i = 0; i < burst.size(); ++i) burst[i] = 5.f * std::sin(static_cast<float>(i));
    limiter.process(burst.data(), static_cast<int>(burst.size()), 1);
    for (float v : burst) ASSERT_LE(std::abs(v), s.ceiling);
}

}  // namespace
