#include "engine/content/Registry.h"
#include "game/GameTypes.h"

namespace game {

void registerMonetizationTypes(engine::Registry&) {}

}  // namespace game
