#pragma once

#include "engine/content/Assets.h"
#include "game/enemies/LaneEnemy.h"

namespace game {

/// The ranged enemy: the shared walk, attack cycle, damage intake, hurt, death and reuse, but it
/// stops at its own (longer) attack distance and its attack animations fire a bullet from the
/// pool "EnemyBullet" (Add_Bullet_Enemy). Leaves play through the pool "EnemiesGuns".
///
/// Its own names for the shared state refer to the same values as the melee enemy's.
class GunEnemyController final : public LaneEnemy {
public:
    GunEnemyController() {
        timeWaitAttack = 1.5f;
        rdDistanceAttack_A = 5.f;
        rdDistanceAttack_B = 7.f;
    }
    float& time_Wait_Attack = timeWaitAttack;
    float& random_Distance_Attack_A = rdDistanceAttack_A;
    float& random_Distance_Attack_B = rdDistanceAttack_B;
    bool& isEnd_Attack = isEndAttack;
    float& distance_Range_Attack = distanceAttack;
    bool& isEnemy_Hurt = isHurt;
    bool& isEnemy_Death = isDeath;

    engine::TemplateRef bulletPrefab;
    engine::Ref<engine::GameObject> butllet_Position;  // the muzzle marker

    /// The moment of the shot: one bullet from the muzzle towards the side the enemy faces.
    void Add_Bullet_Enemy();

protected:
    void leavePlay() override;
};

}  // namespace game
