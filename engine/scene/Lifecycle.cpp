/*
 * Keeps a flat list of the components of live objects and calls their hooks. makeLive, bringToLife
 * and activateTree lead to wake, which runs Awake and OnEnable; the per-frame passes then go over
 * the list. Flags on the component record which hooks have run, and slot_ holds its index in the
 * list. Freed components leave null entries, which the passes skip until compact closes the gaps.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Lifecycle::enlist(Component& c) {
    // A negative slot_ means not listed, so enlisting twice changes nothing.
    if (c.slot_ >= 0) return;
    c.slot_ = static_cast<int>(components_.size());
    components_.push_back(&c);
    ++liveCount_;
    // A component with no bound type is taken to have a Start.
    if (!c.started_ && (!c.type_ || c.type_->starts)) pendingStart_.push_back(&c);
}

void Lifecycle::collect(GameObject& obj, std::vector<Component*>& out, bool activeOnly) {
    // An inactive object cuts off its whole subtree here, even children whose own flag is on.
    if (activeOnly && !obj.activeSelf()) return;
    for (auto& c : obj.components_) out.push_back(c.get());
    for (auto& ch : obj.children_) collect(*ch, out, activeOnly);
}

void Lifecycle::wake(Component& c) {
    if (!c.awoken_) {
        // Set before the hook, so that a hook which leads back here does not run it a second time.
        // The test for OnEnable comes after Awake because Awake may disable the component or its
        // object.
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableCalled_ && c.owner_->activeInHierarchy()) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

void Lifecycle::makeLive(GameObject& root) {
    makeLive(std::vector<GameObject*>{&root});
}

void Lifecycle::makeLive(const std::vector<GameObject*>& roots) {
    std::vector<Component*> all;
    for (GameObject* root : roots) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->live_ = true;
            for (auto& c : o->components_) enlist(*c);
            // Pushed in reverse so that the first child is popped first; the list then follows
            // tree order, as collect does.
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                stack.push_back(it->get());
        }
        // Inactive objects are enlisted above but not woken; activateTree does that when they are
        // switched on.
        if (root->activeInHierarchy()) collect(*root, all, true);
    }
    // The sort is stable, so equal orders keep tree order: 0, -5, 0 runs the -5 first, then the
    // two zeros as they stood.
    std::stable_sort(all.begin(), all.end(), [&](Component* a, Component* b) {
        return registry_.executionOrder(*a) < registry_.executionOrder(*b);
    });
    for (Component* c : all) {
        // A hook may have deactivated part of the tree meanwhile.
        if (c->owner_->activeInHierarchy()) wake(*c);
    }
}

void Lifecycle::bringToLife(Component& c) {
    enlist(c);
    if (c.owner_->activeInHierarchy()) wake(c);
}

void Lifecycle::activateTree(GameObject& obj) {
    std::vector<Component*> all;
    collect(obj, all, true);
    std::stable_sort(all.begin(), all.end(), [&](Component* a, Component* b) {
        return registry_.executionOrder(*a) < registry_.executionOrder(*b);
    });
    for (Component* c : all)
        if (c->owner_->activeInHierarchy()) wake(*c);
}

void Lifecycle::deactivateTree(GameObject& obj) {
    std::vector<Component*> all;
    // The object is already inactive at this point, so collecting active objects only would find
    // nothing; enableCalled_ picks out those that need OnDisable.
    collect(obj, all, false);
    for (Component* c : all) {
        if (c->enableCalled_ && !c->owner_->activeInHierarchy()) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
}

void Lifecycle::enableComponent(Component& c) {
    wake(c);
}

void Lifecycle::disableComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Lifecycle::forget(Component& c) {
    if (c.slot_ >= 0) {
        // Nulled, not erased, so the other slot_ indexes and a running update loop stay valid.
        components_[c.slot_] = nullptr;
        c.slot_ = -1;
        --liveCount_;
        dirty_ = true;
    }
    auto it = std::find(pendingStart_.begin(), pendingStart_.end(), &c);
    if (it != pendingStart_.end()) *it = nullptr;
}

void Lifecycle::runStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> due;
    std::vector<Component*> keep;
    for (Component* c : pendingStart_) {
        if (!c) continue;
        if (c->isActiveAndEnabled())
            due.push_back(c);
        else
            keep.push_back(c);
    }
    // The list is replaced before the first Start runs, so components that a Start creates wait
    // for the next call.
    pendingStart_ = std::move(keep);
    for (Component* c : due) {
        // An earlier Start may have deactivated or freed-pending this one.
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else if (!c->started_) {
            // Became inactive meanwhile: it goes back in the queue and gets its Start once it is
            // active again.
            pendingStart_.push_back(c);
        }
    }
}

void Lifecycle::runUpdates() {
    // Index loop: components created during the loop are appended and wait for the next frame.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && (!c->type_ || c->type_->updates) && c->isActiveAndEnabled())
            c->Update();
    }
}

void Lifecycle::runLateUpdates() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && (!c->type_ || c->type_->lateUpdates) && c->isActiveAndEnabled())
            c->LateUpdate();
    }
}

// Moves the survivors forward in order and renumbers them: with A, null, B, component B goes from
// slot 2 to 1. Must not run inside an update pass, whose end index was fixed at its start.
void Lifecycle::compact() {
    if (!dirty_) return;
    dirty_ = false;
    size_t w = 0;
    for (Component* c : components_) {
        if (!c) continue;
        c->slot_ = static_cast<int>(w);
        components_[w++] = c;
    }
    components_.resize(w);
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                        pendingStart_.end());
}

}  // namespace engine
