/*
 * Filters trigger contacts by the other object's tag and runs the bound operations for those that
 * match; check reports unlisted tags at load.
 */
#include "engine/physics/ContactRelay.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/LoadContext.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ContactRelay::OnTriggerEnter2D(Collider2D& other) {
    if (oncePerActivation && fired_) return;
    const std::string& tag = other.gameObject().tag();
    // An unlisted tag leaves fired_ alone, so it does not use up the activation's single run.
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) return;
    fired_ = true;
    for (const OpBinding& b : onContact) b.call();
}

void ContactRelay::check(ContactRelay& relay, LoadContext& ctx, const std::string& where) {
    for (size_t i = 0; i < relay.tags.size(); ++i)
        if (!ctx.content().hasTag(relay.tags[i]))
            ctx.error(
                where + "/tags/" + std::to_string(i),
                "tag \"" + relay.tags[i] + "\" is not listed under \"tags\" in settings.json");
}

}  // namespace engine
