#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

/// Plays the game's short effects, and hands the boot scene over to "Home" two seconds after
/// it is created. Lives for the whole run.
class SoundManager final : public engine::Component {
public:
    static engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> source;
    engine::ClipRef soundWin;
    engine::ClipRef soundPickupGold;
    engine::ClipRef soundDeath;
    engine::ClipRef soundPunchMain;
    engine::ClipRef soundSwordMain;
    engine::ClipRef soundSkill1Main;
    engine::ClipRef soundSkill2Main;
    engine::ClipRef soundSkill3Main;
    engine::ClipRef soundSkill4Main;
    engine::ClipRef soundInappSuccess;

    void Awake() override;

    void PlaySoundAddGem();
    void PlaySoundWin();
    void PlaySoundDeath();
    /// The death sound, heard from where the enemy fell.
    void PlaySoundDeath(engine::Vec3 at);
    void PlaySoundInAppSuccess(engine::AudioSource* isource = nullptr);
    void PlaySoundPunchMain(engine::AudioSource* isource);
    void PlaySoundSwordMain(engine::AudioSource* isource);
    void PlaySoundSkill1Main(engine::AudioSource* isource);
    void PlaySoundSkill2Main(engine::AudioSource* isource);
    void PlaySoundSkill3Main(engine::AudioSource* isource);
    void PlaySoundSkill4Main(engine::AudioSource* isource);
    /// Puts the clip on the source, stops it and starts it from the beginning.
    void PlaySound(engine::AudioSource* source, const engine::ClipRef& clip);
    void LoadSceneHome();

    /// The stored sound toggle, applied to the whole game's output.
    static void ApplyMute(engine::Engine& engine);
};

}  // namespace game
