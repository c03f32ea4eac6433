#pragma once

#include <vector>

#include "engine/backend/AudioBackend.h"
#include "engine/backend/VideoBackend.h"

namespace engine {

/// No window: draws nothing, but counts what it was asked to draw and lets tests inject events.
class NullVideoBackend final : public VideoBackend {
public:
    explicit NullVideoBackend(Vec2 size = {1000, 600}) : size_(size) {}

    bool headless() const override { return true; }
    void pollEvents(std::vector<InputEvent>& out) override;
    Vec2 outputSize() const override { return size_; }
    void beginFrame(Color) override { draws_ = 0; }
    void drawSprite(const SpriteAsset&, const SpriteDraw&) override { ++draws_; }
    void fillRect(const Rect&, Color) override { ++draws_; }
    void drawText(std::string_view, const TextDraw&) override { ++draws_; }
    void setClip(const Rect&) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string& path, std::string& error) override;
    void setFullscreen(bool on) override { fullscreen_ = on; }
    bool fullscreen() const override { return fullscreen_; }
    void openURL(const std::string&) override {}
    struct Rumble {
        float strength, seconds;
    };
    void rumble(float strength, float seconds) override { rumbles_.push_back({strength, seconds}); }
    /// Every rumble asked for so far, oldest first.
    [[nodiscard]] const std::vector<Rumble>& rumbles() const { return rumbles_; }

    /// The window took a new shape (turned, resized).
    void setSize(Vec2 size) { size_ = size; }
    /// Delivered at the next poll.
    void queue(const InputEvent& e) { queued_.push_back(e); }
    [[nodiscard]] int drawsLastFrame() const { return draws_; }

private:
    Vec2 size_;
    bool fullscreen_ = false;
    int draws_ = 0;
    std::vector<InputEvent> queued_;
    std::vector<Rumble> rumbles_;
};

/// No sound device: clips "play" silently until stopped.
class NullAudioBackend final : public AudioBackend {
public:
    bool available() const override { return true; }
    bool wantsSamples() const override { return false; }
    int loadClip(PcmBuffer) override { return clips_++; }
    int play(int clip, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setPan(int voice, float pan) override;
    void setMuted(bool muted) override { muted_ = muted; }
    void setPaused(bool paused) override { paused_ = paused; }
    /// The volume a voice was given last (1 when never set).
    [[nodiscard]] float volume(int voice) const;
    /// The pan a voice was given last (0 when never set).
    [[nodiscard]] float pan(int voice) const;
    /// Voices started so far; the newest is voiceCount() - 1.
    [[nodiscard]] int voiceCount() const { return static_cast<int>(voices_.size()); }

    [[nodiscard]] bool muted() const { return muted_; }
    [[nodiscard]] bool paused() const { return paused_; }

private:
    int clips_ = 0;
    std::vector<bool> voices_;
    std::vector<float> volumes_;
    std::vector<float> pans_;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace engine
