#include <benchmark/benchmark.h>

#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "game/GameSession.h"
#include "game/battle/EnemySpawnController.h"
#include "game/battle/GameController.h"
#include "game/player/Suriken_Controller.h"

namespace {

// One battle frame without drawing: update, sequences, animation, contacts, late update. The
// field holds the fighter, the most enemies the caps allow at once (4 melee, 2 gun), ten
// shuriken and five gems. Projectiles hover (speed 0) and the fighter cannot be hurt, so the
// field stays the same for the whole run.
void BM_BattleFrame(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    app::EngineSetup setup;
    setup.contentDir = LF_CONTENT_DIR;
    setup.headless = true;
    setup.render = false;
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng) {
        state.SkipWithError(error.c_str());
        return;
    }
    game::GameSession session(*eng, {10, false});
    session.begin();
    const float dt = 1.f / 60.f;
    for (int i = 0; i < 110; ++i) eng->step(dt);  // past the stage intro

    auto* gc = game::GameController::instance.get();
    auto* spawner = game::EnemySpawnController::instance.get();
    if (!gc || !spawner) {
        state.SkipWithError("no battle");
        return;
    }
    gc->stageForTest(game::BattleState::BossBeaten);  // no damage to the fighter, no pause
    spawner->isAction = false;
    spawner->SpawnEnemyGun();
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* s = eng->pools().spawn("PlayerBullet", "Shuriken", {-6.f + i, -3.f, 0});
        if (auto* p = s ? s->getComponent<game::Suriken_Controller>() : nullptr) p->speed = 0;
    }
    for (int i = 0; i < 5; ++i) eng->pools().spawn("Gem", "Gem", {8.f + i, -4.6f, 0});

    for (auto _ : state) eng->step(dt);
    state.counters["enemies"] =
        eng->pools().activeCount("EnemiesMelees") + eng->pools().activeCount("EnemiesGuns");
    state.counters["shuriken"] = eng->pools().activeCount("PlayerBullet");
    state.counters["gems"] = eng->pools().activeCount("Gem");
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
