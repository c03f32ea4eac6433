#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoftMixer.h"
#include "engine/backend/AudioBackend.h"

namespace engine {

/// Sound in a browser through an AudioWorklet: the worklet plays on the browser's audio thread
/// and asks the page for more when its queue runs low; the page's thread answers with the
/// engine's SoftMixer (the same mix as the desktop's). Builds for the web only.
class WebAudioBackend final : public AudioBackend {
public:
    /// Whether this browser has AudioWorklet (a secure page in a current browser).
    static bool supported();
    /// Returns nullptr and sets error when the browser cannot start one.
    static std::unique_ptr<WebAudioBackend> create(std::string* error);
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    [[nodiscard]] bool available() const override { return true; }
    int loadClip(const PcmBuffer& pcm) override;
    void unloadClip(int clip) override;
    int play(int clip, bool loop) override;
    void stop(int voice) override;
    [[nodiscard]] bool playing(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setMuted(bool muted) override;
    /// Also stops the browser's audio clock: a paused page spends nothing on sound.
    void setPaused(bool paused) override;

    /// The worklet's ask: mixes samples into the backend's own buffer and returns it.
    const int16_t* mix(int samples);

private:
    WebAudioBackend() = default;

    int rate_ = 0;
    std::unique_ptr<SoftMixer> mixer_;
    std::vector<std::vector<int16_t>> clips_;  // voices point into these
    std::vector<int16_t> buffer_;
};

}  // namespace engine
