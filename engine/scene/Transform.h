#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

/// Placement of an object relative to its parent: position, rotation (degrees, counter-clockwise)
/// and scale. A negative x scale mirrors the object and everything below it.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    [[nodiscard]] GameObject& gameObject() const { return owner_; }

    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    /// Turned round and round by an animation: drawn from turned copies made ahead, where turning
    /// a picture costs the frame.
    bool spinning = false;

    /// World position (z adds up without scaling).
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    /// Product of the scales up the parent chain.
    [[nodiscard]] Vec3 lossyScale() const;
    /// Rotation in the world, in degrees counter-clockwise.
    [[nodiscard]] float rotation() const;
    /// Maps a point given in this transform's local space to world space.
    [[nodiscard]] Vec2 transformPoint(Vec2 local) const;
    /// The inverse of transformPoint.
    [[nodiscard]] Vec2 inverseTransformPoint(Vec2 world) const;

private:
    GameObject& owner_;
};

}  // namespace engine
