#include "engine/content/Registry.h"
#include "game/GameTypes.h"

namespace game {

void registerEnemyTypes(engine::Registry&) {}

}  // namespace game
