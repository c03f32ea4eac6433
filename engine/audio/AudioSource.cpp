/*
 * Turns a component's play requests into voices of the shared audio system. Both play() and
 * playFrom() settle a pan first, then go through start(), which ends the previous voice before
 * asking for a new one. voice_ is -1 whenever nothing was started.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    start(spatial ? panAt(engine(), transform().position()) : 0.f);
}

void AudioSource::playFrom(Vec3 world) {
    start(panAt(engine(), world));
}

void AudioSource::start(float pan) {
    auto& audio = engine().audio();
    audio.stop(voice_);
    voice_ = -1;
    ++playCount_;
    if (clip) voice_ = audio.play(*clip.clip, loop, instanceId(), engine().time().time, pan);
}

float AudioSource::panAt(Engine& engine, Vec3 world) {
    // Even the edge of the view keeps some sound in the far ear (a phone's speakers are close).
    constexpr float kWidth = 0.75f;
    const Camera* cam = Camera::main(engine);
    if (!cam) return 0;
    const float half = cam->orthographicSize * cam->aspect;
    // With a half width of 8, a point 4 right of the camera gives 0.5 * 0.75 = 0.375; a zero or
    // NaN width falls back to the middle.
    if (!(half > 0)) return 0;
    const float across = (world.x - cam->transform().position().x) / half;
    return std::clamp(across, -1.f, 1.f) * kWidth;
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
