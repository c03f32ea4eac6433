/*
 * Describes the enemy components to the engine's registry, giving their fields and callable
 * methods string names. The two lane enemies first pass through laneEnemy, which adds the animator
 * parameters and collider tags they share, and then list their own members. The bosses are
 * registered at the end through registerBossTypes, so one call to registerEnemyTypes covers both
 * groups.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/content/Registry.h"
#include "game/core/ContentNames.h"
#include "game/enemies/EnemySound.h"
#include "game/enemies/GunEnemyController.h"
#include "game/enemies/MeleeEnemyController.h"

namespace game {

namespace {
/// What every lane enemy's code sets and looks for.
template <class T>
engine::TypeBuilder<T> laneEnemy(engine::TypeBuilder<T> type) {
    // The parameters are those the code sets on its animator, and the tags those of the fighter's
    // blows, the same five that playerDamageForTag accepts. A new kind of blow has to be added in
    // both places.
    type.sets({enemy_anim::Run, enemy_anim::Idle, enemy_anim::Attack1, enemy_anim::Attack2,
               enemy_anim::Hurt, enemy_anim::Death2, enemy_anim::ResetDeath})
        .matches({tags::PlayerAttack, tags::PlayerSkill2, tags::PlayerSkill3, tags::PlayerSkill4,
                  tags::PlayerSkill5});
    // The builder is handed back so that each caller can go on chaining its own fields and
    // methods.
    return type;
}
}  // namespace

void registerEnemyTypes(engine::Registry& r) {
    // Here the registered names match the C++ members letter for letter, odd spellings included.
    // The strings are separate from the members, so renaming a member does not rename its entry.
    laneEnemy(r.add<MeleeEnemyController>("MeleeEnemyController"))
        .field("spoting_layer_Sprite_Render", &MeleeEnemyController::spoting_layer_Sprite_Render)
        .field("distance_Check_Poss_Fight", &MeleeEnemyController::distance_Check_Poss_Fight)
        .field("timeWaitAttack", &MeleeEnemyController::timeWaitAttack)
        .field("rdDistanceAttack_A", &MeleeEnemyController::rdDistanceAttack_A)
        .field("rdDistanceAttack_B", &MeleeEnemyController::rdDistanceAttack_B)
        .field("speed", &MeleeEnemyController::speed)
        .field("hpBar", &MeleeEnemyController::hpBar)
        .field("laneEnd", &MeleeEnemyController::laneEnd)
        .field("spacing", &MeleeEnemyController::spacing)
        .op("Apprear", &MeleeEnemyController::Apprear)
        .op("EndAttack", &MeleeEnemyController::EndAttack)
        .op("End_Hurt_Enemy", &MeleeEnemyController::End_Hurt_Enemy)
        .op("End_Death_Enemy_2", &MeleeEnemyController::End_Death_Enemy_2)
        .op("Reset_Death", &MeleeEnemyController::Reset_Death)
        .op("Add_Begin_Enemy", &MeleeEnemyController::Add_Begin_Enemy);

    // Some names differ from the members behind them: "time_Wait_Attack" fills timeWaitAttack, and
    // "random_Distance_Attack_A" fills rdDistanceAttack_A. Lines copied from the melee list would
    // therefore register other names. The gun enemy also declares the bullet pool that
    // Add_Bullet_Enemy spawns from.
    laneEnemy(r.add<GunEnemyController>("GunEnemyController"))
        .field("spoting_layer_Sprite_Render", &GunEnemyController::spoting_layer_Sprite_Render)
        .field("distance_Check_Poss_Fight", &GunEnemyController::distance_Check_Poss_Fight)
        .field("time_Wait_Attack", &GunEnemyController::timeWaitAttack)
        .field("random_Distance_Attack_A", &GunEnemyController::rdDistanceAttack_A)
        .field("random_Distance_Attack_B", &GunEnemyController::rdDistanceAttack_B)
        .field("speed", &GunEnemyController::speed)
        .field("bulletPrefab", &GunEnemyController::bulletPrefab)
        .field("butllet_Position", &GunEnemyController::butllet_Position)
        .field("hpBar", &GunEnemyController::hpBar)
        .field("laneEnd", &GunEnemyController::laneEnd)
        .field("spacing", &GunEnemyController::spacing)
        .op("Apprear", &GunEnemyController::Apprear)
        .op("EndAttack", &GunEnemyController::EndAttack)
        .op("End_Hurt_Enemy", &GunEnemyController::End_Hurt_Enemy)
        .op("End_Death_Enemy_2", &GunEnemyController::End_Death_Enemy_2)
        .op("Add_Bullet_Enemy", &GunEnemyController::Add_Bullet_Enemy)
        .op("Reset_Death", &GunEnemyController::Reset_Death)
        .op("Add_Begin_Enemy", &GunEnemyController::Add_Begin_Enemy)
        .spawns({pools::EnemyBullet});

    // Registered without laneEnemy, as this component plays sounds and has no use for the shared
    // parameters and tags.
    r.add<EnemySound>("EnemySound")
        .field("source", &EnemySound::source)
        .field("soundBlow", &EnemySound::soundBlow)
        .field("soundShot", &EnemySound::soundShot)
        .field("soundHit", &EnemySound::soundHit)
        .field("soundExplode", &EnemySound::soundExplode)
        .op("Add_Sound_Blow", &EnemySound::Add_Sound_Blow)
        .op("Add_Sound_Shot", &EnemySound::Add_Sound_Shot)
        .op("Add_Sound_Hit", &EnemySound::Add_Sound_Hit)
        .op("Add_Sound_Explode", &EnemySound::Add_Sound_Explode);

    // Already called here, so a caller of this function must not register the bosses again itself.
    registerBossTypes(r);
}

}  // namespace game
