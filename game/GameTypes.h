#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers every component type of the game with its designer fields and the operations
/// that content may call.
void registerGameTypes(engine::Registry& registry);

}  // namespace game
