#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// An axis-aligned trigger box. Its offset follows the object's world scale, so a mirrored
/// character's box mirrors with it. Contacts start when two enabled boxes of active objects
/// first overlap; both sides hear OnTriggerEnter2D once, not while they stay touching.
class Collider2D final : public Component {
public:
    Vec2 offset;
    Vec2 size{1, 1};

    [[nodiscard]] Rect worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
