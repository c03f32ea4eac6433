/*
 * Times one trigger of the "GameWin" event with ten listener components registered, on an engine
 * with null video and audio and preferences kept in memory.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameTypes.h"
#include "game/core/EventManager.h"

namespace {

class Listener10 final : public engine::Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};

void BM_TriggerEventTenListeners(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::Engine eng({}, std::make_unique<engine::NullVideoBackend>(),
                       std::make_unique<engine::NullAudioBackend>(),
                       std::make_unique<engine::MemoryPrefStore>(),
                       std::make_unique<engine::SeededRandom>(1));
    // The Engine constructor calls only registerEngineTypes, so the game's types are added before
    // its first component is created.
    game::registerGameTypes(eng.registry());
    // StartListening and TriggerEvent are static and are handed no manager, so this one is in
    // place before either runs.
    eng.createObject("Bus").addComponent<game::EventManager>();
    for (int i = 0; i < 10; ++i) {
        auto& l = eng.createObject("L").addComponent<Listener10>();
        game::EventManager::StartListening("GameWin", game::Listener::of<&Listener10::Hear>(&l));
    }
    // Setup stays outside the timed loop, and no frame is stepped.
    for (auto _ : state) game::EventManager::TriggerEvent("GameWin");
}
BENCHMARK(BM_TriggerEventTenListeners);

}  // namespace
