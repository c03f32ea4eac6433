#pragma once

#include "engine/core/Names.h"

// Names the game's code uses for its scenes and for the progress and settings it keeps. Scenes
// must be in settings.json's build order; the content check resolves every one a component
// type declares.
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
// Settings: the sound toggle above both volumes, the volumes, full screen.
inline constexpr engine::PrefKey Mute{"MUTE"};
inline constexpr engine::PrefKey MusicVolume{"MusicVolume"};
inline constexpr engine::PrefKey EffectsVolume{"EffectsVolume"};
inline constexpr engine::PrefKey FullScreen{"FullScreen"};
}  // namespace keys

}  // namespace game
