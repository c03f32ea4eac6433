#pragma once

namespace engine {

/// Keeps a mix of many voices under full scale. Every sample first gets a fixed headroom gain,
/// then a peak limiter: when a sample (of any channel) would pass the ceiling the gain drops at
/// once to just meet it, and it recovers smoothly once the loud part has passed. Samples are
/// floats at full scale ±1.
class Limiter {
public:
    struct Settings {
        float headroomDb = -6.f;       ///< fixed gain before limiting
        float ceiling = 0.89f;         ///< the largest magnitude let through (about -1 dBFS)
        float releaseSeconds = 0.12f;  ///< time for the gain to win back about two thirds
    };

    Limiter(int sampleRate, Settings settings);
    explicit Limiter(int sampleRate) : Limiter(sampleRate, Settings{}) {}

    /// Limits `frames` interleaved frames of `channels` samples in place.
    void process(float* samples, int frames, int channels);

    /// The limiter's own gain now (1 when it is not pulling the level down).
    [[nodiscard]] float gain() const { return gain_; }
    [[nodiscard]] float headroom() const { return headroom_; }

private:
    float headroom_;
    float ceiling_;
    float release_;  // per-sample step of the gain back towards 1
    float gain_ = 1.f;
};

}  // namespace engine
