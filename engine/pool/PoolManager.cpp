#include "engine/pool/PoolManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"

namespace engine {

void PoolManager::prune(std::vector<Entry>& entries) const {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& e) { return !e.object || e.object->pendingDestroy(); }),
                  entries.end());
}

GameObject* PoolManager::spawn(const std::string& pool, const std::string& templateName, Vec3 position) {
    auto& entries = pools_[pool];
    prune(entries);
    for (auto& e : entries) {
        GameObject* obj = e.object.get();
        if (e.templateName == templateName && !obj->activeSelf()) {
            obj->transform().localPosition = position;
            obj->setActive(true);
            return obj;
        }
    }
    std::vector<ContentError> errors;
    auto built = Instantiator::buildTemplate(engine_, templateName, errors);
    if (!built) {
        for (auto& e : errors) Log::error(e.text());
        Log::error("pool \"" + pool + "\": cannot build template \"" + templateName + "\"");
        return nullptr;
    }
    built->transform().localPosition = position;
    GameObject& obj = engine_.adoptIntoActiveScene(std::move(built));
    entries.push_back({Ref<GameObject>(&obj), templateName});
    engine_.lifecycle().makeLive(obj);
    return &obj;
}

bool PoolManager::despawn(const std::string& pool, GameObject& instance) {
    auto it = pools_.find(pool);
    if (it == pools_.end()) return false;
    for (auto& e : it->second)
        if (e.object.get() == &instance) {
            instance.setActive(false);
            return true;
        }
    return false;
}

bool PoolManager::isSpawned(const std::string& pool, const GameObject& instance) const {
    auto it = pools_.find(pool);
    if (it == pools_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const Entry& e) { return e.object.get() == &instance && instance.activeSelf(); });
}

int PoolManager::size(const std::string& pool) const {
    auto it = pools_.find(pool);
    if (it == pools_.end()) return 0;
    prune(it->second);
    return static_cast<int>(it->second.size());
}

int PoolManager::activeCount(const std::string& pool) const {
    auto it = pools_.find(pool);
    if (it == pools_.end()) return 0;
    prune(it->second);
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const Entry& e) { return e.object->activeSelf(); }));
}

}  // namespace engine
