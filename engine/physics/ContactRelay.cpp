#include "engine/physics/ContactRelay.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ContactRelay::OnTriggerEnter2D(Collider2D& other) {
    if (oncePerActivation && fired_) return;
    const std::string& tag = other.gameObject().tag();
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) return;
    fired_ = true;
    for (const OpBinding& b : onContact) b.call();
}

}  // namespace engine
