#pragma once

#include <cstdint>
#include <deque>

namespace engine {

/// The random source. Integer draws come from [lo, hi) and never yield hi;
/// float draws come from [lo, hi] and include both ends.
class Random {
public:
    virtual ~Random() = default;
    [[nodiscard]] virtual int range(int lo, int hi) = 0;
    [[nodiscard]] virtual float range(float lo, float hi) = 0;
};

/// Deterministic for a given seed, and the same numbers on every build and platform: the
/// generator (xoshiro256**, its state spread from the seed by splitmix64) and the way a draw is
/// put into a range are this code's own arithmetic, not a standard library's distributions,
/// whose algorithms each library chooses. tests/engine/core/RandomTest.cpp pins the sequence.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint64_t seed);
    int range(int lo, int hi) override;
    float range(float lo, float hi) override;

    /// The generator's next 64 bits.
    [[nodiscard]] uint64_t next();
    /// Uniform in [0, n) for n >= 1, without bias (multiply, and draw again in the rare case
    /// that would favour some values).
    [[nodiscard]] uint32_t below(uint32_t n);

private:
    uint64_t s_[4];
};

/// Hands out queued answers (clamped into the asked range); falls back to a seeded source when
/// empty.
class ScriptedRandom final : public Random {
public:
    void pushInt(int v) { ints_.push_back(v); }
    void pushFloat(float v) { floats_.push_back(v); }
    int range(int lo, int hi) override;
    float range(float lo, float hi) override;

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    SeededRandom fallback_{1};
};

}  // namespace engine
