#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, Settings s)
    : headroom_(std::pow(10.f, s.headroomDb / 20.f)),
      ceiling_(s.ceiling),
      release_(1.f - std::exp(-1.f / (std::max(1e-3f, s.releaseSeconds) *
                                      static_cast<float>(std::max(1, sampleRate))))),
      window_(static_cast<std::size_t>(std::lround(std::max(0.f, s.lookAheadSeconds) *
                                                   static_cast<float>(std::max(1, sampleRate))))) {}

void Limiter::process(float* samples, int frames, int channels) {
    if (channels_ != channels) {
        channels_ = channels;
        delay_.assign(window_ * static_cast<std::size_t>(channels), 0.f);
        held_.assign(window_ + 1, 1.f);
        heldSum_ = static_cast<double>(window_ + 1);
        heldAt_ = 0;
        minimum_.clear();
        head_ = 0;
    }
    const auto ch = static_cast<std::size_t>(channels);
    for (int f = 0; f < frames; ++f, ++frame_) {
        float* frame = samples + static_cast<long>(f) * channels;
        float peak = 0;
        for (std::size_t c = 0; c < ch; ++c) {
            frame[c] *= headroom_;
            peak = std::max(peak, std::abs(frame[c]));
        }
        // What this frame needs, never more than the gain has won back since the last peak.
        recovered_ += (1.f - recovered_) * release_;
        if (peak * recovered_ > ceiling_) recovered_ = ceiling_ / peak;
        // The smallest need over this frame, the ones in the delay and the one that leaves now.
        const std::size_t span = window_ + 1;
        while (!minimum_.empty() && minimum_.back().second >= recovered_) minimum_.pop_back();
        minimum_.emplace_back(frame_, recovered_);
        while (minimum_.front().first + span <= frame_) minimum_.pop_front();
        const float hold = minimum_.front().second;
        // Averaging that minimum over the last span frames glides the gain down in time: each
        // value averaged covers the frame that leaves now, so none is above what it needs.
        heldSum_ += static_cast<double>(hold) - held_[heldAt_];
        held_[heldAt_] = hold;
        heldAt_ = (heldAt_ + 1) % span;
        gain_ = static_cast<float>(heldSum_ / static_cast<double>(span));
        if (window_ == 0) {
            for (std::size_t c = 0; c < ch; ++c)
                frame[c] = std::clamp(frame[c] * gain_, -ceiling_, ceiling_);
            continue;
        }
        // Out goes the frame that came in window_ frames ago; in goes this one.
        float* slot = delay_.data() + head_ * ch;
        for (std::size_t c = 0; c < ch; ++c) {
            const float in = frame[c];
            // (The clamp only catches the rounding of the average.)
            frame[c] = std::clamp(slot[c] * gain_, -ceiling_, ceiling_);
            slot[c] = in;
        }
        head_ = (head_ + 1) % window_;
    }
}

}  // namespace engine
