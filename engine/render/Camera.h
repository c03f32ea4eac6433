#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// The view onto the world: centre from its transform, half height in world units, width from
/// the aspect ratio. The window shows this view letterboxed.
class Camera final : public Component {
public:
    float orthographicSize = 5;
    float aspect = 5.f / 3.f;
    Color background = Color::rgba8(20, 20, 34);

    /// The first active camera of the loaded scenes, or nullptr.
    static Camera* main(Engine& engine);
};

}  // namespace engine
