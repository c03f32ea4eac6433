#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoftMixer.h"
#include "engine/backend/AudioBackend.h"
#include "engine/backend/AudioDevice.h"

namespace engine {

/// Sound through an AudioDevice: SDL's own (SdlAudioDevice), or a browser's audio worklet, in
/// stereo. Voices are mixed by the engine's own SoftMixer, which places each in the stereo picture
/// and sums them with headroom and a limiter instead of clipping each sum.
class SdlAudioBackend final : public AudioBackend {
public:
    /// Returns nullptr and sets error (when given) if no audio device can be opened. open makes
    /// the device (SDL's own unless another is given).
    static std::unique_ptr<SdlAudioBackend> create(std::string* error,
                                                   AudioDevice::Opener open = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    [[nodiscard]] bool available() const override { return true; }
    int loadClip(PcmBuffer pcm) override;
    void unloadClip(int clip) override;
    int play(int clip, bool loop) override;
    void stop(int voice) override;
    [[nodiscard]] bool playing(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setPan(int voice, float pan) override;
    void setMuted(bool muted) override;
    void setPaused(bool paused) override;

    /// The stream's format: clips are brought to its rate (and stay mono) when they are loaded.
    [[nodiscard]] int deviceRate() const { return rate_; }
    [[nodiscard]] int deviceChannels() const { return channels_; }

private:
    struct Clip {
        std::vector<int16_t> samples;  // mono at the device's rate; voices point into them
    };
    SdlAudioBackend() = default;
    /// Any rate but the device's, through SDL's resampler.
    bool convert(const PcmBuffer& pcm, std::vector<int16_t>& out) const;
    static void mixInto(void* self, int16_t* out, int count);

    int rate_ = 0;
    int channels_ = 0;
    std::vector<std::unique_ptr<Clip>> clips_;
    std::unique_ptr<SoftMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;  // after the mixer: stops before it goes
};

}  // namespace engine
