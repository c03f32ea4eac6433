/*
 * Mixes sound into a growing memory buffer: play gives the mixer a pointer into samples that
 * clips_ owns, and nothing is mixed until advance is called.
 */
#include "engine/backend/OfflineAudioBackend.h"

#include <cmath>

namespace engine {

OfflineAudioBackend::OfflineAudioBackend(int sampleRate, int channels)
    : rate_(sampleRate), mixer_(sampleRate, channels) {}

int OfflineAudioBackend::loadClip(PcmBuffer pcm) {
    if (pcm.samples.empty() || pcm.sampleRate != rate_) return -1;
    clips_.push_back(std::make_unique<std::vector<int16_t>>(std::move(pcm.samples)));
    // The clip number is its index; unloading empties the slot without reusing it, so other
    // numbers stay valid.
    return static_cast<int>(clips_.size()) - 1;
}

void OfflineAudioBackend::unloadClip(int clip) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size()) || !clips_[static_cast<size_t>(clip)])
        return;
    // Voices read these samples by pointer, so they must stop before the memory goes.
    mixer_.stopSamples(clips_[static_cast<size_t>(clip)]->data());
    clips_[static_cast<size_t>(clip)].reset();
}

int OfflineAudioBackend::play(int clip, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size()) || !clips_[static_cast<size_t>(clip)])
        return -1;
    const auto& samples = *clips_[static_cast<size_t>(clip)];
    return mixer_.play(samples.data(), samples.size(), loop);
}

void OfflineAudioBackend::advance(double seconds) {
    // At 44100 Hz, 0.0001 s owes 4.41 frames: 4 are mixed now and 0.41 waits for the next call.
    owed_ += seconds * rate_;
    const auto frames = static_cast<long>(std::floor(owed_));
    if (frames <= 0) return;
    owed_ -= static_cast<double>(frames);
    const size_t at = recording_.size();
    recording_.resize(at + static_cast<size_t>(frames) * static_cast<size_t>(channels()));
    mixer_.mix(recording_.data() + at, static_cast<int>(recording_.size() - at));
}

}  // namespace engine
