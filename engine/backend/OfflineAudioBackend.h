#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SoftMixer.h"
#include "engine/backend/AudioBackend.h"

namespace engine {

/// A sound device with no speaker: its voices are mixed by the same SoftMixer as the real
/// device's, into memory, as the caller hands it time. Tools record with it what a run sounds
/// like, sample for sample the same on every machine.
class OfflineAudioBackend final : public AudioBackend {
public:
    explicit OfflineAudioBackend(int sampleRate = 44100, int channels = 2);

    [[nodiscard]] bool available() const override { return true; }
    /// Clips must come at the device's rate; any other is refused (-1).
    int loadClip(PcmBuffer pcm) override;
    void unloadClip(int clip) override;
    int play(int clip, bool loop) override;
    void stop(int voice) override { mixer_.stop(voice); }
    [[nodiscard]] bool playing(int voice) const override { return mixer_.playing(voice); }
    void setVolume(int voice, float volume) override { mixer_.setVolume(voice, volume); }
    void setPan(int voice, float pan) override { mixer_.setPan(voice, pan); }
    void setMuted(bool muted) override { mixer_.setMuted(muted); }
    void setPaused(bool paused) override { mixer_.setPaused(paused); }

    /// Mixes the next `seconds` onto the recording (fractions of a frame carry over).
    void advance(double seconds);
    /// Everything mixed so far: interleaved frames of channels().
    [[nodiscard]] const std::vector<int16_t>& recording() const { return recording_; }
    [[nodiscard]] int sampleRate() const { return rate_; }
    [[nodiscard]] int channels() const { return mixer_.channels(); }

private:
    int rate_;
    SoftMixer mixer_;
    std::vector<std::unique_ptr<std::vector<int16_t>>> clips_;
    std::vector<int16_t> recording_;
    double owed_ = 0;  // frames due but not yet mixed
};

}  // namespace engine
