/*
 * Checks the bullets that bosses throw: where each starts, which way and how fast it flies, what
 * ends it, and how the pool reuses it. Throws are triggered by calling the boss's registered
 * operation by name while the boss is held still, so no attack pattern gets in the way. A table
 * gives the expected values for each throw, and the later tests follow single bullets through a
 * fighter, into a burst, past the boss's death and over many battles. Spent bullets are switched
 * off, which is how the tests tell them from those in flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/pool/PoolManager.h"
#include "tests/game/enemies/BossFixture.h"

using bosstest::BossWorld;

namespace {

// What decides left or right: the sign of the boss's own x scale, or the side of the world's x = 0
// on which it stands.
enum class Side { Facing, WorldX };

struct ThrowRow {
    int level;
    const char* op;
    const char* bullet;  // template the shot takes from the pool
    Side side;
    // Offset, scale and speed are magnitudes; the test gives them their sign from the direction.
    // The height y is a world position, not relative to the boss.
    float offset, y, scale, speed;
    int sound;  // the boss's clip slot left on its own source: 1 skill, 2 death
};

const ThrowRow kThrows[] = {
    {5, "AddBulletSkill2", "BossBullet5", Side::Facing, 1.0f, -2.6f, 1.0f, 20, 1},
    {10, "AddBulletSkill2", "BossBullet10", Side::Facing, 1.0f, -2.6f, 1.2f, 25, 1},
    {15, "AddBulletSkill2", "BossBullet15", Side::Facing, 1.0f, -2.6f, 1.0f, 20, 1},
    {20, "AddBulletSkill2", "BossBullet20", Side::Facing, 1.0f, -2.6f, 1.2f, 25, 1},
    {25, "AddBulletSkill1", "BossBullet25", Side::Facing, 1.0f, -2.6f, 1.0f, 15, 1},
    {30, "AddBulletSkill2", "BossBullet30", Side::Facing, 1.0f, -2.6f, 1.2f, 25, 1},
    {35, "AddBulletSkill1", "BossBullet35B", Side::Facing, 1.0f, -2.9f, 1.0f, 20, 1},
    {35, "AddBulletSkill2", "BossBullet35C", Side::WorldX, 1.0f, -2.9f, 1.0f, 20, 1},
    {35, "AddBullet", "BossBullet35A", Side::WorldX, 1.0f, -2.9f, 1.0f, 15, 2},
    {40, "AddBulletSkill1", "BossBullet40", Side::Facing, 1.8f, -2.9f, 2.0f, 20, 1},
    {45, "AddBulletSkill1", "BossBullet45", Side::Facing, 1.0f, -3.5f, 1.0f, 20, 1},
    {50, "AddBulletSkill2", "BossBullet50", Side::Facing, 1.0f, -3.0f, 1.0f, 20, 1},
};

/// Where the boss stands and which way it looks when it throws.
struct Pose {
    float x;
    float facing;  // sign of the local x scale (0: exactly zero)
};
// The last two poses sit on the edges. At x 0 a WorldX throw goes left, since 0 is not greater
// than 0; with facing 0 a Facing throw goes left for the same reason, while WorldX at x 4 still
// goes right.
const Pose kPoses[] = {{-3, 1}, {-3, -1}, {3, 1}, {3, -1}, {0, 1}, {4, 0}};

// The operation hands back no bullet, so the new one is found by comparing the bullets in play
// before and after. A reused bullet counts as new, because it was switched off before the throw.
// Returns null if none appeared, which callers must check.
game::Boss_Buttlets* throwOne(BossWorld& w, game::Boss_Controller& b, const std::string& op) {
    auto before = w.bullets();
    // EXPECT rather than ASSERT, because a fatal GoogleTest assertion can be used only in a
    // function that returns void.
    EXPECT_TRUE(w.engine().registry().call(b, op)) << op;
    auto after = w.bullets();
    EXPECT_EQ(after.size(), before.size() + 1) << op << " makes exactly one bullet";
    for (auto* n : after)
        if (std::find(before.begin(), before.end(), n) == before.end()) return n;
    return nullptr;
}

}  // namespace

TEST(BossBullets, EveryThrowFollowsItsRow) {
    for (const auto& row : kThrows)
        for (const auto& pose : kPoses) {
            // A new world for each of the 12 x 6 = 72 combinations, so no bullet or sound count
            // carries over.
            BossWorld w;
            auto& b = w.boss(row.level, pose.x);
            w.hold();            // the boss holds its pose
            w.placePlayer(-40);  // out of every flight path
            // scale_A_B gives the size and the pose gives the sign, so turning the boss does not
            // resize it.
            b.transform().localScale.x = pose.facing * b.scale_A_B;
            const std::string what = std::string("Boss") + std::to_string(row.level) + " " +
                                     row.op + " at x " + std::to_string(pose.x) + " facing " +
                                     std::to_string(pose.facing);
            const int playsBefore = b.audioSource->playCount();
            game::Boss_Buttlets* bullet = throwOne(w, b, row.op);
            ASSERT_NE(bullet, nullptr) << what;

            // Level 5 at x -3 facing left, for example: s is -1, so the bullet starts at x -4 with
            // speed -20 and is at x -6 after 0.1 s.
            const bool right = row.side == Side::Facing ? pose.facing > 0 : pose.x > 0;
            const float s = right ? 1.f : -1.f;
            EXPECT_EQ(bullet->gameObject().name(), row.bullet) << what;
            const engine::Vec3 p = bullet->transform().position();
            EXPECT_FLOAT_EQ(p.x, pose.x + s * row.offset) << what;
            EXPECT_FLOAT_EQ(p.y, row.y) << what;
            EXPECT_FLOAT_EQ(bullet->transform().localScale.x, s * row.scale) << what;
            // Just the x scale is mirrored; a negative y would turn the bullet upside down.
            EXPECT_FLOAT_EQ(bullet->transform().localScale.y, row.scale) << what;
            EXPECT_FLOAT_EQ(bullet->speed, s * row.speed) << what;
            EXPECT_EQ(b.audioSource->playCount(), playsBefore + 1) << what;
            EXPECT_EQ(b.audioSource->clip.clip, b.audioClip[static_cast<size_t>(row.sound)].clip)
                << what;

            // It flies straight along x at its speed.
            w.frames(6);
            EXPECT_NEAR(bullet->transform().position().x, p.x + s * row.speed * 0.1f, 1e-3) << what;
            EXPECT_FLOAT_EQ(bullet->transform().position().y, row.y) << what;
        }
}

TEST(BossBullets, TwoQuickThrowsMakeTwoIndependentBullets) {
    BossWorld w;
    auto& b = w.boss(5, -5);
    w.hold();
    auto* first = throwOne(w, b, "AddBulletSkill2");
    w.frames(1);
    auto* second = throwOne(w, b, "AddBulletSkill2");
    ASSERT_NE(first, second);
    w.frames(3);
    // Both fly at 20, so the one-frame head start stays a gap of 20 / 60, about 0.33. A shared
    // bullet or a changed speed would break it.
    EXPECT_NEAR(first->transform().position().x - second->transform().position().x, 20.f / 60,
                1e-3);
}

TEST(BossBullets, PassingBulletGoesThroughTheFighterAndEndsAtTheLaneBound) {
    BossWorld w;
    auto& b = w.boss(5, -6);
    w.hold();
    w.placePlayer(0);
    auto* bullet = throwOne(w, b, "AddBulletSkill2");
    ASSERT_FALSE(bullet->is_Ussop_Nomar_Butllet);
    // From x -5 at speed 20, 0.4 s brings the bullet to about x 3.
    w.seconds(0.4f);  // past the fighter at x 0
    EXPECT_GT(bullet->transform().position().x, 1.f);
    EXPECT_FLOAT_EQ(bullet->speed, 20.f);
    // In 1.4 s it could cover 28 units, more than the 25 between its start and the bound.
    w.seconds(1.0f);  // reaches the bound at x 20
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    EXPECT_EQ(bullet->transform().position(), engine::Vec3(100, 100, 0));
    EXPECT_FLOAT_EQ(bullet->speed, 0.f);
}

TEST(BossBullets, BurstingBulletStopsOnTheFighterAndBurstsAway) {
    BossWorld w;
    auto& b = w.boss(10, -6);
    w.hold();
    w.placePlayer(0);
    auto* bullet = throwOne(w, b, "AddBulletSkill2");
    ASSERT_TRUE(bullet->is_Ussop_Nomar_Butllet);
    // From x -5 at speed 25 the fighter is about 0.2 s away. The limit of 60 frames keeps a bullet
    // that misses from looping for ever.
    for (int i = 0; i < 60 && bullet->speed != 0; ++i) w.frames(1);
    ASSERT_FLOAT_EQ(bullet->speed, 0.f);
    const engine::Vec3 stopped = bullet->transform().position();
    EXPECT_LT(stopped.x, 0.5f);
    w.frames(3);
    EXPECT_EQ(bullet->ani->currentState(), "Burst");
    EXPECT_EQ(bullet->transform().position(), stopped);
    EXPECT_TRUE(bullet->gameObject().activeSelf());
    w.seconds(0.6f);  // the burst ends with End_Ussop_Butllet
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    EXPECT_EQ(bullet->transform().position(), engine::Vec3(100, 100, 0));
}

TEST(BossBullets, BulletInFlightOutlivesTheBoss) {
    BossWorld w;
    // Starting far to the left leaves room: from x -15 at speed 25, the 1.1 s wait brings the
    // bullet to about x 12.5, still short of the bound at 20. A start nearer the middle could end
    // the flight before the check.
    auto& b = w.boss(20, -16, 100);
    w.placePlayer(-40);
    w.hold();
    auto* bullet = throwOne(w, b, "AddBulletSkill2");
    w.release();
    w.hit(b);
    w.seconds(1.1f);
    ASSERT_FALSE(b.gameObject().activeSelf());
    EXPECT_TRUE(bullet->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bullet->speed, 25.f);
}

// Spent bullets are never despawned; the pool hands the switched-off ones out again.
TEST(BossBullets, PoolReusesSpentBulletsOverManyBattles) {
    BossWorld w;
    const int levels[] = {5, 10, 35, 45};
    int maxSize = 0;
    for (int battle = 0; battle < 40; ++battle) {
        const int level = levels[battle % 4];
        auto& b = w.boss(level, -12, 100);
        w.hold();
        w.placePlayer(-30);  // nobody in the way: every bullet flies to a lane bound
        // In the table above, level 45 throws with AddBulletSkill1, while the other three levels
        // used here have an AddBulletSkill2.
        const char* op = level == 45 ? "AddBulletSkill1" : "AddBulletSkill2";
        for (int shot = 0; shot < 12; ++shot) {
            ASSERT_NE(throwOne(w, b, op), nullptr) << "battle " << battle << " shot " << shot;
            if (level == 35) {
                ASSERT_NE(throwOne(w, b, "AddBullet"), nullptr);
            }
            w.frames(10);
        }
        // The last shot still needs time to land: from x -11 at speed 20, the bound at 20 is 1.55
        // s away.
        w.seconds(2.5f);  // all spent
        EXPECT_TRUE(w.bullets().empty());
        w.release();
        w.hit(b);
        w.seconds(1.1f);
        ASSERT_FALSE(b.gameObject().activeSelf());
        w.nextFight();
        maxSize = std::max(maxSize, w.engine().pools().size("BossBullet"));
    }
    // At most a couple of dozen in the air at once, whatever the number of battles.
    EXPECT_LE(maxSize, 40);
    // The size after the last battle is still the peak, so spent bullets stay in the pool and it
    // does not shrink.
    EXPECT_EQ(w.engine().pools().size("BossBullet"), maxSize);
    // One boss for each of the four levels, each used again in ten battles.
    EXPECT_EQ(w.engine().pools().size("Boss"), 4);
}
