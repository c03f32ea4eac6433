#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundCache.h"
#include "engine/core/Workers.h"

namespace engine {

class AudioBackend;
struct AudioClip;

/// The engine's side of sound: clips on the device, music, master mute and a record of what
/// played (tests and the headless run read it). Samples are made on the workers, never inside
/// a frame: effects as soon as content is known, music when it is first played. A clip whose
/// samples are not ready yet does not sound (the record still lists it); music starts as soon
/// as its samples arrive, and leaves the device when it stops.
class AudioSystem {
public:
    /// The workers must finish (or drop) the system's jobs before the clips they read go.
    AudioSystem(AudioBackend& backend, Workers& workers) : backend_(backend), workers_(workers) {}
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    struct Played {
        std::string clip;
        uint64_t source;  ///< instance id of the AudioSource, 0 for music
        double time;      ///< game time
        float pan = 0;    ///< -1 left to 1 right
    };

    /// Where made samples are kept between runs; empty (the default): nowhere.
    void setCacheDir(const std::string& dir) { cache_ = SoundCache(dir); }
    /// The game's clips: effects start being made now, music waits until it is played.
    void upload(const std::vector<const AudioClip*>& clips);
    /// Once a frame: hands finished clips to the device and starts music that waited for them.
    void update();
    /// Blocks until every clip asked for so far is on the device (tools and tests).
    void finishLoading();
    /// True once the clip can sound (or can never: a bad recipe, no device).
    [[nodiscard]] bool loaded(const AudioClip& clip) const;

    /// pan: where it sounds, -1 (left) to 1 (right).
    int play(const AudioClip& clip, bool loop, uint64_t sourceId, double time, float pan = 0);
    void stop(int voice);
    [[nodiscard]] bool playing(int voice) const;

    void playMusic(const AudioClip& clip, double time);
    void stopMusic();
    /// Name of the music playing (or waiting for its samples), empty when there is none.
    [[nodiscard]] std::string currentMusic() const;
    /// The music's voice on the device, -1 when none plays.
    [[nodiscard]] int musicVoice() const { return musicVoice_; }

    void setMuted(bool muted);
    [[nodiscard]] bool muted() const { return muted_; }
    /// Loudness of the music and of every other sound, 0 to 1; applied at once to what plays.
    /// Mute stays the master switch above both.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    [[nodiscard]] float musicVolume() const { return musicVolume_; }
    [[nodiscard]] float effectsVolume() const { return effectsVolume_; }
    void setPaused(bool paused);

    [[nodiscard]] const std::vector<Played>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

private:
    struct Made {
        PcmBuffer pcm;
        std::string error;
    };
    struct Slot {
        Task<Made> making;  ///< while the samples are being made
        int handle = -1;    ///< the device's clip
        bool done = false;  ///< on the device, or never will be
    };
    Slot& request(const AudioClip& clip);
    /// Moves finished samples to the device; true once the slot is done.
    bool deliver(const AudioClip& clip, Slot& slot);
    void record(const AudioClip& clip, uint64_t sourceId, double time, float pan);
    void forgetEndedEffects();

    AudioBackend& backend_;
    Workers& workers_;
    SoundCache cache_{""};
    std::unordered_map<const AudioClip*, Slot> slots_;
    bool muted_ = false;
    int musicVoice_ = -1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::vector<int>
        effectVoices_;  // recent effects, so a volume change reaches those still playing
    const AudioClip* musicClip_ = nullptr;
    const AudioClip* musicWaiting_ = nullptr;  ///< music asked for before its samples were made
    std::vector<Played> history_;
};

}  // namespace engine
