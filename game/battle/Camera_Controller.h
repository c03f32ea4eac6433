#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

/// Follows the fighter along the lane inside fixed x bounds, after everything else moved.
class Camera_Controller final : public engine::Component {
public:
    static constexpr float kMinX = -6.f;
    static constexpr float kMaxX = 6.f;
    static constexpr float kZ = -10.f;

    engine::Ref<engine::GameObject> player;
    float math_Y = 0;

    void Awake() override;
    void LateUpdate() override;
    void Add_Mathf_Y(float a);
};

}  // namespace game
