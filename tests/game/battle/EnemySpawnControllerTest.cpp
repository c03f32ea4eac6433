#include <gtest/gtest.h>

#include "tests/game/battle/BattleFixture.h"

using battletest::Battle;

namespace {

/// Opens a battle whose level row is replaced before the controller's first start.
void openWith(Battle& b, int level, int melee, int gun) {
    b.open(level);  // scene loaded; the controller starts on the next frame
    game::GameController& gc = b.gc();
    for (auto& world : gc.levelConfigs)
        for (auto& row : world.levels) row.totalMeleeEnemy = melee, row.totalGunEnemy = gun;
    b.frames(1);
}

}  // namespace

TEST(EnemySpawnController, CapsByWhatIsLeftToSpawn) {
    struct Row {
        int meleeSpawned, gunSpawned;
        int maxMelee, maxGun;
    };
    // Level totals: 10 melee, 3 gun.
    const Row rows[] = {{4, 1, 4, 2}, {4, 3, 5, 0}, {10, 1, 0, 4}, {10, 3, 0, 0}};
    Battle b;
    openWith(b, 1, 10, 3);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.meleeSpawned) + " melee, " + std::to_string(r.gunSpawned) +
                     " gun spawned");
        b.spawner().totalMeleeEnemy = r.meleeSpawned;
        b.spawner().totalGunEnemy = r.gunSpawned;
        EXPECT_EQ(b.spawner().GetMaxMelee(), r.maxMelee);
        EXPECT_EQ(b.spawner().GetMaxGun(), r.maxGun);
    }
}

// The trickle after the opening wave of a 10 melee / 3 gun level, nobody dying at first.
TEST(EnemySpawnController, TimersAndCapsOverTime) {
    Battle b;
    openWith(b, 1, 10, 3);
    auto& s = b.spawner();
    struct Step {
        float at;  ///< seconds since the opening wave
        int melee, gun;
    };
    const Step timeline[] = {{0.1f, 4, 1}, {1.9f, 4, 1}, {2.1f, 4, 2}, {4.5f, 4, 2}, {6.0f, 4, 2}};
    float t = 0;
    for (const Step& step : timeline) {
        SCOPED_TRACE(step.at);
        b.seconds(step.at - t);
        t = step.at;
        EXPECT_EQ(s.currentMeleeEnemy, step.melee);
        EXPECT_EQ(s.currentGunEnemy, step.gun);
        EXPECT_EQ(static_cast<int>(b.enemies(0).size()), step.melee);
        EXPECT_EQ(static_cast<int>(b.enemies(1).size()), step.gun);
    }
    // The melee timer ran past its interval while the cap held: a freed slot fills that frame.
    ASSERT_GE(s.meleeTimer(), 5.f);
    b.enemies(0).front()->Die();
    EXPECT_EQ(s.currentMeleeEnemy, 3);
    b.frames(1);
    EXPECT_EQ(s.currentMeleeEnemy, 4);
    EXPECT_EQ(s.totalMeleeEnemy, 5);
    EXPECT_LT(s.meleeTimer(), 0.1f);
}

TEST(EnemySpawnController, BossJoinsWhenTheLastRegularEnemyIsPlaced) {
    struct Row {
        int level;
        bool boss;
    };
    for (const Row& r : {Row{15, true}, Row{14, false}}) {
        SCOPED_TRACE(r.level);
        Battle b;
        openWith(b, r.level, 5, 1);  // one melee enemy left after the opening wave
        auto& s = b.spawner();
        ASSERT_TRUE(s.isAction);
        const float fighterX = b.gc().MainCharacterObj->transform().position().x;
        b.enemies(0).front()->Die();  // frees the slot; regular enemies still in play
        b.seconds(1.6f);
        EXPECT_EQ(s.totalMeleeEnemy, 5);
        EXPECT_FALSE(s.isAction) << "spawning stops once every regular enemy was placed";
        auto bosses = b.enemies(2);
        ASSERT_EQ(bosses.size(), r.boss ? 1u : 0u);
        if (r.boss) {
            EXPECT_EQ(bosses[0]->transform().position().x, fighterX + 15.f);
            EXPECT_EQ(bosses[0]->transform().position().y, -3.4f);
        }
        b.seconds(3);
        EXPECT_EQ(b.enemies(2).size(), r.boss ? 1u : 0u) << "one boss only";
    }
}

