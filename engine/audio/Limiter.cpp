/*
 * Applies a fixed gain to each frame, then one limiter gain shared by its channels, which keeps
 * their balance. That gain carries over between calls, so the blocks of a stream must come in
 * order.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At 48000 Hz and 0.12 s the release step is 1 - exp(-1/5760), about 0.00017 per frame.
Limiter::Limiter(int sampleRate, Settings s)
    : headroom_(std::pow(10.f, s.headroomDb / 20.f)),
      ceiling_(s.ceiling),
      release_(1.f - std::exp(-1.f / (std::max(1e-3f, s.releaseSeconds) *
                                      static_cast<float>(std::max(1, sampleRate))))) {}

void Limiter::process(float* samples, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<long>(f) * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) {
            frame[c] *= headroom_;
            peak = std::max(peak, std::abs(frame[c]));
        }
        // Attack at once (no sample passes the ceiling), release along an exponential.
        gain_ += (1.f - gain_) * release_;
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

}  // namespace engine
