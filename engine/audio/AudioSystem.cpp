#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/Engine.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/AudioBackend.h"

namespace engine {

namespace {
constexpr size_t kHistoryLimit = 4096;
constexpr size_t kTrackedEffects = 64;
}

void AudioSystem::upload(std::vector<const AudioClip*> clips) {
    for (const AudioClip* c : clips) {
        if (backend_.wantsSamples()) waiting_.push_back(c);
        else {
            // A silent device still keeps voices, so sources know what is playing.
            c->ready = true;
            c->handle = backend_.loadClip(c->pcm);
        }
    }
}

void AudioSystem::prepare(const AudioClip& clip) {
    if (clip.ready) return;
    clip.ready = true;
    std::string error;
    if (!synthesize(clip.recipe, clip.pcm, error)) {
        Log::error("sound \"" + clip.name + "\": " + error);
        return;
    }
    clip.handle = backend_.loadClip(clip.pcm);
    // The device keeps its own copy in its own format.
    PcmBuffer().samples.swap(clip.pcm.samples);
}

bool AudioSystem::warmUp(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    while (!waiting_.empty()) {
        const AudioClip* c = waiting_.back();
        waiting_.pop_back();
        prepare(*c);
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) break;
    }
    return !waiting_.empty();
}

int AudioSystem::play(const AudioClip& clip, bool loop, uint64_t sourceId, double time) {
    if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    history_.push_back({clip.name, sourceId, time});
    prepare(clip);
    if (clip.handle < 0) return -1;
    const int voice = backend_.play(clip.handle, loop);
    if (voice < 0) return voice;
    const bool music = sourceId == 0;
    backend_.setVolume(voice, music ? musicVolume_ : effectsVolume_);
    if (!music) {
        if (effectVoices_.size() >= kTrackedEffects) forgetEndedEffects();
        effectVoices_.push_back(voice);
    }
    return voice;
}

void AudioSystem::forgetEndedEffects() {
    effectVoices_.erase(std::remove_if(effectVoices_.begin(), effectVoices_.end(),
                                       [&](int v) { return !backend_.playing(v); }),
                        effectVoices_.end());
    // Looping effects that never end: keep the newest.
    if (effectVoices_.size() >= kTrackedEffects)
        effectVoices_.erase(effectVoices_.begin(), effectVoices_.begin() + kTrackedEffects / 2);
}

void AudioSystem::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (musicVoice_ >= 0) backend_.setVolume(musicVoice_, musicVolume_);
}

void AudioSystem::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    forgetEndedEffects();
    for (int v : effectVoices_) backend_.setVolume(v, effectsVolume_);
}

void AudioSystem::stop(int voice) {
    if (voice >= 0) backend_.stop(voice);
}

bool AudioSystem::playing(int voice) const {
    return voice >= 0 && backend_.playing(voice);
}

void AudioSystem::playMusic(const AudioClip& clip, double time) {
    if (musicName_ == clip.name && (musicVoice_ < 0 || backend_.playing(musicVoice_))) return;
    stopMusic();
    musicName_ = clip.name;
    musicVoice_ = play(clip, true, 0, time);
}

void AudioSystem::stopMusic() {
    stop(musicVoice_);
    musicVoice_ = -1;
    musicName_.clear();
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    backend_.setMuted(muted);
}

void AudioSystem::setPaused(bool paused) {
    backend_.setPaused(paused);
}

void AudioSource::Awake() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    auto& audio = engine().audio();
    audio.stop(voice_);
    voice_ = -1;
    ++playCount_;
    if (clip) voice_ = audio.play(*clip.clip, loop, instanceId(), engine().time().time);
}

void AudioSource::stop() {
    engine().audio().stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const {
    return engine().audio().playing(voice_);
}

void AudioSource::OnDisable() {
    stop();
}

void MusicPlayer::Start() {
    if (clip) engine().audio().playMusic(*clip.clip, engine().time().time);
}

}  // namespace engine
