/*
 * Moves its object by velocity times deltaTime: 3 units a second over 0.5 seconds adds 1.5 to
 * localPosition.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/Engine.h"

namespace engine {

void Rigidbody2D::Update() {
    if (velocity.x != 0 || velocity.y != 0) {
        auto& t = transform();
        float dt = engine().time().deltaTime;
        t.localPosition += Vec3{velocity.x * dt, velocity.y * dt, 0};
    }
}

}  // namespace engine
