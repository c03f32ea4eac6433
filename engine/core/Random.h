#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>

namespace engine {

/// The random source. Integer draws come from [lo, hi) and never yield hi;
/// float draws come from [lo, hi] and include both ends.
class Random {
public:
    virtual ~Random() = default;
    [[nodiscard]] virtual int range(int lo, int hi) = 0;
    [[nodiscard]] virtual float range(float lo, float hi) = 0;
};

/// Deterministic for a given seed.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint64_t seed) : gen_(seed) {}
    int range(int lo, int hi) override;
    float range(float lo, float hi) override;

private:
    std::mt19937_64 gen_;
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
