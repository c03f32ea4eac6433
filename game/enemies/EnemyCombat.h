#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Engine;
}

namespace game {

/// What melee and gun enemies share beyond their own flags: the fighter's damage by the tag of
/// the touching collider, the critical roll, the sorting layer name and the health bar.
namespace enemy_combat {

/// The damage a regular enemy takes from a collider with this tag, read from the fighter's
/// class-wide values now; false for any tag that does not hurt enemies.
bool playerDamageForTag(const std::string& tag, int& damage);

/// Rolls [0, 200) into roll; the hit is doubled when the roll is at most critTimesStatic.
int rollHit(engine::Engine& engine, int damage, int& roll);

/// "Enemy " followed by m in decimal.
std::string sortingLayerName(int m);

/// The bar's x scale shows current / full (float division, as the bar was always drawn).
void scaleBar(const engine::Ref<engine::GameObject>& bar, int current, int full);

/// Where a dead enemy waits before the pool takes it back.
inline constexpr float kParkX = 100.f;
inline constexpr float kParkY = 100.f;

}  // namespace enemy_combat
}  // namespace game
