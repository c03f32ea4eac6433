#pragma once

#include "engine/scene/Component.h"

namespace game {

/// A level button of the world map. Class-wide, it remembers the campaign level chosen last
/// (1 to 50; 0 until one was chosen), which the battle reads when it starts.
class LevelController final : public engine::Component {
public:
    static int this_Level;
};

}  // namespace game
