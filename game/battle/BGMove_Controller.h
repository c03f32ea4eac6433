#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

/// A parallax layer: keeps the share (1 - speed_Background) of the reference's x, inside
/// [clafm_A, clafm_B]. The reference is the first object tagged "Player".
class BGMove_Controller final : public engine::Component {
public:
    engine::Ref<engine::GameObject> camera_Object;
    float speed_Background = 0.5f;
    float position_X = 0;
    float clafm_A = -10;
    float clafm_B = 10;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
