/*
 * Hands a melee enemy back to the current arena, if any.
 */
#include "game/enemies/MeleeEnemyController.h"

#include "game/core/Arena.h"

namespace game {

void MeleeEnemyController::leavePlay() {
    if (Arena* arena = Arena::current()) arena->enemyLeft(EnemyKind::Melee, transform());
}

}  // namespace game
