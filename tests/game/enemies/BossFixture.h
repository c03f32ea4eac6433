#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameTypes.h"
#include "game/battle/EnemySpawnController.h"
#include "game/battle/GameController.h"
#include "game/core/EventManager.h"
#include "game/enemies/Boss_Buttlets.h"
#include "game/enemies/Boss_Controller.h"
#include "game/menus/LevelController.h"
#include "game/player/PlayerController.h"

namespace bosstest {

/// The shipped boss content in a small world built in code: the event bus, a battle controller
/// with the fight on, a spawner holding the ten bosses, a fighter stand-in with its body collider,
/// the lane ends, and a strike box for landing hits. Randomness is scripted.
class BossWorld {
public:
    BossWorld() {
        engine::Log::setEchoToStderr(false);
        auto random = std::make_unique<engine::ScriptedRandom>();
        random_ = random.get();
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineConfig{}, std::make_unique<engine::NullVideoBackend>(),
            std::make_unique<engine::NullAudioBackend>(),
            std::make_unique<engine::MemoryPrefStore>(), std::move(random));
        game::registerGameTypes(engine_->registry());
        for (auto& p : engine_->loadContent(LF_CONTENT_DIR)) errors.push_back(p.text());

        engine_->createObject("Events").addComponent<game::EventManager>();
        player = &engine_->createObject("Player");
        player->setTag("Player_Collider");
        player->transform().localPosition = {0, -3.6f, 0};
        player->addComponent<engine::Collider2D>().size = {0.8f, 2.0f};
        for (float x : {-20.f, 20.f}) {
            auto& end = engine_->createObject("LaneEnd");
            end.setTag("End_Suriken");
            end.transform().localPosition = {x, -3, 0};
            end.addComponent<engine::Collider2D>().size = {1, 10};
        }
        strike = &engine_->createObject("Strike");
        strike->setTag("Player_Attack");
        strike->addComponent<engine::Collider2D>().size = {0.5f, 0.5f};
        strike->setActive(false);

        auto& gcObj = engine_->createObject("GameController");
        gc = &gcObj.addComponent<game::GameController>();
        gc->MainCharacterObj = player;
        frames(1);  // the controller's Start runs before there is a spawner to fill
        auto& spObj = engine_->createObject("Spawner");
        spawner = &spObj.addComponent<game::EnemySpawnController>();
        for (int k = 1; k <= 10; ++k)
            spawner->bossPrefabs.push_back({"Boss" + std::to_string(5 * k)});
        spawner->playerTrans = &player->transform();
        gc->apply(game::BattleEvent::IntroEnded);
        gc->totalCompleteEnemy = 1000000;  // deaths only count here; no victory sequence

        game::PlayerController::currentDamage = 100;
        game::PlayerController::skill2Damage = 200;
        game::PlayerController::skill3Damage = 300;
        game::PlayerController::skill4Damage = 400;
        game::PlayerController::skill5Damage = 500;
        game::PlayerController::critTimesStatic = -1;  // no critical hits unless a test asks
    }

    engine::Engine& engine() { return *engine_; }
    /// Holds the fight as the stage intro does (nobody moves or takes hits), and lets it go.
    void hold() { gc->stageForTest(game::BattleState::Intro); }
    void release() { gc->apply(game::BattleEvent::IntroEnded); }
    /// After a boss fell: the fight starts afresh for the next one.
    void nextFight() { gc->stageForTest(game::BattleState::Fighting); }
    engine::ScriptedRandom& random() { return *random_; }

    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine_->step(dt);
    }
    void seconds(float s, float dt = 1.f / 60.f) { frames(static_cast<int>(s / dt + 0.5f), dt); }

    /// Takes the boss of `level` from the pool "Boss" the way the spawner does, at x.
    game::Boss_Controller& boss(int level, float x, int hp = 1000) {
        game::LevelController::this_Level = level;
        spawner->level.bossHp = hp;
        const float px = player->transform().position().x;
        player->transform().localPosition.x = x - 15.f;
        spawner->SpawnBoss();
        player->transform().localPosition.x = px;
        engine::GameObject* found = nullptr;
        engine_->forEachRoot([&](engine::GameObject& r) {
            auto* b = r.getComponent<game::Boss_Controller>();
            if (b && r.activeSelf() && r.name() == "Boss" + std::to_string(level)) found = &r;
        });
        return *found->getComponent<game::Boss_Controller>();
    }

    void placePlayer(float x) { player->transform().localPosition.x = x; }

    /// Lands one strike with the given tag on the boss's body (a fresh contact).
    void hit(game::Boss_Controller& b, const std::string& tag = "Player_Attack") {
        strike->setTag(tag);
        engine::GameObject* body = b.gameObject().find("Body");
        strike->transform().localPosition = body->transform().position();
        strike->setActive(true);
        frames(1);
        strike->setActive(false);
    }

    /// Active boss bullets in the world.
    std::vector<game::Boss_Buttlets*> bullets() {
        std::vector<game::Boss_Buttlets*> out;
        engine_->forEachRoot([&](engine::GameObject& r) {
            if (!r.activeSelf()) return;
            if (auto* b = r.getComponent<game::Boss_Buttlets>()) out.push_back(b);
        });
        return out;
    }

    std::vector<std::string> errors;
    engine::GameObject* player = nullptr;
    engine::GameObject* strike = nullptr;
    game::GameController* gc = nullptr;
    game::EnemySpawnController* spawner = nullptr;

private:
    engine::LogCapture log_;
    engine::ScriptedRandom* random_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bosstest
