#pragma once

namespace game {

/// One campaign level's parameters, all designer content (content/data/levels.json).
struct LevelElement {
    int totalMeleeEnemy = 4;
    int totalGunEnemy = 1;
    int enemyDamage = 10;
    int enemyMeleeHp = 100;
    int enemyGunHp = 80;
    /// Kept in the table for the designers; the battle uses the controller's own boss damages.
    int bossDamage = 20;
    int bossSkillDamage = 30;
    int bossHp = 1000;

    /// Regular enemies whose deaths the level needs (the boss is added by the controller).
    [[nodiscard]] int totalEnemyToComplete() const { return totalMeleeEnemy + totalGunEnemy; }
};

}  // namespace game
