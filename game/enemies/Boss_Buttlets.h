#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

/// A boss bullet: flies straight along x at `speed` until a lane bound ends it; a bursting one
/// stops on the fighter and plays its burst. A spent bullet parks at (100, 100) and switches itself
/// off; it never goes back through the pool's despawn, the pool reuses it as a switched-off
/// instance.
class Boss_Buttlets final : public engine::Component {
public:
    bool is_Ussop_Nomar_Butllet = false;
    float speed = 0;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Animator> ani;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void End_Ussop_Butllet();

private:
    void park();
};

}  // namespace game
