#pragma once

#include "engine/core/Names.h"

// Names the enemies' and bosses' code uses: their animators' parameters, the tags of their
// blows, their bullets' pools and the boss challenge's key.
namespace game {

/// The lane enemies' controllers (EnemyMelee*, EnemyGun*).
namespace enemy_anim {
inline constexpr engine::AnimParam Run{"E_Run"};
inline constexpr engine::AnimParam Idle{"E_Idle"};
inline constexpr engine::AnimParam Attack1{"E_Attack_1"};
inline constexpr engine::AnimParam Attack2{"E_Attack_2"};
inline constexpr engine::AnimParam Hurt{"E_Hurt"};
inline constexpr engine::AnimParam Death2{"E_Death_2"};
inline constexpr engine::AnimParam ResetDeath{"Reset_Death"};
}  // namespace enemy_anim

/// The bosses' controllers (Boss5 ... Boss50).
namespace boss_anim {
inline constexpr engine::AnimParam Run{"Run"};
inline constexpr engine::AnimParam Idle{"Idle"};
inline constexpr engine::AnimParam Death{"Death"};
inline constexpr engine::AnimParam Attack1{"Attack 1"};
inline constexpr engine::AnimParam Attack2{"Attack 2"};
inline constexpr engine::AnimParam Attack3{"Attack 3"};
inline constexpr engine::AnimParam Skill1{"Skill 1"};
inline constexpr engine::AnimParam Skill2{"Skill 2"};
inline constexpr engine::AnimParam Skill3{"Skill 3"};
}  // namespace boss_anim

/// The bosses' bullets' controllers (BossBullet*).
namespace boss_bullet_anim {
inline constexpr engine::AnimParam Active{"Active"};
}  // namespace boss_bullet_anim

namespace tags {
inline constexpr engine::Tag EnemyAttack{"Enemy_Attack"};
inline constexpr engine::Tag BossAttack{"Boss_Attack"};
inline constexpr engine::Tag BossSkill{"Boss_Skill"};
inline constexpr engine::Tag BossSkill12{"1_2_Boss_Skill"};
}  // namespace tags

namespace pools {
inline constexpr engine::PoolName EnemyBullet{"EnemyBullet"};
inline constexpr engine::PoolName BossBullet{"BossBullet"};
}  // namespace pools

namespace keys {
/// The next boss of the boss challenge.
inline constexpr engine::PrefKey BossLevel{"BOSS_LV"};
}  // namespace keys

}  // namespace game
