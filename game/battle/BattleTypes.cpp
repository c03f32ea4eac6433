#include "engine/content/Registry.h"
#include "game/GameTypes.h"

namespace game {

void registerBattleTypes(engine::Registry&) {}

}  // namespace game
