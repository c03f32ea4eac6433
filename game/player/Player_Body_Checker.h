#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerController;

/// The fighter's hurtbox and pickup sensor: enemy and boss attacks become hits on the fighter
/// (with a hit flash and a hurt sound that a quick second hit does not restart), gems are
/// collected.
class Player_Body_Checker final : public engine::Component {
public:
    engine::Ref<PlayerController> player_Con;  // designer
    engine::Ref<engine::AudioSource> audi;
    float time_P_Hurt = 0;
    bool is_P_Hurt = false;
    engine::Ref<engine::Animator> ani;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// End of the hit flash (animation event).
    void End_Hit_Player();
};

}  // namespace game
