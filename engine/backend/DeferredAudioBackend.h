#pragma once

#include <functional>
#include <memory>

#include "engine/backend/AudioBackend.h"
#include "engine/core/Workers.h"

namespace engine {

/// Opens the real device on a worker (openInBackground), or else at first use, so no frame
/// waits for the sound system. Until it is open nothing sounds; when opening fails, sound
/// stays off for the run.
class DeferredAudioBackend final : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    explicit DeferredAudioBackend(Opener open) : open_(std::move(open)) {}
    /// Waits for an open still under way: the device must not open after its owner went.
    ~DeferredAudioBackend() override;

    /// Starts opening the device now, on the workers (which must outlive the opening).
    void openInBackground(Workers& workers);

    bool available() const override { return device().available(); }
    bool ready() const override;
    int loadClip(PcmBuffer pcm) override { return device().loadClip(std::move(pcm)); }
    void unloadClip(int clip) override { device().unloadClip(clip); }
    int play(int clip, bool loop) override { return device().play(clip, loop); }
    void stop(int voice) override { device().stop(voice); }
    bool playing(int voice) const override { return device().playing(voice); }
    void setVolume(int voice, float volume) override { device().setVolume(voice, volume); }
    void setPan(int voice, float pan) override { device().setPan(voice, pan); }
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
    mutable Task<std::unique_ptr<AudioBackend>> opening_;
    mutable std::unique_ptr<AudioBackend> real_;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace engine
