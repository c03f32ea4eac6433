#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

namespace {

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// A float draw lands on a grid of this many steps between the ends, both ends included.
constexpr uint32_t kFloatSteps = 1u << 24;

}  // namespace

SeededRandom::SeededRandom(uint64_t seed) {
    // Never all zero: splitmix64 gives four different words for any seed.
    for (uint64_t& word : s_) word = splitmix64(seed);
}

uint64_t SeededRandom::next() {
    const uint64_t out = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return out;
}

uint32_t SeededRandom::below(uint32_t n) {
    // The high 32 bits of 32 random bits times n; the low half says whether this draw falls in
    // the few that would make some results more likely than others (Lemire's method).
    uint64_t m = (next() >> 32) * n;
    if (static_cast<uint32_t>(m) < n) {
        const uint32_t reject = static_cast<uint32_t>(-n) % n;  // 2^32 mod n
        while (static_cast<uint32_t>(m) < reject) m = (next() >> 32) * n;
    }
    return static_cast<uint32_t>(m >> 32);
}

int SeededRandom::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    if (span == 1) return lo;
    return static_cast<int>(static_cast<int64_t>(lo) + below(span));
}

float SeededRandom::range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    const uint32_t k = below(kFloatSteps + 1);
    if (k == kFloatSteps) return hi;
    const float t = static_cast<float>(k) / static_cast<float>(kFloatSteps);  // exact
    // One operation a statement, so that no compiler fuses them into a multiply-add, which
    // rounds once where two roundings were written (and not on every machine).
    const float offset = (hi - lo) * t;
    const float v = lo + offset;
    return std::min(v, hi);  // a span that rounded up must not carry a draw past the end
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
