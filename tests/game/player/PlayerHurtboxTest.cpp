/*
 * Checks what touching the fighter's body does: tagged attack boxes cost health, flash the hit
 * animation and may sound, while gems raise both the fight's count and the stored balance. SetUp
 * opens a new fight for each test and fixes the three attack amounts, so the losses are known
 * numbers. Contacts come from touch, from boxes and gems placed on the hurtbox, or from a flying
 * pooled bullet, and frames are stepped before the animator is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FighterFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/pool/PoolManager.h"
#include "game/core/PlayerData.h"
#include "game/player/Suriken_Controller.h"

namespace {

using fightertest::Fighter;

struct PlayerHurtboxTest : ::testing::Test {
    Fighter f;
    void SetUp() override {
        ASSERT_TRUE(f.errors().empty()) << f.errors().front();
        f.open();
        // With defence 30 these cost 10, 15 and 20: three different losses, so a tag tied to the
        // wrong amount shows in the health total.
        f.gc().enemyDamage = 40;
        f.gc().bossDamage = 45;
        f.gc().bossSkillDamage = 50;
        f.frames(60);  // a quiet spell: the hurt clock runs past half a second
    }
    int hurtSounds() { return f.hurtbox().audi->playCount(); }
};

TEST_F(PlayerHurtboxTest, AttackTagsHurtByTheControllersAmountsAndOtherTagsDoNothing) {
    struct Case {
        const char* tag;
        int healthLost;  // defence 30
    };
    // Health carries over between the cases: 100, 90, 75, 55, 35, then unchanged for the four
    // harmless tags. It stays above zero, so no case runs on a dead fighter.
    int health = 100;
    for (Case c : std::vector<Case>{{"Enemy_Attack", 10},
                                    {"Boss_Attack", 15},
                                    {"Boss_Skill", 20},
                                    {"1_2_Boss_Skill", 20},
                                    {"Player_Attack", 0},
                                    {"Player_Skill_2", 0},
                                    {"enemy_attack", 0},
                                    {"Player_Collider", 0}}) {
        engine::GameObject& b = f.box(c.tag);
        f.touch(b);
        health -= c.healthLost;
        EXPECT_EQ(f.player().currentHealth, health) << c.tag;
        f.frames(1);
        EXPECT_EQ(f.hurtbox().ani->currentState(), c.healthLost > 0 ? "Hit" : "Idle") << c.tag;
        // Lets the flash run out, or the next case would read this one's animation.
        f.seconds(0.6f);
        EXPECT_EQ(f.hurtbox().ani->currentState(), "Idle")
            << "the flash ends by itself after " << c.tag;
    }
}

TEST_F(PlayerHurtboxTest, StayingInsideAnAttackHurtsOnceAndTwoAttacksInOneFrameHurtTwice) {
    engine::GameObject& a = f.box("Enemy_Attack");
    engine::GameObject& b = f.box("Enemy_Attack");
    a.transform().setPosition(f.hurtbox().transform().position());
    b.transform().setPosition(f.hurtbox().transform().position());
    // Half a second inside both boxes costs 10 for each, leaving 80; a loss on every frame would
    // have emptied the health.
    f.frames(30);
    EXPECT_EQ(f.player().currentHealth, 80);
}

TEST_F(PlayerHurtboxTest, TheHurtSoundIsNotRestartedWhileItsBlockHolds) {
    engine::GameObject& hit = f.box("Enemy_Attack");
    // Two hits 0.2 s apart after a quiet spell: the first hit's block is released by the very
    // next frame, so both sound.
    f.touch(hit);
    EXPECT_EQ(hurtSounds(), 1);
    f.frames(11);
    f.touch(hit);
    EXPECT_EQ(hurtSounds(), 2);
    EXPECT_EQ(f.player().currentHealth, 80);

    // Quiet again, then hits at 0, 0.1 and 0.3 s: the block set at 0.1 s holds until the clock,
    // restarted just after 0 s, reaches 0.5 s.
    f.seconds(1);
    f.touch(hit);
    EXPECT_EQ(hurtSounds(), 3);
    f.frames(5);
    f.touch(hit);
    EXPECT_EQ(hurtSounds(), 4);
    f.frames(11);
    f.touch(hit);
    EXPECT_EQ(hurtSounds(), 4);
    // Five hits at 10 each since SetUp: the silent one cost as much as the others.
    EXPECT_EQ(f.player().currentHealth, 50);
    // Every hit flashes, sound or not.
    f.frames(1);
    EXPECT_EQ(f.hurtbox().ani->currentState(), "Hit");
}

TEST_F(PlayerHurtboxTest, HitsAfterDeathStillFlashAndSoundButCostNothing) {
    f.player().Player_Hit_Dame(1000);
    ASSERT_EQ(f.player().currentHealth, 0);
    // About 0.67 s, well short of the three seconds after which the lost panel opens and stops
    // game time.
    f.frames(40);
    engine::GameObject& hit = f.box("Boss_Skill");
    const int before = hurtSounds();
    f.touch(hit);
    f.frames(1);
    EXPECT_EQ(f.player().currentHealth, 0);
    EXPECT_EQ(f.hurtbox().ani->currentState(), "Hit");
    EXPECT_EQ(hurtSounds(), before + 1);
}

TEST_F(PlayerHurtboxTest, AnEnemyBulletHurtsBeforeItVanishesOnTheBody) {
    for (float side : {1.f, -1.f}) {
        const engine::Vec3 me = f.object().transform().position();
        engine::GameObject* b =
            f.engine().pools().spawn("EnemyBullet", "TestBullet", {me.x + side * 6, me.y, 0});
        ASSERT_NE(b, nullptr);
        // The sign aims the bullet at the body from either side. At 20 units a second it could
        // cover 10 in the half second below, more than the 6 it starts away.
        b->getComponent<game::Suriken_Controller>()->speed = -side * 20;
        const int before = f.player().currentHealth;
        f.seconds(0.5f);
        EXPECT_EQ(f.player().currentHealth, before - 10) << "from side " << side;
        EXPECT_FALSE(b->activeSelf());
    }
}

TEST_F(PlayerHurtboxTest, GemsAreCollectedEvenInTheSecondsAfterTheFall) {
    const int balance = f.data().GetTotalGem();
    auto gemAtFighter = [&] {
        return f.engine().pools().spawn("Gem", f.gc().gemPrefab.name,
                                        f.hurtbox().transform().position());
    };
    ASSERT_NE(gemAtFighter(), nullptr);
    f.frames(1);
    EXPECT_EQ(f.gc().currentGem, 1);
    EXPECT_EQ(f.data().GetTotalGem(), balance + 1);
    EXPECT_EQ(f.engine().pools().activeCount("Gem"), 0);

    f.player().Player_Hit_Dame(1000);
    f.seconds(1);
    gemAtFighter();
    f.frames(1);
    EXPECT_EQ(f.gc().currentGem, 2);
    EXPECT_EQ(f.data().GetTotalGem(), balance + 2);
    EXPECT_EQ(f.player().currentHealth, 0);
}

}  // namespace
