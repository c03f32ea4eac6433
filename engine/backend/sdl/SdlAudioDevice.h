#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/AudioDevice.h"

namespace engine {

/// The sound card through SDL's own audio device: a stereo stream of 16-bit samples at a fixed
/// rate, filled by a callback on the device's thread. SDL converts it to whatever the hardware
/// takes. Everything else about sound (clips, voices, the mix) lives above it.
class SdlAudioDevice final : public AudioDevice {
public:
    /// Opens the default device, paused; nullptr with the reason in error when there is none.
    /// The callback runs on the device's thread.
    static std::unique_ptr<AudioDevice> open(Fill fill, void* user, std::string* error);
    /// Stops the callback before anything it reads goes.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void setPaused(bool paused) override;
    /// SDL's audio driver in use ("pulseaudio driver", "dummy driver"...).
    [[nodiscard]] std::string name() const override;

private:
    SdlAudioDevice() = default;
    static void callback(void* self, uint8_t* stream, int bytes);

    uint32_t id_ = 0;
    bool audioInit_ = false;
    Fill fill_ = nullptr;
    void* user_ = nullptr;
};

}  // namespace engine
