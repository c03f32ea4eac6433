#include "engine/content/Registry.h"
#include "game/GameTypes.h"

namespace game {

void registerPlayerTypes(engine::Registry&) {}

}  // namespace game
