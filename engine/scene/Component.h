#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;
class Transform;
struct SpriteAsset;
struct TypeInfo;

/// A behaviour attached to a GameObject. The engine calls the lifecycle hooks:
/// Awake and OnEnable when the object first becomes active, Start before the first Update,
/// Update and LateUpdate every frame while active and enabled, OnDisable when deactivated or
/// destroyed, OnDestroy just before it is freed, and OnTriggerEnter2D when a contact starts.
class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    /// Pictures this component may put on its object's sprite renderer (a backdrop chosen at
    /// random), so they are prepared with the screen.
    virtual void spritesItMayShow(std::vector<const SpriteAsset*>& /*out*/) const {}

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Engine& engine() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;

    /// The registered type, or nullptr for a type that content cannot name.
    [[nodiscard]] const TypeInfo* typeInfo() const { return type_; }

    template <class T>
    [[nodiscard]] T* getComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class Registry;
    friend class Instantiator;
    friend class Lifecycle;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    int slot_ = -1;              // index in the engine's update list
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
}  // namespace engine
