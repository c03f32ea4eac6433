#include "game/menus/LevelController.h"

namespace game {

int LevelController::this_Level = 0;

}  // namespace game
