#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The battle controller, the gem, the spawner, the HUD and panels, the stage.
void registerBattleTypes(engine::Registry& registry);

}  // namespace game
