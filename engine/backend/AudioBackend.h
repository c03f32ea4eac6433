#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Mono 16-bit samples (every clip is mono: its voice is placed in the stereo picture as it plays).
struct PcmBuffer {
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    [[nodiscard]] float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f;
    }
};

/// The sound device. Voices are independent: playing on one never cuts another.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual bool available() const = 0;
    /// False while the device is still being opened (off the frame): clips wait until it is.
    [[nodiscard]] virtual bool ready() const { return true; }
    /// False for a device that never sounds (headless): clips then skip synthesis.
    [[nodiscard]] virtual bool wantsSamples() const { return true; }
    /// Returns a clip handle (>= 0), or -1 when the clip cannot be used. The samples are taken
    /// over where the device can keep them as they are (give them with std::move).
    virtual int loadClip(PcmBuffer pcm) = 0;
    /// Frees a clip's samples; voices playing it stop. The handle is not used again.
    virtual void unloadClip(int clip) { (void)clip; }
    /// Starts a clip; returns a voice id (>= 0), or -1 when nothing plays.
    virtual int play(int clip, bool loop) = 0;
    virtual void stop(int voice) = 0;
    [[nodiscard]] virtual bool playing(int voice) const = 0;
    /// Loudness of one playing voice, 0 (silent) to 1 (as recorded).
    virtual void setVolume(int voice, float volume) = 0;
    /// Where one playing voice sounds, -1 (left) to 1 (right); a device of one channel ignores it.
    virtual void setPan(int voice, float pan) {
        (void)voice;
        (void)pan;
    }
    /// The master switch: silences every voice without changing their volumes.
    virtual void setMuted(bool muted) = 0;
    /// Pauses every voice (app in background) without losing their place.
    virtual void setPaused(bool paused) = 0;
};

}  // namespace engine
