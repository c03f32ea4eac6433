/*
 * Reaches the transform and engine through the owning object, and turns a change of the enabled
 * flag into lifecycle calls.
 */
#include "engine/scene/Component.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner, or on one that is not live or is inactive, only the flag changes.
    if (owner_ && owner_->live() && owner_->activeInHierarchy()) {
        if (enabled)
            owner_->engine().lifecycle().enableComponent(*this);
        else
            owner_->engine().lifecycle().disableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace engine
