#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

/// A straight-flying projectile: the fighter's shuriken (pool "PlayerBullet") or a gun enemy's
/// bullet (pool "EnemyBullet"). Flies along x at `speed`; goes back to its pool at the lane's
/// end, when an enemy bullet meets the fighter, and when the battle ends. An exploding enemy
/// bullet stops on the fighter instead and plays "Exploy"; its animation must call Reset.
class Suriken_Controller final : public engine::Component {
public:
    float speed = 0;                 // set by the spawner, +-20
    bool is_Suriken_Player = false;  // designer
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Animator> ani;  // exploding kind only
    bool is_Bullets_exploy = false;     // designer

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Back to the pool; a no-op for a parked projectile. Also the end of the explosion clip.
    void Reset();
};

}  // namespace game
