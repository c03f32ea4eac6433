/*
 * Hooks a pooled gem to both end-of-battle events, which share one handler.
 */
#include "game/battle/Gem.h"

#include "engine/Engine.h"
#include "engine/pool/PoolManager.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"

namespace game {

void Gem::Awake() {
    // Pooled: subscribed once for all its lives.
    EventManager::StartListening(EventName::GameLost, Listener::of<&Gem::Reset>(this));
    EventManager::StartListening(EventName::GameWin, Listener::of<&Gem::Reset>(this));
}

void Gem::Reset() {
    // Parked gems stay subscribed and hear these events too, so an inactive one must stop here.
    if (!gameObject().activeInHierarchy()) return;
    engine().pools().despawn(pools::Gem, gameObject());
}

}  // namespace game
