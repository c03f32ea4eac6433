/*
 * Hands the melee enemy back through the spawner; without a spawner it does nothing.
 */
#include "game/enemies/MeleeEnemyController.h"

#include "game/battle/EnemySpawnController.h"

namespace game {

void MeleeEnemyController::leavePlay() {
    if (EnemySpawnController* sp = EnemySpawnController::instance.get())
        sp->DeSpawnMeleeEnemy(transform());
}

}  // namespace game
