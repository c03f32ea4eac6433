#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// A button target that loads a named scene (back buttons, placeholders).
class SceneLink final : public engine::Component {
public:
    std::string scene;
    void Load();
};

}  // namespace game
