#pragma once

#include "engine/core/Names.h"

// The names that the game's code and its content share: scenes, preference keys, pools, tags and
// animator parameters, each spelt once. Scenes must be in settings.json's build order, pools and
// tags in its "pools" and "tags"; the content check resolves every name a component type
// declares. A saved game is read by the key names: they never change.
namespace game {

namespace scenes {
inline constexpr engine::SceneName Boot{"Boot"};
inline constexpr engine::SceneName Home{"Home"};
inline constexpr engine::SceneName Level{"Level"};
inline constexpr engine::SceneName Play{"Play"};
inline constexpr engine::SceneName Map{"Map"};
inline constexpr engine::SceneName BossChallenge{"BossChallenge"};
inline constexpr engine::SceneName PlayBoss{"Play_Boss"};
}  // namespace scenes

namespace keys {
// Progress.
inline constexpr engine::PrefKey TotalGem{"TotalGem"};
inline constexpr engine::PrefKey BaseDamageLevel{"BaseDamageLevel"};
inline constexpr engine::PrefKey BaseDefLevel{"BaseDefLevel"};
inline constexpr engine::PrefKey BaseHealthLevel{"BaseHealthLevel"};
inline constexpr engine::PrefKey BaseCritDamageLevel{"BaseCritDamageLevel"};
inline constexpr engine::PrefKey PlayerLevel{"PlayerLevel"};
inline constexpr engine::PrefKey PlayerExp{"PlayerExp"};
inline constexpr engine::PrefKey EnemyKilled{"EnemyKilled"};
inline constexpr engine::PrefKey CampaignLevel{"CampaignLevel"};
/// The rating reward was taken.
inline constexpr engine::PrefKey RateGame{"RateGame"};
/// The next boss of the boss challenge.
inline constexpr engine::PrefKey BossLevel{"BOSS_LV"};
// Settings: the sound toggle above both volumes, the volumes, full screen, less motion in the
// battle, the touch pads swapped for the left hand. A control's binding is kept as "Key_" or
// "Pad_" and the action's name (ControlBindings).
inline constexpr engine::PrefKey Mute{"MUTE"};
inline constexpr engine::PrefKey MusicVolume{"MusicVolume"};
inline constexpr engine::PrefKey EffectsVolume{"EffectsVolume"};
inline constexpr engine::PrefKey FullScreen{"FullScreen"};
inline constexpr engine::PrefKey ReduceMotion{"ReduceMotion"};
inline constexpr engine::PrefKey LeftHanded{"LeftHanded"};
inline constexpr engine::PrefKey Vibration{"Vibration"};
}  // namespace keys

namespace pools {
// What a battle spawns.
inline constexpr engine::PoolName Gem{"Gem"};
inline constexpr engine::PoolName EnemiesMelees{"EnemiesMelees"};
inline constexpr engine::PoolName EnemiesGuns{"EnemiesGuns"};
inline constexpr engine::PoolName Boss{"Boss"};
// Projectiles: the fighter's shuriken, the gun enemies' and the bosses' bullets.
inline constexpr engine::PoolName PlayerBullet{"PlayerBullet"};
inline constexpr engine::PoolName EnemyBullet{"EnemyBullet"};
inline constexpr engine::PoolName BossBullet{"BossBullet"};
}  // namespace pools

namespace tags {
inline constexpr engine::Tag Player{"Player"};
/// The fighter's body, which enemy blows and bullets hit.
inline constexpr engine::Tag PlayerCollider{"Player_Collider"};
inline constexpr engine::Tag PlayerAttack{"Player_Attack"};
inline constexpr engine::Tag PlayerSkill2{"Player_Skill_2"};
inline constexpr engine::Tag PlayerSkill3{"Player_Skill_3"};
inline constexpr engine::Tag PlayerSkill4{"Player_Skill_4"};
inline constexpr engine::Tag PlayerSkill5{"Player_Skill_5"};
inline constexpr engine::Tag EnemyAttack{"Enemy_Attack"};
inline constexpr engine::Tag BossAttack{"Boss_Attack"};
inline constexpr engine::Tag BossSkill{"Boss_Skill"};
inline constexpr engine::Tag BossSkill12{"1_2_Boss_Skill"};
inline constexpr engine::Tag Gem{"Gem"};
/// The walls at the lane's ends that stop thrown shuriken and bullets.
inline constexpr engine::Tag EndSuriken{"End_Suriken"};
}  // namespace tags

/// The fighter's controller (Player).
namespace fighter_anim {
inline constexpr engine::AnimParam Run{"Run"};
inline constexpr engine::AnimParam Idle{"Idle"};
inline constexpr engine::AnimParam Jump{"Jum"};
inline constexpr engine::AnimParam Death{"Death"};
inline constexpr engine::AnimParam Attack1{"Attack 1"};
inline constexpr engine::AnimParam Attack2{"Attack 2"};
inline constexpr engine::AnimParam Attack3{"Attack 3"};
inline constexpr engine::AnimParam Attack4{"Attack 4"};
inline constexpr engine::AnimParam Skill1{"Skill 1"};
inline constexpr engine::AnimParam Skill2{"Skill 2"};
inline constexpr engine::AnimParam Skill3{"Skill 3"};
inline constexpr engine::AnimParam Skill4{"Skill 4"};
}  // namespace fighter_anim

/// An exploding bullet's controller.
namespace shuriken_anim {
inline constexpr engine::AnimParam Explode{"Exploy"};
}  // namespace shuriken_anim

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

/// StageIntro's controller.
namespace stage_anim {
inline constexpr engine::AnimParam Action{"Stage_Action"};
}  // namespace stage_anim

/// The hit flash over a body that is struck (the fighter's and the bosses').
namespace hit_anim {
inline constexpr engine::AnimParam Active{"Hit_Active"};
inline constexpr engine::AnimParam Idle{"Hit_Idle"};
}  // namespace hit_anim

}  // namespace game
