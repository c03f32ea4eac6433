/*
 * Keeps the camera on the player's x, clamped to the fixed bounds, at the height held in math_Y.
 */
#include "game/battle/Camera_Controller.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace game {

void Camera_Controller::Awake() {
    // A fixed 5:3 aspect.
    if (engine::Camera* cam = engine::Camera::main(engine())) cam->aspect = 1.6666666f;
    math_Y = 0;
}

void Camera_Controller::LateUpdate() {
    engine::GameObject* p = player.get();
    if (!p) return;
    float x = p->transform().position().x;
    if (x < kMinX)
        x = kMinX;
    else if (x > kMaxX)
        x = kMaxX;
    transform().setPosition({x, math_Y, kZ});
}

// Replaces the height instead of adding to it: calls with 2 and then 3 leave 3.
void Camera_Controller::Add_Mathf_Y(float a) {
    math_Y = a;
}

}  // namespace game
