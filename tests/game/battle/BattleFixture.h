/*
 * Runs the game without a window or sound so a test can step frames, press controls and read the
 * controllers directly. Shipped content is copied into a temporary directory, edited there and
 * loaded by Battle, which registers the component types first because the edited templates name
 * them. A test constructs a Battle, checks errors(), calls open() and usually skipIntro(), then
 * acts. The controller accessors dereference static instances, so they need those objects to
 * exist. Fixture enemies report their end through the same instances.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Click.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameSession.h"
#include "game/GameTypes.h"
#include "game/battle/EnemySpawnController.h"
#include "game/battle/GameController.h"
#include "game/battle/UIPlayController.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"
#include "game/menus/LevelController.h"
#include "support/TempDir.h"

namespace battletest {

/// A stand-in enemy: dies at the first strike or skill and reports its end like a real one
/// (gem one unit below, death to the controller, back to the pool through the spawner).
class FixtureEnemy final : public engine::Component {
public:
    int kind = 0;  ///< 0 melee, 1 gun, 2 boss

    // A GameLost broadcast goes straight to Leave, so enemies cleared by a loss are reported dead
    // but drop no gem.
    void Awake() override {
        game::EventManager::StartListening(game::EventName::GameLost,
                                           game::Listener::of<&FixtureEnemy::Leave>(this));
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        const std::string& tag = other.gameObject().tag();
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test: "Player_Skill_3" kills, a tag with that text further in does not.
        if (tag == "Player_Attack" || tag.rfind("Player_Skill_", 0) == 0) Die();
    }
    // Places the gem while the enemy is still in play, then hands over to Leave. An inactive enemy
    // returns at once, so one waiting in the pool yields no second gem or report.
    void Die() {
        if (!gameObject().activeInHierarchy()) return;
        if (kind != 2)
            if (auto* gc = game::GameController::instance.get())
                gc->SpawnGem(transform().position() - engine::Vec3{0, 1, 0});
        Leave();
    }
    // Common end for Die and the GameLost listener. Both controllers are looked up on each call
    // and may be null, in which case that half of the report is skipped.
    void Leave() {
        if (!gameObject().activeInHierarchy()) return;
        auto* gc = game::GameController::instance.get();
        auto* sp = game::EnemySpawnController::instance.get();
        // The order differs by kind: a boss is handed back to the spawner before EnemyDead runs, a
        // melee or gun enemy only after it.
        if (kind == 2) {
            if (sp) sp->DeSpawnBoss(transform());
            if (gc) gc->EnemyDead();
            return;
        }
        if (gc) gc->EnemyDead();
        if (sp) kind == 0 ? sp->DeSpawnMeleeEnemy(transform()) : sp->DeSpawnGunEnemy(transform());
    }
};

/// The shipped content with the spawner switched to fixture enemies, copied once per run.
inline const std::string& fixtureContent() {
    // The lambda initialises a function-local static, so the copy is made on the first call and
    // later calls return the same path. Tests in one process share these files and must not edit
    // them.
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        fs::path out = fs::path(testsupport::processTempDir().file("battle_content"));
        // fs::copy with only the recursive option fails on a file that already exists, so
        // leftovers are removed first; removing a missing directory is no error.
        fs::remove_all(out);
        fs::copy(LF_CONTENT_DIR, out, fs::copy_options::recursive);
        // The type name and the "kind" key must match what Battle registers for FixtureEnemy, or
        // the template cannot set the field.
        auto enemy = [](int kind) {
            return nlohmann::json{{"name", "Fixture"},
                                  {"tag", "Enemy"},
                                  {"components",
                                   {{{"type", "Collider2D"}, {"size", {1.0, 2.0}}},
                                    {{"type", "FixtureEnemy"}, {"kind", kind}}}}};
        };
        // The index doubles as the kind, so the order matters: names[2], FixtureBoss, is written
        // with kind 2. Each temporary stream closes at the end of its statement, which flushes the
        // file.
        const char* names[] = {"FixtureMelee", "FixtureGun", "FixtureBoss"};
        for (int k = 0; k < 3; ++k)
            std::ofstream(out / "templates" / (std::string(names[k]) + ".json"))
                << enemy(k).dump(1);
        nlohmann::json play;
        std::ifstream(out / "scenes" / "Play.json") >> play;
        for (auto& o : play["objects"])
            if (o.value("name", "") == "Spawner")
                for (auto& c : o["components"])
                    if (c["type"] == "EnemySpawnController") {
                        c["enemyMeleePrefabs"] = {"FixtureMelee"};
                        c["enemyGunPrefabs"] = {"FixtureGun"};
                        // Ten equal entries, so indexes 0 to 9 all give FixtureBoss, where the
                        // other two lists hold a single name.
                        c["bossPrefabs"] = std::vector<std::string>(10, "FixtureBoss");
                    }
        std::ofstream(out / "scenes" / "Play.json") << play.dump(1);
        return out.string();
    }();
    return dir;
}

/// The shipped content with a gentle level table (five enemies of 1 health that hit for 1), so a
/// scripted fighter can win: copied once per run.
inline const std::string& easyContent() {
    // Only the level table is replaced here; the spawner keeps its shipped enemies, unlike in
    // fixtureContent().
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        fs::path out = fs::path(testsupport::processTempDir().file("battle_easy"));
        fs::remove_all(out);
        fs::copy(LF_CONTENT_DIR, out, fs::copy_options::recursive);
        nlohmann::json row = {{"totalMeleeEnemy", 4}, {"totalGunEnemy", 1}, {"enemyDamage", 1},
                              {"enemyMeleeHp", 1},    {"enemyGunHp", 1},    {"bossDamage", 1},
                              {"bossSkillDamage", 1}, {"bossHp", 1}};
        // Five worlds of ten equal rows make 50 levels that all play alike. The parentheses in the
        // vector matter: braces would build a list of two elements, 10 and the row.
        nlohmann::json worlds = nlohmann::json::array();
        for (int w = 0; w < 5; ++w)
            worlds.push_back({{"levels", std::vector<nlohmann::json>(10, row)}});
        std::ofstream(out / "data" / "levels.json") << nlohmann::json{{"worlds", worlds}}.dump(1);
        return out.string();
    }();
    return dir;
}

/// The real game, headless, with scripted randomness and the fixture enemies registered.
class Battle {
public:
    explicit Battle(const std::string& contentDir = fixtureContent()) {
        engine::Log::setEchoToStderr(false);
        auto random = std::make_unique<engine::ScriptedRandom>();
        // The raw pointer is taken before ownership moves into the engine, so tests can go on
        // queueing values; it is valid only as long as engine_.
        random_ = random.get();
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineConfig{}, std::make_unique<engine::NullVideoBackend>(),
            std::make_unique<engine::NullAudioBackend>(),
            std::make_unique<engine::MemoryPrefStore>(), std::move(random));
        game::registerGameTypes(engine_->registry());
        engine_->registry()
            .add<FixtureEnemy>("FixtureEnemy")
            .field("kind", &FixtureEnemy::kind)
            .op("Die", &FixtureEnemy::Die);
        // Content problems are collected rather than thrown, so a test that depends on clean
        // content has to look at errors() itself.
        for (auto& p : engine_->loadContent(contentDir)) errors_.push_back(p.text());
        // Leaving a battle asks for an interstitial; these battles leave without one.
        engine::LocalAdConfig ads;
        ads.failInterstitial = true;
        engine_->services().setAds(std::make_unique<engine::LocalAdService>(ads));
        // Has to follow loadContent, since the identifier comes from the content's settings; the
        // literal is used when the setting is absent.
        engine_->setPlatformIdentity(engine_->content().setting("applicationId", "com.example.app"),
                                     false);
    }

    [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }
    engine::Engine& engine() { return *engine_; }
    engine::ScriptedRandom& random() { return *random_; }
    const engine::LogCapture& log() const { return log_; }

    /// Boots as `--level N` does and steps until the battle scene is live.
    void open(int level) {
        game::GameSession session(*engine_, {level, false});
        session.begin();
        frames(1);
    }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine_->step(dt);
    }
    // Rounds to the nearest whole frame: 1.7 s at 1/60 is 102 frames, and the added half keeps a
    // quotient just under 102 from being cut to 101.
    void seconds(float s, float dt = 1.f / 60.f) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    /// Past the stage intro: the fight runs.
    void skipIntro() { seconds(1.7f); }
    /// The fighter falls and, without the three seconds' wait, the loss is final: the lost panel.
    void loseAtOnce() {
        // Needs a running fight: FighterFell has no transition out of the intro, so call
        // skipIntro() first.
        gc().apply(game::BattleEvent::FighterFell);
        gc().CheckLost();
    }

    [[nodiscard]] std::string scene() const {
        return engine_->activeScene() ? engine_->activeScene()->name() : "";
    }
    [[nodiscard]] engine::GameObject* find(const std::string& path) const {
        return engine_->find(path);
    }
    // False both for a hidden object or parent and for a path that does not exist, so a misspelt
    // path also passes an expectation of "not shown".
    [[nodiscard]] bool shown(const std::string& path) const {
        auto* o = find(path);
        return o && o->activeInHierarchy();
    }
    bool click(const std::string& path) { return engine::click(*engine_, path); }
    // Press and release go into separate frames, so the game runs one step with the key down
    // before it sees the release.
    void key(const std::string& name) {
        engine::InputEvent e;
        e.key = name;
        e.type = engine::InputEvent::Type::KeyDown;
        engine_->queueEvent(e);
        frames(1);
        e.type = engine::InputEvent::Type::KeyUp;
        engine_->queueEvent(e);
        frames(1);
    }

    game::GameController& gc() { return *game::GameController::instance; }
    game::EnemySpawnController& spawner() { return *game::EnemySpawnController::instance; }
    game::PlayerData& data() { return *game::PlayerData::Instance; }

    /// Live fixture enemies of the battle.
    std::vector<FixtureEnemy*> enemies(int kind = -1) {
        // Matches from every root gather in one vector before the filter; a negative kind keeps
        // them all.
        std::vector<FixtureEnemy*> all, out;
        engine_->forEachRoot(
            [&](engine::GameObject& r) { r.getComponentsInChildren<FixtureEnemy>(all); });
        for (auto* e : all)
            if (kind < 0 || e->kind == kind) out.push_back(e);
        return out;
    }
    /// Kills every enemy in play; returns how many.
    int killAll() {
        // The list is a snapshot, so enemies returning to the pool during the loop do not disturb
        // the iteration.
        auto list = enemies();
        for (auto* e : list) e->Die();
        return static_cast<int>(list.size());
    }

private:
    // Declared before engine_, so it is constructed first and destroyed last, and spans the
    // engine's whole life.
    engine::LogCapture log_;
    engine::ScriptedRandom* random_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> errors_;
};

}  // namespace battletest
