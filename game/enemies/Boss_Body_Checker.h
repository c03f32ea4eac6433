#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class Boss_Controller;

/// The boss's hurtbox, on a child of the boss: turns the fighter's strikes and skills into damage
/// (with the critical roll) for the parent boss. The hit flash controller lives here too.
class Boss_Body_Checker final : public engine::Component {
public:
    engine::Ref<engine::Animator> ani;
    engine::Ref<Boss_Controller> bos_Con;
    int set_Random_Crit_dame = 0;
    int enemy_Hit_Dame = 0;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void End_Hit_Player();
};

}  // namespace game
