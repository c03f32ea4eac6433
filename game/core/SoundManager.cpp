/*
 * Starts clips on audio sources; since PlaySound replaces the source's clip and restarts it, a new
 * effect on a source cuts off the last one there. Gem, win and death effects share `source`, while
 * strikes and skills need the caller's own. Awake publishes `instance`, which other code reaches
 * the player through, then applies the stored sound settings before the timed move to Home.
 */
#include "game/core/SoundManager.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Scheduler.h"
#include "game/core/ContentNames.h"
#include "game/core/GameSettings.h"

namespace game {

engine::Ref<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
    instance = engine::Ref<SoundManager>(this);
    engine().dontDestroyOnLoad(gameObject());
    // The toggle on the home screen remembers its state; the whole game honours it from the start.
    ApplyMute(engine());
    GameSettings::apply(engine());
    // The callback is given as text, so the compiler does not catch a mismatch with LoadSceneHome.
    engine().scheduler().invoke(*this, "LoadSceneHome", 2.0f);
}

void SoundManager::ApplyMute(engine::Engine& engine) {
    // A key that was not stored reads as 0, so the game starts audible; only exactly 1 mutes.
    engine.audio().setMuted(engine.prefs().getInt(keys::Mute, 0) == 1);
}

void SoundManager::PlaySound(engine::AudioSource* s, const engine::ClipRef& clip) {
    // An unset source means silence, so callers can pass get() unchecked.
    if (!s) return;
    s->clip = clip;
    s->stop();
    s->play();
}

void SoundManager::PlaySoundAddGem() {
    PlaySound(source.get(), soundPickupGold);
}
void SoundManager::PlaySoundWin() {
    PlaySound(source.get(), soundWin);
}
void SoundManager::PlaySoundDeath() {
    PlaySound(source.get(), soundDeath);
}
// Repeats PlaySound's steps because that one ends in play(), which takes no position.
void SoundManager::PlaySoundDeath(engine::Vec3 at) {
    engine::AudioSource* s = source.get();
    if (!s) return;
    s->clip = soundDeath;
    s->stop();
    s->playFrom(at);
}
void SoundManager::PlaySoundInAppSuccess(engine::AudioSource* isource) {
    // Without a source of its own the caller gets the shared one; the strike and skill methods
    // below play nothing instead.
    PlaySound(isource ? isource : source.get(), soundInappSuccess);
}
void SoundManager::PlaySoundPunchMain(engine::AudioSource* isource) {
    PlaySound(isource, soundPunchMain);
}
void SoundManager::PlaySoundSwordMain(engine::AudioSource* isource) {
    PlaySound(isource, soundSwordMain);
}
void SoundManager::PlaySoundSkill1Main(engine::AudioSource* isource) {
    PlaySound(isource, soundSkill1Main);
}
void SoundManager::PlaySoundSkill2Main(engine::AudioSource* isource) {
    PlaySound(isource, soundSkill2Main);
}
void SoundManager::PlaySoundSkill3Main(engine::AudioSource* isource) {
    PlaySound(isource, soundSkill3Main);
}
void SoundManager::PlaySoundSkill4Main(engine::AudioSource* isource) {
    PlaySound(isource, soundSkill4Main);
}

void SoundManager::LoadSceneHome() {
    engine().loadScene(scenes::Home);
}

}  // namespace game
