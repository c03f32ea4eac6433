#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Names.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class GameObject;

/// Named object pools. spawn hands out an active instance of a template, reusing a switched-off
/// one of the same template when the pool has one; despawn switches an instance off and keeps it.
/// Instances keep their components and subscriptions from life to life and go away with the
/// scene they were made in. Pools are named in settings.json ("pools"); in a development run a
/// pool not named there is an error in the log.
class PoolManager {
public:
    explicit PoolManager(Engine& engine) : engine_(engine) {}

    /// nullptr only when the template cannot be built (content was checked at start-up).
    GameObject* spawn(PoolName pool, const std::string& templateName, Vec3 position);
    /// Parks an instance; false when it does not belong to that pool.
    bool despawn(PoolName pool, GameObject& instance);
    [[nodiscard]] bool isSpawned(PoolName pool, const GameObject& instance) const;

    /// Instances the pool has made (live and parked).
    [[nodiscard]] int size(PoolName pool) const;
    [[nodiscard]] int activeCount(PoolName pool) const;

private:
    struct Entry {
        Ref<GameObject> object;
        std::string templateName;
    };
    void prune(std::vector<Entry>& entries) const;
    [[nodiscard]] std::vector<Entry>* find(PoolName pool) const;
    void checkKnown(PoolName pool) const;

    Engine& engine_;
    mutable std::map<std::string, std::vector<Entry>, std::less<>> pools_;
    mutable std::vector<std::string> reportedUnknown_;
};

}  // namespace engine
