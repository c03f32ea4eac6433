#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Sound through SDL2_mixer: each voice is one mixer channel.
/// A voice id carries the channel's play count, so an id kept after its sound ended never
/// reaches a later sound that reuses the channel.
class SdlAudioBackend final : public AudioBackend {
public:
    /// Returns nullptr and sets error (when given) if no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> create(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    [[nodiscard]] bool available() const override { return true; }
    int loadClip(const PcmBuffer& pcm) override;
    int play(int clip, bool loop) override;
    void stop(int voice) override;
    [[nodiscard]] bool playing(int voice) const override;
    void setMuted(bool muted) override;
    void setPaused(bool paused) override;

    /// The device's actual format.
    [[nodiscard]] int deviceRate() const { return rate_; }
    [[nodiscard]] int deviceChannels() const { return channels_; }

private:
    struct Clip {
        std::vector<uint8_t> data;  // the chunk points into this; the mixer never frees it
        Mix_Chunk* chunk = nullptr;
    };
    SdlAudioBackend() = default;
    /// Same rate and sample format as the device: copies (or doubles to stereo) without
    /// resampling. False when a resampler is needed.
    bool copyInDeviceFormat(const PcmBuffer& pcm, std::vector<uint8_t>& out) const;
    /// Any other rate, through SDL's resampler.
    bool convert(const PcmBuffer& pcm, std::vector<uint8_t>& out) const;
    /// Channel of a voice id still current, else -1.
    [[nodiscard]] int channelOf(int voice) const;

    bool audioInit_ = false;
    bool mixerOpen_ = false;
    int rate_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    int channelCount_ = 0;
    bool paused_ = false;
    std::vector<std::unique_ptr<Clip>> clips_;
    std::vector<int> generation_;  // per channel, bumped by every play on it
};

}  // namespace engine
