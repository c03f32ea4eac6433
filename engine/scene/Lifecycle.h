#pragma once

#include <vector>

namespace engine {

class Component;
class GameObject;
class Registry;

/// Drives the lifecycle calls in their documented order.
///
/// - Awake then OnEnable run per component when its object first becomes active; a tree that
///   comes to life at once (a loaded scene, a new instance) runs them in the order of the
///   components' execution order (lower first), then tree order.
/// - Start runs once, at the start of the next frame, before that component's first Update.
/// - OnDisable runs when an enabled component's object leaves the active hierarchy, when it is
///   disabled, and before it is destroyed.
class Lifecycle {
public:
    explicit Lifecycle(Registry& registry) : registry_(registry) {}

    /// Makes a freshly built tree live and runs Awake/OnEnable over it.
    void makeLive(GameObject& root);
    /// Several roots at once (a scene): one Awake order across all of them.
    void makeLive(const std::vector<GameObject*>& roots);
    /// A component added to a live object.
    void bringToLife(Component& c);
    void activateTree(GameObject& obj);
    void deactivateTree(GameObject& obj);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    /// Called as a component is freed.
    void forget(Component& c);

    void runStarts();
    void runUpdates();
    void runLateUpdates();

    /// Live component count (for tests and stats).
    [[nodiscard]] int liveCount() const { return liveCount_; }
    /// Drops freed slots; call between frames.
    void compact();

private:
    void wake(Component& c);
    void collect(GameObject& obj, std::vector<Component*>& out, bool activeOnly);
    void enlist(Component& c);

    Registry& registry_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    int liveCount_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
