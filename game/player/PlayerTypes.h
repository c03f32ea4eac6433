#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The fighter, its hurtbox and the projectile.
void registerPlayerTypes(engine::Registry& registry);

}  // namespace game
