/*
 * Routes string-named events to their listeners through one bus component. Subscribing and
 * triggering go through instance(), which caches the bus it finds and prepares its dictionary.
 * Unsubscribing uses the cached reference alone, so it is a quiet no-op once the bus has gone.
 */
#include "game/core/EventManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace game {

engine::Ref<EventManager> EventManager::eventManager;

EventManager* EventManager::instance() {
    if (EventManager* found = eventManager.get()) return found;
    EventManager* found = engine::Engine::hasCurrent()
                              ? engine::Engine::current().findObjectOfType<EventManager>()
                              : nullptr;
    // A failed search leaves the reference empty, so the next call searches again. Init runs
    // before the bus is handed out, which is why StartListening and TriggerEvent use the
    // dictionary without a null check.
    eventManager = engine::Ref<EventManager>(found);
    if (found)
        found->Init();
    else
        engine::Log::error(
            "EventManager: there needs to be one active EventManager component on an object of the "
            "scene");
    return found;
}

void EventManager::Init() {
    // The guard keeps existing subscriptions when the same bus is adopted again.
    if (!eventDictionary)
        eventDictionary =
            std::make_unique<std::unordered_map<std::string, std::vector<Listener>>>();
}

void EventManager::StartListening(const std::string& eventName, const Listener& listener) {
    EventManager* bus = instance();
    if (!bus) return;  // nowhere to record it
    (*bus->eventDictionary)[eventName].push_back(listener);
}

void EventManager::StopListening(const std::string& eventName, const Listener& listener) {
    EventManager* bus = eventManager.get();
    if (!bus || !bus->eventDictionary) return;
    auto it = bus->eventDictionary->find(eventName);
    if (it == bus->eventDictionary->end()) return;
    auto& list = it->second;
    std::erase_if(list, [&](const Listener& l) { return l == listener; });
}

void EventManager::TriggerEvent(const std::string& eventName) {
    EventManager* bus = instance();
    if (!bus) return;
    auto it = bus->eventDictionary->find(eventName);
    if (it == bus->eventDictionary->end()) return;
    // Deliver the list as it stands now: handlers may subscribe or unsubscribe meanwhile.
    std::vector<Listener> delivery = it->second;
    // A listener that an earlier handler unsubscribed is still called in this round, while
    // invoke() skips one whose receiver is destroyed.
    for (const Listener& l : delivery) l.invoke();
}

size_t EventManager::listenerCount(const std::string& eventName) const {
    if (!eventDictionary) return 0;
    auto it = eventDictionary->find(eventName);
    return it == eventDictionary->end() ? 0 : it->second.size();
}

}  // namespace game
