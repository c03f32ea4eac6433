#include "engine/audio/AudioSystem.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/AudioBackend.h"

namespace engine {

namespace {
constexpr size_t kHistoryLimit = 4096;
}

void AudioSystem::upload(std::vector<AudioClip*> clips) {
    for (AudioClip* c : clips) c->handle = backend_.loadClip(c->pcm);
}

int AudioSystem::play(const AudioClip& clip, bool loop, uint64_t sourceId, double time) {
    if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    history_.push_back({clip.name, sourceId, time});
    if (clip.handle < 0) return -1;
    return backend_.play(clip.handle, loop);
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
