#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The melee and gun enemies and the boss controller; registers the bosses too.
void registerEnemyTypes(engine::Registry& registry);
/// The bosses and their bullets; called from registerEnemyTypes.
void registerBossTypes(engine::Registry& registry);
/// The boss challenge: its screen, its entry on the hub and its battle.
void registerBossChallengeTypes(engine::Registry& registry);

}  // namespace game
