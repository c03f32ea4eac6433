#pragma once

#include "engine/core/Names.h"

// Names the battle's code uses: the pools of what a battle spawns, the tags of the lane's pieces,
// the stage intro's and the hit flash's animator parameters, the rating key.
namespace game {

namespace pools {
inline constexpr engine::PoolName Gem{"Gem"};
inline constexpr engine::PoolName EnemiesMelees{"EnemiesMelees"};
inline constexpr engine::PoolName EnemiesGuns{"EnemiesGuns"};
inline constexpr engine::PoolName Boss{"Boss"};
}  // namespace pools

namespace tags {
inline constexpr engine::Tag Gem{"Gem"};
/// The walls at the lane's ends that stop thrown shuriken and bullets.
inline constexpr engine::Tag EndSuriken{"End_Suriken"};
}  // namespace tags

/// StageIntro's controller.
namespace stage_anim {
inline constexpr engine::AnimParam Action{"Stage_Action"};
}  // namespace stage_anim

/// The hit flash over a body that is struck (the fighter's and the bosses').
namespace hit_anim {
inline constexpr engine::AnimParam Active{"Hit_Active"};
inline constexpr engine::AnimParam Idle{"Hit_Idle"};
}  // namespace hit_anim

namespace keys {
inline constexpr engine::PrefKey RateGame{"RateGame"};
}  // namespace keys

}  // namespace game
