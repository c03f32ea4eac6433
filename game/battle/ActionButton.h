#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/InputHint.h"

namespace game {

/// A battle button that an action of the controls table drives: it takes the action's key,
/// further keys and gamepad button as the player has bound them (ControlBindings), also when
/// they are rebound while the battle is paused, and names them on its hint.
class ActionButton final : public engine::Component {
public:
    /// The action's id in content/data/controls.json ("jump").
    std::string action;
    /// The label that names the key or pad button; optional.
    engine::Ref<engine::InputHint> hint;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void apply();
    int appliedRevision_ = -1;
};

}  // namespace game
