#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

// The numbers a seed gives, pinned. The web build runs this file under node: a change of the
// generator, of the way a draw is put into a range or of the compiler's float arithmetic shows
// here first, before it shows as a battle that a recording no longer replays.
TEST(SeededRandom, ASeedGivesTheseNumbersOnEveryBuild) {
    struct IntCase {
        uint64_t seed;
        int lo, hi;
        std::vector<int> draws;
    };
    const IntCase ints[] = {
        {12345, 0, 4, {2, 0, 3, 0, 2, 0, 0, 1}},
        {7, -3, 7, {4, -1, 5, 6, 6, 5, -3, -2}},
        {7,
         INT_MIN,
         INT_MAX,
         {861469430, -950256235, 1458688840, 2066298994, 2108228843, 1601051874}},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << c.seed << ", [" << c.lo << ", " << c.hi << ")");
        engine::SeededRandom r(c.seed);
        std::vector<int> got;
        for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(r.range(c.lo, c.hi));
        EXPECT_EQ(got, c.draws);
    }

    struct FloatCase {
        uint64_t seed;
        float lo, hi;
        std::vector<float> draws;  // exactly, bit for bit
    };
    const FloatCase floats[] = {
        {99,
         0.f,
         1.f,
         {0.348703861f, 0.56400001f, 0.378214538f, 0.785951972f, 0.205797672f, 0.0586531758f}},
        {99,
         -1.5f,
         2.5f,
         {-0.105184555f, 0.756000042f, 0.0128581524f, 1.64380789f, -0.676809311f, -1.2653873f}},
        {1,
         -18.f,
         18.f,
         {7.30518723f, 0.735719681f, 2.66780472f, -3.91217136f, 7.098423f, -12.8314066f}},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << c.seed << ", [" << c.lo << ", " << c.hi << "]");
        engine::SeededRandom r(c.seed);
        std::vector<float> got;
        for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(r.range(c.lo, c.hi));
        EXPECT_EQ(got, c.draws);
    }

    // The generator itself: xoshiro256** with its state spread from the seed by splitmix64.
    engine::SeededRandom raw(0);
    const std::vector<uint64_t> words = {raw.next(), raw.next(), raw.next(), raw.next()};
    EXPECT_EQ(words, (std::vector<uint64_t>{0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull,
                                            0x1a5f849d4933e6e0ull, 0x6aa594f1262d2d2cull}));
}

TEST(SeededRandom, IntegerDrawsNeverReachTheUpperBoundAndFloatDrawsStayInside) {
    engine::SeededRandom r(42);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        int v = r.range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = r.range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_FLOAT_EQ(r.range(2.f, 2.f), 2.f);
    engine::ScriptedRandom s;
    s.pushInt(9);  // scripted answers are kept inside the asked range
    s.pushFloat(7.f);
    EXPECT_EQ(s.range(0, 4), 3);
    EXPECT_FLOAT_EQ(s.range(0.f, 1.f), 1.f);  // the upper end is reachable for floats
}

}  // namespace
