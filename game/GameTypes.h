#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers every component type of the game with its designer fields and the operations
/// that content may call.
void registerGameTypes(engine::Registry& registry);

// One per subsystem folder.
void registerCoreTypes(engine::Registry& registry);
void registerBattleTypes(engine::Registry& registry);
void registerPlayerTypes(engine::Registry& registry);
void registerEnemyTypes(engine::Registry& registry);
/// The bosses and their bullets; called from registerEnemyTypes.
void registerBossTypes(engine::Registry& registry);
/// The boss challenge: its screen, its entry on the hub and its battle.
void registerBossChallengeTypes(engine::Registry& registry);
void registerMenuTypes(engine::Registry& registry);
void registerMonetizationTypes(engine::Registry& registry);

}  // namespace game
