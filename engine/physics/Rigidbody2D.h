#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A physics body. The game only ever stops it; characters move by position.
class Rigidbody2D final : public Component {
public:
    Vec2 velocity;
    void Update() override;
};

}  // namespace engine
