/*
 * Draws numbers from a seeded generator, or from queued answers that fall back to such a generator
 * once their queue is empty.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

int SeededRandom::range(int lo, int hi) {
    // An empty or one-value range, such as 3 to 4, gives lo without advancing the generator.
    if (hi <= lo + 1) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(gen_);
}

float SeededRandom::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // Draw on a grid that contains both ends exactly.
    constexpr uint32_t steps = 1u << 24;
    // A float holds whole numbers up to 2^24 exactly, so t can be exactly 0 or 1.
    std::uniform_int_distribution<uint32_t> d(0, steps);
    float t = static_cast<float>(d(gen_)) / static_cast<float>(steps);
    return t >= 1.f ? hi : lo + (hi - lo) * t;
}

int ScriptedRandom::range(int lo, int hi) {
    if (ints_.empty()) return fallback_.range(lo, hi);
    int v = ints_.front();
    ints_.pop_front();
    // The queued value is used up even when the range is empty; a queued 7 asked for 0 to 3 gives
    // 2.
    return hi <= lo ? lo : std::clamp(v, lo, hi - 1);
}

float ScriptedRandom::range(float lo, float hi) {
    if (floats_.empty()) return fallback_.range(lo, hi);
    float v = floats_.front();
    floats_.pop_front();
    return std::clamp(v, lo, hi);
}

}  // namespace engine
