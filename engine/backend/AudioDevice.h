#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Where the mix goes: a stream of 16-bit interleaved samples at one rate and channel count,
/// filled by a callback whenever the sound card (or a browser's audio thread) wants more.
/// Everything else about sound (clips, voices, the mix) lives above it.
class AudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    /// Writes `count` interleaved samples (frames times kChannels). Called on the device's own
    /// thread, or on the caller's where the device has none (the web).
    using Fill = void (*)(void* user, int16_t* out, int count);
    /// Opens a device, paused; nullptr with the reason in error when there is none.
    using Opener = std::unique_ptr<AudioDevice> (*)(Fill fill, void* user, std::string* error);

    virtual ~AudioDevice() = default;
    /// Starts (or pauses) the stream; a paused device plays silence.
    virtual void setPaused(bool paused) = 0;
    /// What the log calls it ("pulseaudio driver", "audio worklet").
    [[nodiscard]] virtual std::string name() const = 0;
};

}  // namespace engine
