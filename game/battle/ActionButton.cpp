#include "game/battle/ActionButton.h"

#include "engine/input/KeyNames.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/ControlBindings.h"

namespace game {

void ActionButton::OnEnable() {
    apply();
}

void ActionButton::LateUpdate() {
    if (appliedRevision_ != ControlBindings::revision()) apply();
}

void ActionButton::apply() {
    appliedRevision_ = ControlBindings::revision();
    engine::Engine& e = engine();
    const ControlAction* a = ControlBindings::action(e, action);
    engine::Button* b = gameObject().getComponent<engine::Button>();
    if (!a || !b) return;
    b->key = ControlBindings::key(e, action);
    b->altKeys = ControlBindings::altKeys(e, action);
    b->pad = ControlBindings::pad(e, action);
    if (engine::InputHint* h = hint.get()) {
        h->keyboard = engine::bindable::keyLabel(b->key);
        // A walk arrow needs no name on the pad: the stick and the d-pad are plain to see.
        h->gamepad = a->padFixed ? std::string() : engine::bindable::padLabel(b->pad);
    }
}

}  // namespace game
