#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The ads and the gem store.
void registerMonetizationTypes(engine::Registry& registry);

}  // namespace game
