#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

/// The stage intro: its animation plays while the battle waits, and the clip's event
/// Set_Ready_Stage releases the fight.
class Set_Begin_Stage final : public engine::Component {
public:
    engine::Ref<engine::Animator> ani_Begin_Stage;

    void Awake() override;
    void Set_Ready_Stage();
};

}  // namespace game
