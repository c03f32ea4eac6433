/*
 * Puts the cue's clip on the object's source and restarts it; a missing source or clip leaves the
 * sound now playing alone.
 */
#include "game/enemies/EnemySound.h"

namespace game {

void EnemySound::play(const engine::ClipRef& clip) {
    engine::AudioSource* s = source.get();
    if (!s || !clip) return;
    s->clip = clip;
    s->stop();
    s->play();
}

void EnemySound::Add_Sound_Blow() {
    play(soundBlow);
}
void EnemySound::Add_Sound_Shot() {
    play(soundShot);
}
void EnemySound::Add_Sound_Hit() {
    play(soundHit);
}
void EnemySound::Add_Sound_Explode() {
    play(soundExplode);
}

}  // namespace game
