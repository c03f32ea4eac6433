/*
 * Checks pooled projectiles from spawn to return: speed carries them along x, and what they meet
 * decides their end. The lane's end sends a shuriken home, the fighter's body makes an enemy
 * bullet vanish or explode, and a win or loss recalls those still out. The tests fly them far
 * above the fighter and judge by active flags and pool counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FighterFixture.h"
#include "engine/pool/PoolManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/player/Suriken_Controller.h"

namespace {

using fightertest::Fighter;
using game::Suriken_Controller;

struct SurikenControllerTest : ::testing::Test {
    Fighter f;
    void SetUp() override {
        ASSERT_TRUE(f.errors().empty()) << f.errors().front();
        f.open();
    }
    // Speed is set after the spawn; its sign is the direction along x, in units per second.
    Suriken_Controller& spawn(engine::PoolName pool, const std::string& tmpl, engine::Vec3 at,
                              float speed) {
        engine::GameObject* o = f.engine().pools().spawn(pool, tmpl, at);
        EXPECT_NE(o, nullptr);
        auto* s = o->getComponent<Suriken_Controller>();
        s->speed = speed;
        return *s;
    }
    int live(engine::PoolName pool) { return f.engine().pools().activeCount(pool); }
};

TEST_F(SurikenControllerTest, AShurikenFliesThroughEverythingButTheLanesEnd) {
    // Far above the fighter, in a corridor of our own.
    Suriken_Controller& s = spawn("PlayerBullet", "Shuriken", {5, 20, 0}, -20);
    engine::GameObject& enemy = f.box("Enemy", {1, 2});
    engine::GameObject& body = f.box("Player_Collider", {1, 2});
    // Both boxes lie on the path: half a second at -20 takes the shuriken from 5 to -5.
    enemy.transform().setPosition({3, 20, 0});
    body.transform().setPosition({1, 20, 0});
    f.frames(30);  // half a second
    EXPECT_NEAR(s.transform().position().x, -5, 0.01f);
    EXPECT_TRUE(s.gameObject().activeSelf());

    f.engine().time().timeScale = 0;
    f.frames(30);
    EXPECT_NEAR(s.transform().position().x, -5, 0.01f);
    f.engine().time().timeScale = 1;

    // The lane's end sends it home, once.
    engine::GameObject& end = f.box("End_Suriken", {1, 4});
    end.transform().setPosition({-9, 20, 0});
    // The end box is about 4 units ahead and 15 frames could cover 5, so the shuriken reaches it
    // in time.
    f.frames(15);
    EXPECT_FALSE(s.gameObject().activeSelf());
    EXPECT_EQ(live("PlayerBullet"), 0);
    EXPECT_FLOAT_EQ(s.speed, 0);
    // Resetting a parked shuriken must not add it to the pool again, so the size stays 1.
    s.Reset();
    EXPECT_EQ(f.engine().pools().size("PlayerBullet"), 1);
}

TEST_F(SurikenControllerTest, EnemyBulletsVanishOnTheFightersBodyOrExplodeThere) {
    Suriken_Controller& plain = spawn("EnemyBullet", "TestBullet", {4, 20, 0}, -20);
    Suriken_Controller& boom = spawn("EnemyBullet", "TestBulletExploding", {4, 25, 0}, -20);
    for (float y : {20.f, 25.f})
        f.box("Player_Collider", {0.6f, 2}).transform().setPosition({0, y, 0});
    f.frames(12);  // 0.2 s: both reach the body at x 0.45
    EXPECT_FALSE(plain.gameObject().activeSelf());
    ASSERT_TRUE(boom.gameObject().activeSelf());
    // Stopped but still active, so the Boom clip plays where it hit; the bullet counts as live
    // until Reset.
    EXPECT_FLOAT_EQ(boom.speed, 0);
    const float stoppedAt = boom.transform().position().x;
    f.frames(3);
    EXPECT_EQ(boom.ani->currentState(), "Boom");
    EXPECT_FLOAT_EQ(boom.transform().position().x, stoppedAt);
    EXPECT_EQ(live("EnemyBullet"), 1);
    // The explosion clip's end calls Reset.
    boom.Reset();
    EXPECT_EQ(live("EnemyBullet"), 0);
}

TEST_F(SurikenControllerTest, TheEndOfTheBattleSendsEveryLiveProjectileHome) {
    for (const char* event : {game::EventName::GameWin, game::EventName::GameLost}) {
        spawn("PlayerBullet", "Shuriken", {0, 20, 0}, 20);
        spawn("PlayerBullet", "Shuriken", {0, 22, 0}, -20);
        Suriken_Controller& boom = spawn("EnemyBullet", "TestBulletExploding", {4, 25, 0}, -20);
        f.box("Player_Collider", {0.6f, 2}).transform().setPosition({0, 25, 0});
        f.frames(12);
        // This one is stopped in mid-explosion, so the event must also recall projectiles that are
        // waiting for their clip to end.
        ASSERT_FLOAT_EQ(boom.speed, 0) << "exploded";
        ASSERT_EQ(live("PlayerBullet") + live("EnemyBullet"), 3);
        // Taken before the event: a larger size after the second trigger would mean a parked
        // shuriken was returned twice.
        const int made = f.engine().pools().size("PlayerBullet");
        game::EventManager::TriggerEvent(event);
        EXPECT_EQ(live("PlayerBullet") + live("EnemyBullet"), 0) << event;
        // Parked ones hear it again and stay parked.
        game::EventManager::TriggerEvent(event);
        EXPECT_EQ(f.engine().pools().size("PlayerBullet"), made);
        EXPECT_EQ(live("PlayerBullet"), 0);
    }
}

}  // namespace
