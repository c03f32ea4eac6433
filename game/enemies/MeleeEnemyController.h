#pragma once

#include "game/enemies/LaneEnemy.h"

namespace game {

/// The close-combat enemy: strikes with two blows in turn (its animations switch on an
/// "Enemy_Attack" box at the blow) and goes back to the pool "EnemiesMelees".
class MeleeEnemyController final : public LaneEnemy {
protected:
    void leavePlay() override;
};

}  // namespace game
