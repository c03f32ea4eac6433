/*
 * Plays the source's clip through the engine's audio system and remembers the voice, -1 for none,
 * so that a restart, a stop or disabling can end it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    auto& audio = engine().audio();
    // Stops the old voice before its number is overwritten, as nothing here could reach it
    // afterwards.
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

}  // namespace engine
