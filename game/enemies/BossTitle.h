#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// What the battle calls a boss: its name on the warning banner and over its health bar.
class BossTitle final : public engine::Component {
public:
    std::string title;
};

}  // namespace game
