/*
 * Keeps, per pool name, a list of the instances made and the template each came from. spawn looks
 * for a switched-off match and builds a new instance only when there is none; despawn merely
 * switches an instance off, so whether it is free is read from activeSelf and stored nowhere else.
 * Lookups go through find, which also reports unknown pool names.
 */
#include "engine/pool/PoolManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/services/Platform.h"

namespace engine {

// Has to run before code that dereferences entries, since an object can be destroyed while its
// entry remains.
void PoolManager::prune(std::vector<Entry>& entries) const {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [](const Entry& e) { return !e.object || e.object->pendingDestroy(); }),
        entries.end());
}

// Returns nullptr for a pool nothing was spawned from yet; only spawn creates the list.
std::vector<PoolManager::Entry>* PoolManager::find(PoolName pool) const {
    checkKnown(pool);
    auto it = pools_.find(pool.view());
    return it == pools_.end() ? nullptr : &it->second;
}

void PoolManager::checkKnown(PoolName pool) const {
    if (!engine_.platform().isDevelopmentBuild() || engine_.content().hasPool(pool.view())) return;
    // Each unknown name is logged once, though lookups may repeat every frame.
    if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), pool.view()) !=
        reportedUnknown_.end())
        return;
    reportedUnknown_.push_back(pool.str());
    Log::error("pool \"" + pool.str() + "\" is not listed under \"pools\" in settings.json");
}

GameObject* PoolManager::spawn(PoolName pool, const std::string& templateName, Vec3 position) {
    std::vector<Entry>* found = find(pool);
    auto& entries = found ? *found : pools_[pool.str()];
    prune(entries);
    for (auto& e : entries) {
        GameObject* obj = e.object.get();
        if (e.templateName == templateName && !obj->activeSelf()) {
            // Placed before it is switched on, so whatever setActive triggers sees the new
            // position.
            obj->transform().localPosition = position;
            obj->setActive(true);
            return obj;
        }
    }
    std::vector<ContentError> errors;
    auto built = Instantiator::buildTemplate(engine_, templateName, errors);
    if (!built) {
        for (auto& e : errors) Log::error(e.text());
        Log::error("pool \"" + pool.str() + "\": cannot build template \"" + templateName + "\"");
        return nullptr;
    }
    built->transform().localPosition = position;
    GameObject& obj = engine_.adoptIntoActiveScene(std::move(built));
    // Recorded before makeLive, so code that runs as the object goes live can already find it in
    // the pool.
    entries.push_back({Ref<GameObject>(&obj), templateName});
    engine_.lifecycle().makeLive(obj);
    return &obj;
}

bool PoolManager::despawn(PoolName pool, GameObject& instance) {
    std::vector<Entry>* entries = find(pool);
    if (!entries) return false;
    for (auto& e : *entries)
        if (e.object.get() == &instance) {
            // The entry stays in the list for reuse. Parking an instance that is already off also
            // returns true.
            instance.setActive(false);
            return true;
        }
    return false;
}

bool PoolManager::isSpawned(PoolName pool, const GameObject& instance) const {
    std::vector<Entry>* entries = find(pool);
    if (!entries) return false;
    return std::any_of(entries->begin(), entries->end(), [&](const Entry& e) {
        return e.object.get() == &instance && instance.activeSelf();
    });
}

int PoolManager::size(PoolName pool) const {
    std::vector<Entry>* entries = find(pool);
    if (!entries) return 0;
    // Without this, destroyed instances would still be counted.
    prune(*entries);
    return static_cast<int>(entries->size());
}

int PoolManager::activeCount(PoolName pool) const {
    std::vector<Entry>* entries = find(pool);
    if (!entries) return 0;
    prune(*entries);
    return static_cast<int>(std::count_if(entries->begin(), entries->end(),
                                          [](const Entry& e) { return e.object->activeSelf(); }));
}

}  // namespace engine
