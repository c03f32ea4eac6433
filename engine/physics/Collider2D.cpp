/*
 * Turns a collider's offset and size into a world box, and keeps it registered with physics while
 * enabled.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

Rect Collider2D::worldBounds() const {
    Vec3 p = transform().position();
    Vec3 s = transform().lossyScale();
    Vec2 c{p.x + offset.x * s.x, p.y + offset.y * s.y};
    // abs keeps a mirroring scale of -1 from giving a negative extent.
    return {c, {std::abs(size.x * s.x), std::abs(size.y * s.y)}};
}

void Collider2D::OnEnable() {
    engine().physics().add(*this);
}
void Collider2D::OnDisable() {
    engine().physics().remove(*this);
}

}  // namespace engine
