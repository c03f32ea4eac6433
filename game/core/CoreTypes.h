#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The event bus, the progress store, the sound manager and the boot.
void registerCoreTypes(engine::Registry& registry);

}  // namespace game
