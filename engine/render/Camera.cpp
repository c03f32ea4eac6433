/*
 * Looks the camera up afresh on each call; nothing is cached.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"

namespace engine {

Camera* Camera::main(Engine& engine) {
    return engine.findObjectOfType<Camera>();
}

}  // namespace engine
