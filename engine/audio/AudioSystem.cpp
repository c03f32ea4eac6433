/*
 * Turns clips into voices in two steps that may lie frames apart: request() sets a worker making
 * the samples, and deliver() hands them to the backend once samples and device are both ready.
 * play() tries both steps at once and gives -1 when the samples are late, so update() has to keep
 * running to deliver the rest and start waiting music. Slots are keyed by clip address, so a clip
 * must stay where it is while its slot exists.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/AudioBackend.h"
#include "engine/content/Assets.h"
#include "engine/content/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr size_t kHistoryLimit = 4096;
constexpr size_t kTrackedEffects = 64;
}  // namespace

void AudioSystem::upload(const std::vector<const AudioClip*>& clips) {
    std::vector<std::string> keys;
    for (const AudioClip* c : clips) {
        if (!c->loop) request(*c);
        // Looping clips are not requested here, yet their keys are listed too; otherwise prune()
        // would delete their cached samples.
        if (cache_.enabled()) keys.push_back(SoundCache::keyFor(c->recipe));
    }
    if (backend_.wantsSamples() && cache_.enabled())
        workers_.submit([cache = cache_, keys = std::move(keys)] { cache.prune(keys); });
}

AudioSystem::Slot& AudioSystem::request(const AudioClip& clip) {
    // A second request for the same clip finds the existing slot, so its samples are made by one
    // job however often it is played.
    auto [it, fresh] = slots_.try_emplace(&clip);
    Slot& slot = it->second;
    if (!fresh) return slot;
    if (!backend_.wantsSamples()) {
        // A silent device still keeps voices, so sources know what is playing.
        slot.handle = backend_.loadClip(PcmBuffer{});
        slot.done = true;
        return slot;
    }
    slot.making = workers_.run([recipe = &clip.recipe, cache = cache_] {
        Made made;
        made.pcm = makeClipSamples(*recipe, cache, made.error);
        return made;
    });
    return slot;
}

bool AudioSystem::deliver(const AudioClip& clip, Slot& slot) {
    if (slot.done) return true;
    if (!slot.making.ready() || !backend_.ready()) return false;
    Made& made = slot.making.get();
    if (!made.error.empty())
        Log::error("sound \"" + clip.name + "\": " + made.error);
    else
        slot.handle = backend_.loadClip(std::move(made.pcm));
    // The device keeps its own copy in its own format.
    slot.making = {};
    // Set after a failed recipe as well: handle then stays -1, play() returns -1 and the job is
    // not tried again.
    slot.done = true;
    return true;
}

void AudioSystem::update() {
    for (auto& [clip, slot] : slots_) deliver(*clip, slot);
    if (musicWaiting_) {
        auto it = slots_.find(musicWaiting_);
        if (it == slots_.end()) {
            musicWaiting_ = nullptr;
        } else if (it->second.done) {
            musicWaiting_ = nullptr;
            if (it->second.handle >= 0) {
                // Goes straight to the backend because play() already recorded this music when it
                // was asked for; calling play() again would list it twice.
                musicVoice_ = backend_.play(it->second.handle, true);
                if (musicVoice_ >= 0) backend_.setVolume(musicVoice_, musicVolume_);
            }
        }
    }
}

void AudioSystem::finishLoading() {
    // The jobs and the device must both be ready before update(), or deliver() would leave slots
    // undone.
    for (auto& [clip, slot] : slots_) slot.making.wait();
    while (!backend_.ready()) workers_.pump(1);
    update();
}

bool AudioSystem::loaded(const AudioClip& clip) const {
    auto it = slots_.find(&clip);
    return it != slots_.end() && it->second.done;
}

void AudioSystem::record(const AudioClip& clip, uint64_t sourceId, double time, float pan) {
    // At 4096 entries the oldest 2048 go in one erase, so the cost of shifting the rest is paid
    // rarely.
    if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    history_.push_back({clip.name, sourceId, time, pan});
}

int AudioSystem::play(const AudioClip& clip, bool loop, uint64_t sourceId, double time, float pan) {
    record(clip, sourceId, time, pan);
    Slot& slot = request(clip);
    if (!deliver(clip, slot) || slot.handle < 0) return -1;
    const int voice = backend_.play(slot.handle, loop);
    if (voice < 0) return voice;
    const bool music = sourceId == 0;
    backend_.setVolume(voice, music ? musicVolume_ : effectsVolume_);
    if (pan != 0) backend_.setPan(voice, pan);
    // Music stays out of effectVoices_, so setEffectsVolume() cannot change its loudness.
    if (!music) {
        if (effectVoices_.size() >= kTrackedEffects) forgetEndedEffects();
        effectVoices_.push_back(voice);
    }
    return voice;
}

// Drops ended voices from the list. If 64 or more are still playing, the oldest 32 are dropped
// too; they keep sounding but no longer follow volume changes.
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
    // A negative voice here means the clip is still waiting or could not start, and asking again
    // changes nothing. If its voice has ended, the music starts over.
    if (musicClip_ == &clip && (musicVoice_ < 0 || backend_.playing(musicVoice_))) return;
    // Must come before musicClip_ is set, since it unloads and then clears whatever clip that
    // names.
    stopMusic();
    musicClip_ = &clip;
    musicVoice_ = play(clip, true, 0, time);
    if (musicVoice_ < 0 && !loaded(clip)) musicWaiting_ = &clip;
}

std::string AudioSystem::currentMusic() const {
    return musicClip_ ? musicClip_->name : std::string();
}

void AudioSystem::stopMusic() {
    stop(musicVoice_);
    musicVoice_ = -1;
    musicWaiting_ = nullptr;
    // Music is long: it leaves the device until it is played again (the cache gives it back in
    // a moment).
    if (musicClip_ && backend_.wantsSamples()) {
        auto it = slots_.find(musicClip_);
        if (it != slots_.end()) {
            if (it->second.handle >= 0) backend_.unloadClip(it->second.handle);
            // Erasing the slot makes the next request() start a new job; a slot left behind would
            // be done with an unloaded handle.
            slots_.erase(it);
        }
    }
    musicClip_ = nullptr;
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    backend_.setMuted(muted);
}

void AudioSystem::setPaused(bool paused) {
    backend_.setPaused(paused);
}

}  // namespace engine
