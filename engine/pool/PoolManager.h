#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class GameObject;

/// Named object pools. spawn hands out an active instance of a template, reusing a switched-off
/// one of the same template when the pool has one; despawn switches an instance off and keeps it.
/// Instances keep their components and subscriptions from life to life and go away with the
/// scene they were made in.
class PoolManager {
public:
    explicit PoolManager(Engine& engine) : engine_(engine) {}

    /// nullptr only when the template cannot be built (content was checked at start-up).
    GameObject* spawn(const std::string& pool, const std::string& templateName, Vec3 position);
    /// Parks an instance; false when it does not belong to that pool.
    bool despawn(const std::string& pool, GameObject& instance);
    [[nodiscard]] bool isSpawned(const std::string& pool, const GameObject& instance) const;

    /// Instances the pool has made (live and parked).
    [[nodiscard]] int size(const std::string& pool) const;
    [[nodiscard]] int activeCount(const std::string& pool) const;

private:
    struct Entry {
        Ref<GameObject> object;
        std::string templateName;
    };
    void prune(std::vector<Entry>& entries) const;

    Engine& engine_;
    mutable std::map<std::string, std::vector<Entry>> pools_;
};

}  // namespace engine
