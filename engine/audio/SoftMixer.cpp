/*
 * Adds the active voices into a float buffer, runs the sum through the limiter and writes it out
 * as 16-bit samples. A voice is a slot in a fixed array, free while its samples pointer is null;
 * play() fills a slot, and mix() advances it and frees it at the end of a clip that does not loop.
 * One mutex guards the voices and the mute and pause flags, and mix() holds it for the whole
 * block.
 */
#include "engine/audio/SoftMixer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
constexpr float kScale = 32768.f;
}

SoftMixer::SoftMixer(int sampleRate, int channels, int maxVoices, Limiter::Settings limiter)
    : channels_(std::clamp(channels, 1, 2)),
      voices_(static_cast<std::size_t>(std::max(1, maxVoices))),
      limiter_(sampleRate, limiter) {}

int SoftMixer::play(const int16_t* samples, std::size_t count, bool loop) {
    if (!samples || count == 0) return -1;
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.samples) continue;
        const int n = static_cast<int>(voices_.size());
        // The generation makes ids of a reused slot differ. With 32 voices, slot 3 at generation 2
        // gives 2 * 32 + 3 = 67, and its next use gives 99. It wraps to 0 before the id could
        // overflow an int.
        v.generation = v.generation >= INT_MAX / n - 1 ? 0 : v.generation + 1;
        v.samples = samples;
        v.count = count;
        v.pos = 0;
        v.loop = loop;
        v.volume = 1;
        v.left = v.right = 1;
        return v.generation * n + static_cast<int>(i);
    }
    return -1;
}

// Undoes the id arithmetic of play() and gives -1 for a voice that ended or whose slot was taken
// over. Callers already hold the mutex, which cannot be locked twice by one thread.
int SoftMixer::slotOf(int voice) const {
    const int n = static_cast<int>(voices_.size());
    if (voice < 0) return -1;
    const Voice& v = voices_[static_cast<std::size_t>(voice % n)];
    return v.samples && v.generation == voice / n ? voice % n : -1;
}

void SoftMixer::stop(int voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (int slot = slotOf(voice); slot >= 0)
        voices_[static_cast<std::size_t>(slot)].samples = nullptr;
}

// Once this returns, mix() no longer reads the samples, because it takes the same lock for its
// whole run.
void SoftMixer::stopSamples(const int16_t* samples) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_)
        if (v.samples == samples) v.samples = nullptr;
}

bool SoftMixer::playing(int voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slotOf(voice) >= 0;
}

void SoftMixer::setVolume(int voice, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (int slot = slotOf(voice); slot >= 0)
        voices_[static_cast<std::size_t>(slot)].volume = std::clamp(volume, 0.f, 1.f);
}

void SoftMixer::setPan(int voice, float pan) {
    const float p = std::clamp(std::isfinite(pan) ? pan : 0.f, -1.f, 1.f);
    // The far side fades along a quarter cosine; the near side stays at full level.
    const float far = std::cos(std::abs(p) * 1.5707964f);
    std::lock_guard<std::mutex> lock(mutex_);
    if (int slot = slotOf(voice); slot >= 0) {
        Voice& v = voices_[static_cast<std::size_t>(slot)];
        // A pan of 0.5 gives left 0.71 and right 1; at 0 both stay at 1.
        v.left = p > 0 ? far : 1.f;
        v.right = p < 0 ? far : 1.f;
    }
}

void SoftMixer::setMuted(bool muted) {
    std::lock_guard<std::mutex> lock(mutex_);
    muted_ = muted;
}

void SoftMixer::setPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
}

void SoftMixer::mix(int16_t* out, int count) {
    if (count <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t n = static_cast<std::size_t>(count);
    // Returns before the limiter, so the frames held in its delay also wait and come out after the
    // pause.
    if (paused_) {
        std::fill(out, out + n, int16_t{0});
        return;
    }
    scratch_.assign(n, 0.f);
    const std::size_t frames = n / static_cast<std::size_t>(channels_);
    for (Voice& v : voices_) {
        std::size_t i = 0;
        while (v.samples && i < frames) {
            // Takes up to the end of the block or of the clip, whichever is nearer. A loop of 100
            // samples at position 90 fills 30 frames as 10, then 20 from its start.
            const std::size_t take = std::min(frames - i, v.count - v.pos);
            const float gain = v.volume / kScale;
            const int16_t* in = v.samples + v.pos;
            if (channels_ == 1) {
                for (std::size_t k = 0; k < take; ++k) scratch_[i + k] += in[k] * gain;
            } else {
                float* dst = scratch_.data() + 2 * i;
                const float l = gain * v.left, r = gain * v.right;
                for (std::size_t k = 0; k < take; ++k) {
                    dst[2 * k] += in[k] * l;
                    dst[2 * k + 1] += in[k] * r;
                }
            }
            i += take;
            v.pos += take;
            if (v.pos >= v.count) {
                if (v.loop)
                    v.pos = 0;
                else
                    v.samples = nullptr;
            }
        }
    }
    // Muted voices keep their place, so unmuting resumes the music where it would be.
    limiter_.process(scratch_.data(), static_cast<int>(frames), channels_);
    for (std::size_t i = 0; i < n; ++i) {
        // Full scale 1.0 becomes 32768, one more than int16_t holds, hence the upper bound.
        const float s = muted_ ? 0.f : std::clamp(scratch_[i] * kScale, -32768.f, 32767.f);
        out[i] = static_cast<int16_t>(std::lrint(s));
    }
}

}  // namespace engine
