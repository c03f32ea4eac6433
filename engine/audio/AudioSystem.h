#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
struct AudioClip;

/// The engine's side of sound: clips on the device, music, master mute and a record of what
/// played (tests and the headless run read it).
class AudioSystem {
public:
    explicit AudioSystem(AudioBackend& backend) : backend_(backend) {}

    struct Played {
        std::string clip;
        uint64_t source;  ///< instance id of the AudioSource, 0 for music
        double time;      ///< game time
    };

    /// Clips to synthesize and put on the device, a few per frame (see warmUp) or at first use.
    void upload(std::vector<const AudioClip*> clips);
    /// Prepares waiting clips for about budgetMs of work; true while some are left.
    bool warmUp(double budgetMs);
    /// Synthesizes and uploads a clip now if it is not ready yet.
    void prepare(const AudioClip& clip);
    int play(const AudioClip& clip, bool loop, uint64_t sourceId, double time);
    void stop(int voice);
    [[nodiscard]] bool playing(int voice) const;

    void playMusic(const AudioClip& clip, double time);
    void stopMusic();
    [[nodiscard]] const std::string& currentMusic() const { return musicName_; }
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
    void forgetEndedEffects();

    AudioBackend& backend_;
    bool muted_ = false;
    int musicVoice_ = -1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::vector<int> effectVoices_;  // recent effects, so a volume change reaches those still playing
    std::string musicName_;
    std::vector<Played> history_;
    std::vector<const AudioClip*> waiting_;
};

}  // namespace engine
