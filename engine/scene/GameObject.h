#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Names.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

/// A node of the scene tree: name, tag, active flag, transform, components and children.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// In a development run a tag that settings.json does not list is an error in the log.
    [[nodiscard]] bool compareTag(Tag tag) const;

    [[nodiscard]] bool activeSelf() const { return active_; }
    /// Active itself and every parent active too.
    [[nodiscard]] bool activeInHierarchy() const;
    /// Runs OnEnable/OnDisable (and a first Awake) on the components that change state.
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const {
        return children_;
    }
    /// Creates a child; it comes to life at once when this object is live.
    GameObject& createChild(std::string name);
    /// Finds a descendant by a path of names separated by '/'. "" and "." mean this object.
    [[nodiscard]] GameObject* find(std::string_view path) const;
    /// Names from the scene root down to this object, separated by '/'.
    [[nodiscard]] std::string path() const;
    [[nodiscard]] GameObject& root();

    /// Adds a component; Awake and OnEnable run at once if the object is live and active.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);

    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// This object first, then its descendants depth-first.
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

    [[nodiscard]] Engine& engine() const { return engine_; }
    /// The scene this tree belongs to (kept by the root).
    [[nodiscard]] Scene* scene() const;

    /// Live objects get lifecycle calls; objects being built by the loader are not live yet.
    [[nodiscard]] bool live() const { return live_; }
    [[nodiscard]] bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Scene;
    friend class Instantiator;

    Engine& engine_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool live_ = false;
    bool pendingDestroy_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

/// Logs a tag that settings.json does not list (once per name): code looking for it finds nothing.
void reportUnknownTag(const Engine& engine, Tag tag);

}  // namespace engine
