#pragma once

#include <functional>
#include <memory>

#include "engine/backend/AudioBackend.h"

namespace engine {

/// Opens the real device at first use, so the first frame does not wait for the sound system.
/// When opening fails, sound stays off for the run.
class DeferredAudioBackend final : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    explicit DeferredAudioBackend(Opener open) : open_(std::move(open)) {}

    bool available() const override { return device().available(); }
    int loadClip(const PcmBuffer& pcm) override { return device().loadClip(pcm); }
    int play(int clip, bool loop) override { return device().play(clip, loop); }
    void stop(int voice) override { device().stop(voice); }
    bool playing(int voice) const override { return device().playing(voice); }
    void setVolume(int voice, float volume) override { device().setVolume(voice, volume); }
    void setMuted(bool muted) override {
        muted_ = muted;
        if (real_) real_->setMuted(muted);
    }
    void setPaused(bool paused) override {
        paused_ = paused;
        if (real_) real_->setPaused(paused);
    }

private:
    AudioBackend& device() const;

    Opener open_;
    mutable std::unique_ptr<AudioBackend> real_;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace engine
