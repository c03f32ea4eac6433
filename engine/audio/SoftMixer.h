#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine {

/// Mixes any number of mono 16-bit voices into one stream with headroom and a limiter, so a crowd
/// of sounds gets quieter instead of clipping; on two channels each voice sits where its pan puts
/// it. The samples a voice plays are not copied: they must stay alive and unchanged until the
/// voice stops. Safe to call from the game's thread while the audio device's thread calls mix().
class SoftMixer {
public:
    /// channels: interleaved samples per frame of the output (1 or 2); clips are always mono.
    SoftMixer(int sampleRate, int channels, int maxVoices = 32,
              Limiter::Settings limiter = Limiter::Settings{});

    /// Starts mono samples and returns a voice id, or -1 when every voice is busy. The voice
    /// starts in the middle, at full volume.
    int play(const int16_t* samples, std::size_t count, bool loop);
    void stop(int voice);
    /// Stops every voice playing these samples (their owner is about to free them).
    void stopSamples(const int16_t* samples);
    [[nodiscard]] bool playing(int voice) const;
    /// Loudness of one voice, 0 to 1 (1 when it starts).
    void setVolume(int voice, float volume);
    /// Where one voice sits, -1 (left) to 1 (right). The middle plays at full level on both
    /// channels; towards a side the far channel fades out along a quarter cosine while the near
    /// one stays full, so a sound keeps its loudness wherever it is. Nothing on one channel.
    void setPan(int voice, float pan);
    void setMuted(bool muted);
    /// A paused mixer writes silence and keeps every voice where it was.
    void setPaused(bool paused);

    /// Writes `count` interleaved samples of the mix to out.
    void mix(int16_t* out, int count);

    [[nodiscard]] int channels() const { return channels_; }

private:
    struct Voice {
        const int16_t* samples = nullptr;
        std::size_t count = 0, pos = 0;
        bool loop = false;
        int generation = 0;
        float volume = 1;
        float left = 1, right = 1;  // gains of the two channels, from the pan
    };
    [[nodiscard]] int slotOf(int voice) const;

    const int channels_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    Limiter limiter_;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace engine
