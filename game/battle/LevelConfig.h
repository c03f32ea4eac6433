#pragma once

#include <vector>

#include "game/battle/LevelElement.h"

namespace game {

/// Ten levels of the campaign: one world of the level table.
struct LevelConfig {
    std::vector<LevelElement> levels;
};

}  // namespace game
