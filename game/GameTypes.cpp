#include "game/GameTypes.h"

#include "game/battle/BattleTypes.h"
#include "game/core/CoreTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/monetization/MonetizationTypes.h"
#include "game/player/PlayerTypes.h"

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
