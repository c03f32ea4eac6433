#include "game/GameTypes.h"

namespace game {

void registerGameTypes(engine::Registry& r) {
    // Order matters only where a type derives from another registered type.
    registerCoreTypes(r);
    registerBattleTypes(r);
    registerPlayerTypes(r);
    registerEnemyTypes(r);
    registerBossChallengeTypes(r);
    registerMenuTypes(r);
    registerMonetizationTypes(r);
}

}  // namespace game
