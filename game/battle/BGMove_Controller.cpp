#include "game/battle/BGMove_Controller.h"

#include "engine/Engine.h"
#include "game/core/ContentNames.h"

namespace game {

void BGMove_Controller::Awake() {
    camera_Object = engine::Ref<engine::GameObject>(engine().findWithTag(tags::Player));
}

void BGMove_Controller::LateUpdate() {
    engine::GameObject* ref = camera_Object.get();
    if (!ref) return;
    const float r = ref->transform().position().x;
    // At r = 8 and a speed of 0.5 this gives 4; position_X keeps the unclamped value.
    position_X = r - r * speed_Background;
    const float y = transform().position().y;
    float x = position_X;
    if (x < clafm_A)
        x = clafm_A;
    else if (x > clafm_B)
        x = clafm_B;
    transform().setPosition({x, y, 0});
}

}  // namespace game
