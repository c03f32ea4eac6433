#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace game {

/// A fingerprint of what a battle looks like this frame: the position of every active object,
/// the health of the fighter, the enemies and the boss, and the gems of the battle and the
/// balance. Two runs from the same seed, save and input give the same value on every frame;
/// the first frame where they differ is where they parted.
[[nodiscard]] uint64_t battleStateHash(const engine::Engine& engine);

}  // namespace game
