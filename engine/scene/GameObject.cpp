/*
 * Implements a node of the scene tree. Each object owns its children and components, while parent_
 * is a plain pointer back up; activity, path, root and scene are found by walking up it, and find
 * walks down by name. Hooks are not called here: setActive and attach hand over to Lifecycle, and
 * only when live_ is set, so a tree can be built first and woken later.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/services/Platform.h"

namespace engine {

void reportUnknownTag(const Engine& engine, Tag tag) {
    // Once per name and process: a contact test runs often.
    static std::vector<std::string> reported;
    if (engine.content().hasTag(tag.view()) ||
        std::find(reported.begin(), reported.end(), tag.view()) != reported.end())
        return;
    reported.push_back(tag.str());
    Log::error("tag \"" + tag.str() + "\" is not listed under \"tags\" in settings.json");
}

bool GameObject::compareTag(Tag tag) const {
    // A match returns before the tag list is consulted, so only a mismatch in a development build
    // pays for the lookup.
    if (tag_ == tag.view()) return true;
    if (engine_.platform().isDevelopmentBuild()) reportUnknownTag(engine_, tag);
    return false;
}

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then own components, so no component outlives what it may point at.
    children_.clear();
    // Lifecycle keeps raw pointers to components, so each one must be forgotten before components_
    // frees it.
    for (auto& c : components_) engine_.lifecycle().forget(*c);
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    // Compared before and after the flag changes, because an inactive parent hides the change:
    // both values are then false and no hook may run.
    bool wasActive = activeInHierarchy();
    active_ = active;
    bool nowActive = activeInHierarchy();
    if (!live_ || wasActive == nowActive) return;
    if (nowActive)
        engine_.lifecycle().activateTree(*this);
    else
        engine_.lifecycle().deactivateTree(*this);
}

GameObject& GameObject::createChild(std::string name) {
    auto child = std::make_unique<GameObject>(engine_, std::move(name));
    child->parent_ = this;
    // The child has no components yet, so there is nothing to wake; attach reads this flag later.
    child->live_ = live_;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "a/b/" lead to the same object as "a/b".
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    engine_.registry().bindType(*component);
    Component& ref = *component;
    components_.push_back(std::move(component));
    // Comes last: waking reads owner_, and Awake may already look the component up among its
    // siblings.
    if (live_) engine_.lifecycle().bringToLife(ref);
    return ref;
}

}  // namespace engine
