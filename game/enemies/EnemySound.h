#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

/// The enemies' own sound cues, called by their animations (blow, shot, hit taken, explosion). Each
/// cue restarts the object's source, so a new cue cuts off the one before.
class EnemySound final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    engine::ClipRef soundBlow;
    engine::ClipRef soundShot;
    engine::ClipRef soundHit;
    engine::ClipRef soundExplode;

    void Add_Sound_Blow();
    void Add_Sound_Shot();
    void Add_Sound_Hit();
    void Add_Sound_Explode();

private:
    void play(const engine::ClipRef& clip);
};

}  // namespace game
