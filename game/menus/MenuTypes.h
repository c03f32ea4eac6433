#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The home hub, the world map, the upgrade and skill panels.
void registerMenuTypes(engine::Registry& registry);

}  // namespace game
