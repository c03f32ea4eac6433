/*
 * Follows the shots of gun enemies from the muzzle to their end, inside an Arena that each test
 * builds for itself. Most tests call Add_Bullet_Enemy directly, while one lets the attack
 * animation fire. Shots are counted through the "EnemyBullet" pool and picked up by the
 * "Enemy_Attack" tag, then judged by the speed, position and state of their Suriken_Controller.
 */
#include <gtest/gtest.h>

#include "engine/pool/PoolManager.h"
#include "game/enemies/MeleeGunFixture.h"
#include "game/player/Suriken_Controller.h"

namespace {

using enemytest::Arena;
using enemytest::Gun;

// A positive x scale must shoot right at 20, a negative one left at -20. A scale of exactly 0
// counts as facing left.
TEST(GunEnemyShot, OneBulletFromTheMuzzleTowardsTheFacingSide) {
    struct Case {
        float scaleX;
        float speed;
    };
    for (const Case& c : {Case{1, 20}, Case{-1, -20}, Case{0, -20}}) {
        SCOPED_TRACE(c.scaleX);
        Arena a;
        auto& e = a.spawn<Gun>(2, 6.f);
        // The muzzle is read at a scale of 1 when the case asks for 0, and the real scale is set
        // afterwards. That reading does not match a shooter squeezed to zero width, so the
        // position checks below leave this case out.
        e.transform().localScale = {c.scaleX == 0 ? 1.f : c.scaleX, 1, 1};
        const engine::Vec3 muzzle = e.butllet_Position->transform().position();
        e.transform().localScale.x = c.scaleX;
        const int before = a.eng().pools().activeCount("EnemyBullet");
        e.Add_Bullet_Enemy();
        ASSERT_EQ(a.eng().pools().activeCount("EnemyBullet"), before + 1);
        // The loop under this line runs at most once: a tagged object without a Suriken_Controller
        // turns into null, and the assertion then fails instead of the test reading the wrong
        // object.
        engine::GameObject* b = a.eng().findWithTag("Enemy_Attack");
        while (b && !b->getComponent<game::Suriken_Controller>()) b = nullptr;
        ASSERT_NE(b, nullptr);
        auto* s = b->getComponent<game::Suriken_Controller>();
        EXPECT_EQ(s->speed, c.speed);
        EXPECT_EQ(b->transform().localScale.x, c.speed > 0 ? 1.f : -1.f);
        if (c.scaleX != 0) {
            EXPECT_NEAR(b->transform().position().x, muzzle.x, 1e-4f);
            EXPECT_NEAR(b->transform().position().y, muzzle.y, 1e-4f);
        }
    }
}

TEST(GunEnemyShot, ABulletInFlightOutlivesItsShooter) {
    Arena a;
    // The shooter gets 50 health while Arena sets the fighter's currentDamage to 70, so one hit is
    // meant to fell it.
    auto& e = a.spawn<Gun>(2, 6.f, 0, 50);
    const float muzzle = e.butllet_Position->transform().position().x;
    e.Add_Bullet_Enemy();
    engine::GameObject* b = a.eng().findWithTag("Enemy_Attack");
    ASSERT_NE(b, nullptr);
    a.hit(e, "Player_Attack");
    a.game.seconds(2.f);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // At speed 20, two seconds carry the bullet 40 units past the muzzle. The tolerance of 0.5
    // equals 0.025 seconds of flight.
    EXPECT_NEAR(b->transform().position().x, muzzle + 20 * 2.f, 0.5f);
}

TEST(GunEnemyShot, EachShotAnimationFiresOnceAndEndsTheAttack) {
    Arena a;
    auto& e = a.spawn<Gun>(0, 6.f);
    // The fighter stands 4 units away, within the attack distance of 6 rolled for this enemy.
    a.player->transform().localPosition = {4, -3.6f, 0};
    a.game.frames(2);  // idle; the attack starts in the next enemy step
    const int before = a.eng().pools().activeCount("EnemyBullet");
    a.game.seconds(1.0f);
    EXPECT_EQ(a.eng().pools().activeCount("EnemyBullet"), before + 1);
    // Both flags are up together: the enemy is still in its attack while the shot itself has
    // ended.
    EXPECT_TRUE(e.isAttack);
    EXPECT_TRUE(e.isEnd_Attack);
}

TEST(GunEnemyShot, TheGrenadiersRocketStopsOnTheFighterExplodesAndGoesBack) {
    Arena a;
    // Arena::spawn<Gun> takes the rifle template, so the grenadier is spawned by hand. The
    // distance must be queued before the spawn, as Arena does it.
    a.random->clear();
    a.random->pushFloat(6.f);
    engine::GameObject* o =
        a.eng().pools().spawn("EnemiesGuns", "EnemyGunGrenadier", {0, -3.6f, 0});
    auto& e = *o->getComponent<game::GunEnemyController>();
    e.Add_Begin_Enemy();
    engine::GameObject& body = a.eng().createObject("Body");
    body.setTag("Player_Collider");
    // The fighter's body, at the height the rocket flies.
    body.transform().localPosition = {4, e.butllet_Position->transform().position().y, 0};
    body.addComponent<engine::Collider2D>().size = {0.6f, 2.f};
    e.Add_Bullet_Enemy();
    ASSERT_EQ(a.eng().pools().activeCount("EnemyBullet"), 1);
    a.game.seconds(0.25f);  // reaches the body at 4 and stops there
    engine::GameObject* rocket = a.eng().findWithTag("Enemy_Attack");
    ASSERT_NE(rocket, nullptr);
    auto* s = rocket->getComponent<game::Suriken_Controller>();
    EXPECT_EQ(s->speed, 0.f);
    EXPECT_EQ(s->ani->currentState(), "Explode");
    // The body is 0.6 wide around x 4, so its far edge lies at 4.3. The rocket may not get further
    // than 0.3 beyond that.
    EXPECT_LT(rocket->transform().position().x, 4.6f);
    a.game.seconds(0.5f);  // the explosion's end sends it back
    EXPECT_FALSE(rocket->activeSelf());
}

}  // namespace