TEST(EnemySpawnController, PlacementOffsetsAndSortingLayers) {
    Battle b;
    b.open(1);
    // Opening wave draws: template index, then the offset, for each enemy.
    for (int d : {-20, 19, 0, 5, -7}) b.random().pushInt(0), b.random().pushInt(d);
    b.frames(1);
    std::vector<float> xs;
    for (auto* e : b.enemies()) xs.push_back(e->transform().position().x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-20, -7, 0, 5, 19}));
    for (auto* e : b.enemies()) EXPECT_EQ(e->transform().position().y, -3.6f);
    EXPECT_EQ(b.gc().sortingLayerEnemy, 6);

    // Layers 1..28 then 1 again: the 29th regular enemy of the battle gets layer 1.
    for (int i = 5; i < 28; ++i) b.spawner().SpawnEnemyMelee();
    EXPECT_EQ(b.gc().sortingLayerEnemy, 1);
}

TEST(EnemySpawnController, EveryBattleStartsFromZeroLiveCounts) {
    Battle b;
    openWith(b, 1, 10, 3);
    b.skipIntro();
    ASSERT_TRUE(b.click("Canvas/HUD/TopBar/Pause"));
    // Replay from the pause panel: no "GameLost", so the old counts would carry over.
    ASSERT_TRUE(b.click("Canvas/PausePanel/Frame/Replay"));
    b.frames(2);
    ASSERT_EQ(b.scene(), "Play");
    EXPECT_EQ(b.spawner().currentMeleeEnemy, 4);
    EXPECT_EQ(b.spawner().currentGunEnemy, 1);
    EXPECT_EQ(b.spawner().totalMeleeEnemy, 4);
    EXPECT_EQ(b.enemies().size(), 5u);
    b.seconds(3);
    EXPECT_EQ(b.enemies().size(), 6u) << "the spawner of the earlier battle must stay idle";
}

TEST(EnemySpawnController, EachNewBattleReplacesTheSpawnerOfTheOneBefore) {
    Battle b;
    openWith(b, 1, 10, 3);
    auto spawners = [&] {
        std::vector<game::EnemySpawnController*> found;
        b.engine().forEachRoot([&](engine::GameObject& root) {
            root.getComponentsInChildren<game::EnemySpawnController>(found, true);
        });
        return found;
    };
    for (int replay = 0; replay < 4; ++replay) {
        b.skipIntro();
        ASSERT_TRUE(b.click("Canvas/HUD/TopBar/Pause"));
        ASSERT_TRUE(b.click("Canvas/PausePanel/Frame/Replay"));
        b.frames(2);
        ASSERT_EQ(b.scene(), "Play");
        auto all = spawners();
        ASSERT_EQ(all.size(), 1u) << "after replay " << replay + 1;
        EXPECT_EQ(all[0], game::EnemySpawnController::instance.get());
        EXPECT_EQ(&all[0]->gameObject().root(), &all[0]->gameObject());
        EXPECT_EQ(all[0]->gameObject().scene(), &b.engine().persistentScene());
    }
}

TEST(EnemySpawnController, StopsOnGameLostAndGameWin) {
    for (const char* event : {game::EventName::GameLost, game::EventName::GameWin}) {
        SCOPED_TRACE(event);
        Battle b;
        openWith(b, 1, 10, 3);
        b.seconds(2.5f);
        game::EventManager::TriggerEvent(event);
        auto& s = b.spawner();
        EXPECT_FALSE(s.isAction);
        // Live counts may dip below 0 as cleared enemies report after the reset; the next
        // battle starts from 0 again.
        EXPECT_EQ(s.totalMeleeEnemy, 0);
        EXPECT_EQ(s.totalGunEnemy, 0);
        EXPECT_EQ(s.meleeTimer(), 0.f);
        const size_t left = b.enemies().size();
        b.seconds(3);
        EXPECT_EQ(b.enemies().size(), left);
    }
}

TEST(EnemySpawnController, EmptyTemplateListsStillCount) {
    Battle b;
    openWith(b, 1, 5, 1);
    b.spawner().enemyMeleePrefabs.clear();
    b.spawner().SpawnEnemyMelee();
    EXPECT_EQ(b.spawner().totalMeleeEnemy, 5);
}
