#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/Listener.h"

namespace game {

/// The string-keyed event bus. It lives on a scene object; all its operations are static and
/// find the bus on demand. Handlers run synchronously inside TriggerEvent, in subscription
/// order, over the list as it stood when delivery began.
class EventManager final : public engine::Component {
public:
    /// The bus in use, found in the loaded scenes when the last one has gone; nullptr (with an
    /// error logged) when no scene carries one.
    static EventManager* instance();

    static void StartListening(const std::string& eventName, const Listener& listener);
    /// Removes every subscription of the same receiver and handler. Never searches for a bus.
    static void StopListening(const std::string& eventName, const Listener& listener);
    static void TriggerEvent(const std::string& eventName);

    /// Listeners of a name on this bus (tests).
    [[nodiscard]] size_t listenerCount(const std::string& eventName) const;

private:
    void Init();

    std::unique_ptr<std::unordered_map<std::string, std::vector<Listener>>> eventDictionary;
    static engine::Ref<EventManager> eventManager;
};

}  // namespace game
