#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/AudioDevice.h"

namespace engine {

/// A browser's sound through an AudioWorklet: the worklet plays on the browser's audio thread and
/// asks the page for more when its queue runs low; the page's thread answers with the fill
/// callback (the engine's mixer). Builds for the web only.
class WebAudioDevice final : public AudioDevice {
public:
    /// Whether this browser has AudioWorklet (a secure page in a current browser).
    static bool supported();
    static std::unique_ptr<AudioDevice> open(Fill fill, void* user, std::string* error);
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    /// Also stops the browser's audio clock: a paused page spends nothing on sound.
    void setPaused(bool paused) override;
    [[nodiscard]] std::string name() const override { return "audio worklet"; }

    /// The worklet's ask for `frames` frames: fills the device's own buffer and returns it.
    const int16_t* fill(int frames);

private:
    WebAudioDevice() = default;

    Fill fill_ = nullptr;
    void* user_ = nullptr;
    bool paused_ = true;
    std::vector<int16_t> buffer_;
};

}  // namespace engine
