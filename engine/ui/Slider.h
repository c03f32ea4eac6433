#pragma once

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A bar that shows value out of maxValue, filling from the left.
class Slider final : public Component {
public:
    float maxValue = 1;
    float value = 0;
    Vec2 size{300, 24};
    Color backColor = Color::rgba8(20, 20, 30, 200);
    Color fillColor = Color::rgba8(80, 200, 120);
    SpriteRef fillSprite;

    [[nodiscard]] float normalized() const {
        return maxValue > 0 ? clampf(value / maxValue, 0.f, 1.f) : 0.f;
    }
};

}  // namespace engine
