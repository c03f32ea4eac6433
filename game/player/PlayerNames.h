#pragma once

#include "engine/core/Names.h"

// Names the fighter's code uses: its animator's parameters, its tags and its shuriken's pool.
namespace game {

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

namespace tags {
inline constexpr engine::Tag Player{"Player"};
/// The fighter's body, which enemy blows and bullets hit.
inline constexpr engine::Tag PlayerCollider{"Player_Collider"};
inline constexpr engine::Tag PlayerAttack{"Player_Attack"};
inline constexpr engine::Tag PlayerSkill2{"Player_Skill_2"};
inline constexpr engine::Tag PlayerSkill3{"Player_Skill_3"};
inline constexpr engine::Tag PlayerSkill4{"Player_Skill_4"};
inline constexpr engine::Tag PlayerSkill5{"Player_Skill_5"};
}  // namespace tags

namespace pools {
inline constexpr engine::PoolName PlayerBullet{"PlayerBullet"};
}  // namespace pools

}  // namespace game
