#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/pool/PoolManager.h"
#include "engine/time/Scheduler.h"
#include "game/battle/EnemySpawnController.h"
#include "game/battle/GameController.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/GunEnemyController.h"
#include "game/enemies/MeleeEnemyController.h"
#include "game/player/PlayerController.h"
#include "support/TestGame.h"

namespace enemytest {

/// Scripted dice whose unused answers can be dropped (a contact that is ignored draws nothing).
class Dice final : public engine::Random {
public:
    void pushInt(int v) { ints_.push_back(v); }
    void pushFloat(float v) { floats_.push_back(v); }
    void clear() {
        ints_.clear();
        floats_.clear();
    }
    int range(int lo, int hi) override {
        if (ints_.empty()) return fallback_.range(lo, hi);
        int v = ints_.front();
        ints_.pop_front();
        return std::clamp(v, lo, hi - 1);
    }
    float range(float lo, float hi) override {
        if (floats_.empty()) return fallback_.range(lo, hi);
        float v = floats_.front();
        floats_.pop_front();
        return std::clamp(v, lo, hi);
    }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    engine::SeededRandom fallback_{3};
};

/// Names that differ between the two enemy classes, so one test body covers both.
struct Melee {
    using C = game::MeleeEnemyController;
    static constexpr engine::PoolName pool = game::pools::EnemiesMelees;
    static constexpr const char* templ = "EnemyMeleeThug";
    static bool& endAttack(C& c) { return c.isEndAttack; }
    static bool& hurt(C& c) { return c.isHurt; }
    static bool& death(C& c) { return c.isDeath; }
    static float distance(C& c) { return c.distanceAttack; }
    static float wait(C& c) { return c.timeWaitAttack; }
    static int live(game::EnemySpawnController& s) { return s.currentMeleeEnemy; }
};
struct Gun {
    using C = game::GunEnemyController;
    static constexpr engine::PoolName pool = game::pools::EnemiesGuns;
    static constexpr const char* templ = "EnemyGunRifle";
    static bool& endAttack(C& c) { return c.isEnd_Attack; }
    static bool& hurt(C& c) { return c.isEnemy_Hurt; }
    static bool& death(C& c) { return c.isEnemy_Death; }
    static float distance(C& c) { return c.distance_Range_Attack; }
    static float wait(C& c) { return c.time_Wait_Attack; }
    static int live(game::EnemySpawnController& s) { return s.currentGunEnemy; }
};

/// The real game and content, booted, with a hand-built battle around one enemy: an event bus,
/// a battle controller in its fighting state, a spawner, a stand-in fighter and scripted dice.
/// Tests call the enemy's steps directly with a chosen delta time.
class Arena {
public:
    Arena() {
        auto r = std::make_unique<Dice>();
        random = r.get();
        game.engine().setRandom(std::move(r));
        game.start();
        game.frames(1);
        if (auto* s = game::SoundManager::instance.get())
            game.engine().scheduler().cancelInvoke(*s, "LoadSceneHome");
        eng().createObject("Events").addComponent<game::EventManager>();
        spawner = &eng().createObject("Spawner").addComponent<game::EnemySpawnController>();
        auto& gcObj = eng().createObject("GameController");
        gc = &gcObj.addComponent<game::GameController>();
        player = &eng().createObject("Player");
        gc->MainCharacterObj = engine::Ref<engine::GameObject>(player);
        gc->gemPrefab = engine::TemplateRef{"Gem"};
        game.frames(1);  // the controller starts (no level table here) and is set to fight below
        gc->totalCompleteEnemy = 1000;
        gc->apply(game::BattleEvent::IntroEnded);
        hitter = &eng().createObject("Hitter");
        hitter->transform().localPosition = {-500, 500, 0};
        hitCollider = &hitter->addComponent<engine::Collider2D>();
        game::PlayerController::currentDamage = 70;
        game::PlayerController::skill2Damage = 72;
        game::PlayerController::skill3Damage = 73;
        game::PlayerController::skill4Damage = 74;
        game::PlayerController::skill5Damage = 75;
        game::PlayerController::critTimesStatic = 2;
    }

    engine::Engine& eng() { return game.engine(); }

    /// An enemy from its pool at x (height -3.6), its distance rolled to `distance`, begun as the
    /// spawner begins it with the entrance roll `type` and `health`.
    template <class K>
    typename K::C& spawn(float x, float distance, int type = 0, int health = 200) {
        random->clear();
        random->pushFloat(distance);
        engine::GameObject* o = eng().pools().spawn(K::pool, K::templ, {x, -3.6f, 0});
        auto& e = *o->getComponent<typename K::C>();
        random->pushInt(type);
        e.Add_Begin_Enemy();
        e.Add_Color_Start_Game(3);
        e.Add_Health_Enemy(health);
        return e;
    }

    /// One of the enemy's own steps with game time dt.
    template <class E>
    void step(E& e, float dt) {
        eng().time().deltaTime = dt;
        e.Update();
    }

    template <class E>
    void hit(E& e, const std::string& tag, int critRoll = 150) {
        hitter->setTag(tag);
        random->clear();
        random->pushInt(critRoll);
        e.OnTriggerEnter2D(*hitCollider);
        random->clear();
    }

    testsupport::TestGame game;
    Dice* random = nullptr;
    game::GameController* gc = nullptr;
    game::EnemySpawnController* spawner = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* hitter = nullptr;
    engine::Collider2D* hitCollider = nullptr;
};

}  // namespace enemytest
