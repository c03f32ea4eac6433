#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// The sound card through SDL's own audio device: a stereo stream of 16-bit samples at a fixed
/// rate, filled by a callback on the device's thread. SDL converts it to whatever the hardware
/// takes. Everything else about sound (clips, voices, the mix) lives above it.
class SdlAudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    /// Writes `count` interleaved samples (frames times kChannels); called on the device's thread.
    using Fill = void (*)(void* user, int16_t* out, int count);

    /// Opens the default device, paused; nullptr with the reason in error when there is none.
    static std::unique_ptr<SdlAudioDevice> open(Fill fill, void* user, std::string* error);
    /// Stops the callback before anything it reads goes.
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Starts (or pauses) the stream; a paused device plays silence.
    void setPaused(bool paused);
    /// The name of SDL's audio driver in use ("pulseaudio", "dummy"...).
    [[nodiscard]] static std::string driverName();

private:
    SdlAudioDevice() = default;
    static void callback(void* self, uint8_t* stream, int bytes);

    uint32_t id_ = 0;
    bool audioInit_ = false;
    Fill fill_ = nullptr;
    void* user_ = nullptr;
};

}  // namespace engine
