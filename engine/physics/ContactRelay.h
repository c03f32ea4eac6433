#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace engine {

/// Lets content react to a contact: when this object's collider starts touching a collider whose
/// object carries one of `tags`, the `onContact` operations run. With `oncePerActivation` they
/// run at most once between two activations of the object, however many colliders it touches
/// (one blow of a hit box that is switched on for each blow).
class ContactRelay final : public Component {
public:
    std::vector<std::string> tags;
    std::vector<OpBinding> onContact;
    bool oncePerActivation = false;

    void OnEnable() override { fired_ = false; }
    void OnTriggerEnter2D(Collider2D& other) override;

    /// Every tag is one settings.json lists.
    static void check(ContactRelay& relay, LoadContext& ctx, const std::string& where);

private:
    bool fired_ = false;
};

}  // namespace engine
