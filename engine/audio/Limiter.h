#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

/// Keeps a mix of many voices under full scale without a click. Every sample first gets a fixed
/// headroom gain, then a look-ahead peak limiter: the output runs a moment (lookAheadSeconds)
/// behind the input, so when a frame would pass the ceiling the gain glides down over that
/// moment to meet it exactly as it leaves, and it recovers smoothly once the loud part has
/// passed. No sample of any channel ever leaves above the ceiling. Samples are floats at full
/// scale ±1.
class Limiter {
public:
    struct Settings {
        float headroomDb = -4.f;       ///< fixed gain before limiting
        float ceiling = 0.89f;         ///< the largest magnitude let through (about -1 dBFS)
        float releaseSeconds = 0.12f;  ///< time for the gain to win back about two thirds
        float lookAheadSeconds =
            0.0015f;  ///< the delay over which the gain glides down (0: at once)
    };

    Limiter(int sampleRate, Settings settings);
    explicit Limiter(int sampleRate) : Limiter(sampleRate, Settings{}) {}

    /// Limits `frames` interleaved frames of `channels` samples in place: what comes out is the
    /// input of lookAhead() frames earlier (silence at the very start). The channel count must
    /// stay the same from call to call.
    void process(float* samples, int frames, int channels);

    /// The gain applied to the last frame that came out (1 when nothing is pulled down).
    [[nodiscard]] float gain() const { return gain_; }
    [[nodiscard]] float headroom() const { return headroom_; }
    /// The delay from input to output, in frames.
    [[nodiscard]] int lookAhead() const { return static_cast<int>(window_); }

private:
    float headroom_;
    float ceiling_;
    float release_;  // per-frame step of the gain back towards 1
    std::size_t window_;
    float recovered_ = 1.f;  // the released gain, before the look-ahead
    float gain_ = 1.f;
    // The last window_ frames of input (interleaved), the oldest next out.
    std::vector<float> delay_;
    std::size_t head_ = 0;
    int channels_ = 0;
    // Gains each frame of the window needs; the smallest over a window is at the front.
    std::vector<float> need_;
    std::deque<std::pair<std::size_t, float>> minimum_;
    std::vector<float> held_;  // the windowed minimum of the last window_ + 1 frames, for the glide
    std::size_t heldAt_ = 0;
    double heldSum_ = 0;
    std::size_t frame_ = 0;
};

}  // namespace engine
