#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/scene/Component.h"

namespace game {

/// Shows one of its pictures, chosen at random once per battle, on its own sprite renderer.
class RandomBG final : public engine::Component {
public:
    std::vector<engine::SpriteRef> spriteBGs;

    void Awake() override;
    void spritesItMayShow(std::vector<const engine::SpriteAsset*>& out) const override;
};

}  // namespace game
