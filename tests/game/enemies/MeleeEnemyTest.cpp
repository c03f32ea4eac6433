// Melee and gun enemies share one machine (walk, attack cycle, hits, hurt, death, reuse); every
// test here runs for both classes.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/pool/PoolManager.h"
#include "game/core/PlayerData.h"
#include "game/enemies/MeleeGunFixture.h"

namespace {

using enemytest::Arena;

// K is one of the fixture's name maps, Melee or Gun, through which a test reaches fields that the
// two classes spell differently. Members are reached as this->a because the base class depends on
// the type parameter.
template <class K>
class EnemyMachine : public ::testing::Test {
protected:
    // Built anew for each test and each kind, so pools, dice and counters start fresh.
    Arena a;
};
using Kinds = ::testing::Types<enemytest::Melee, enemytest::Gun>;
TYPED_TEST_SUITE(EnemyMachine, Kinds);

// The attack range is open at its edge: at exactly the attack distance the enemy neither strikes
// nor walks, and at 1.02 times the distance it walks towards the fighter.
TYPED_TEST(EnemyMachine, StrikesOnlyStrictlyInsideItsDistanceAndWalksOtherwise) {
    using K = TypeParam;
    struct Case {
        float dx;  // fighter x minus enemy x, in units of the attack distance
        bool strikes;
        float moved;  // -1 left, 0 stays, 1 right
    };
    const Case cases[] = {{0.99f, true, 0}, {-0.99f, true, 0}, {0.f, true, 0},     {1.f, false, 0},
                          {-1.f, false, 0}, {1.02f, false, 1}, {-1.02f, false, -1}};
    for (const Case& c : cases) {
        // A fresh arena per case, hiding the fixture's own, keeps an attack begun in one case from
        // blocking the next.
        Arena a;
        auto& e = a.spawn<K>(0, 2.f);  // the draw is kept within the template's bounds
        // Read back from the enemy rather than assumed to be 2, since the template's bounds may
        // have clamped the draw.
        const float d = K::distance(e);
        a.player->transform().localPosition = {c.dx * d, -3.6f, 0};
        a.step(e, 0.1f);
        SCOPED_TRACE(c.dx);
        EXPECT_EQ(e.isAttack, c.strikes);
        EXPECT_EQ(e.ani->getBool("E_Attack_1"), c.strikes);
        EXPECT_NEAR(e.transform().position().x, c.moved * e.speed * 0.1f, 1e-5f);
        EXPECT_EQ(e.ani->getBool("E_Run"), c.moved != 0);
        if (c.moved != 0) {
            EXPECT_EQ(e.transform().localScale.x, c.moved);
        }
        // With the fighter on the same x there is no side to face, so the scale is left unchecked
        // for dx 0.
        if (c.strikes && c.dx != 0) {
            EXPECT_EQ(e.transform().localScale.x, c.dx > 0 ? 1.f : -1.f);
        }
    }
}

// The cooldown clock starts at EndAttack, not when the attack begins, and isAttack stays set until
// it runs out. The steps are called by hand, so the test itself plays the part of the animation
// that reports its end.
TYPED_TEST(EnemyMachine, AttacksAlternateAndWaitTheCooldownAfterTheAnimationEnds) {
    using K = TypeParam;
    auto& e = this->a.template spawn<K>(0, 2.f);
    this->a.player->transform().localPosition = {1, -3.6f, 0};
    const float wait = K::wait(e);
    this->a.step(e, 0.01f);
    EXPECT_TRUE(e.ani->getBool("E_Attack_1"));
    const engine::AnimParam next[] = {"E_Attack_2", "E_Attack_1", "E_Attack_2"};
    for (engine::AnimParam trigger : next) {
        // Both triggers are cleared by hand, so a true value further down can only come from the
        // next attack.
        e.ani->resetTrigger("E_Attack_1");
        e.ani->resetTrigger("E_Attack_2");
        ASSERT_TRUE(e.isAttack);
        this->a.step(e, 5.f);  // the attack animation still plays: the clock does not run
        EXPECT_TRUE(e.isAttack);
        e.EndAttack();
        EXPECT_TRUE(K::endAttack(e));
        EXPECT_TRUE(e.ani->getBool("E_Idle"));
        // The wait is split in two: 0.6 of it must leave the enemy blocked, and the remaining 0.4
        // plus a small margin against rounding must release it.
        this->a.step(e, wait * 0.6f);
        EXPECT_TRUE(e.isAttack);
        EXPECT_FALSE(e.ani->getBool(trigger));
        // The clock reaches the wait: cleared, and in the same step the next attack begins.
        this->a.step(e, wait * 0.4f + 1e-4f);
        EXPECT_TRUE(e.ani->getBool(trigger)) << trigger;
        EXPECT_FALSE(K::endAttack(e));
        // The new attack starts with an empty clock, so the next round has to wait the full
        // cooldown again.
        EXPECT_EQ(e.timeAttack, 0.f);
    }
}

// A hit sets isAttack as well as the hurt flag, so the enemy stands still after the hurt ends
// until the cooldown clears it. End_Hurt_Enemy sets the clock to half the wait, which leaves the
// other half to run.
TYPED_TEST(EnemyMachine, AHitHurtsThenWaitsHalfTheCooldown) {
    using K = TypeParam;
    auto& e = this->a.template spawn<K>(0, 2.f);
    this->a.player->transform().localPosition = {5, -3.6f, 0};
    this->a.step(e, 0.1f);
    ASSERT_TRUE(e.ani->getBool("E_Run"));
    this->a.hit(e, "Player_Attack");
    EXPECT_TRUE(K::hurt(e));
    EXPECT_TRUE(e.isAttack);
    EXPECT_FALSE(e.ani->getBool("E_Run"));
    EXPECT_TRUE(e.ani->getBool("E_Hurt"));
    const float x = e.transform().position().x;
    this->a.step(e, 1.f);
    EXPECT_EQ(e.transform().position().x, x);  // hurt: stands still
    e.End_Hurt_Enemy();
    EXPECT_FALSE(K::hurt(e));
    EXPECT_FLOAT_EQ(e.timeAttack, K::wait(e) * 0.5f);
    // Stops 0.01 short of the full wait; the 0.02 step further down crosses it and clears
    // isAttack, and the step after that walks.
    this->a.step(e, K::wait(e) * 0.5f - 0.01f);
    EXPECT_TRUE(e.isAttack);
    EXPECT_EQ(e.transform().position().x, x);
    this->a.step(e, 0.02f);
    EXPECT_FALSE(e.isAttack);
    this->a.step(e, 0.1f);
    EXPECT_GT(e.transform().position().x, x);  // walks again
}

// A roll at or below critTimesStatic doubles the damage: with 2, a roll of 2 takes 140 and a roll
// of 3 takes 70. So -1 rules criticals out and 199 makes the highest roll critical. Tags must
// match exactly, including case, and "Player_Skill_1" does no damage.
TYPED_TEST(EnemyMachine, DamageByTagWithTheCriticalRoll) {
    using K = TypeParam;
    struct Case {
        const char* tag;
        int crit;   // critTimesStatic
        int roll;   // the 0..199 draw
        int taken;  // 0: the contact is ignored
    };
    const Case cases[] = {
        {"Player_Attack", 2, 3, 70},      {"Player_Attack", 2, 2, 140},
        {"Player_Attack", 2, 0, 140},     {"Player_Skill_2", 2, 150, 72},
        {"Player_Skill_3", 2, 150, 73},   {"Player_Skill_4", 2, 150, 74},
        {"Player_Skill_5", 2, 1, 150},    {"Player_Attack", -1, 0, 70},
        {"Player_Attack", 199, 199, 140}, {"Player_Skill_1", 2, 0, 0},
        {"Enemy_Attack", 2, 0, 0},        {"player_attack", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " roll " + std::to_string(c.roll));
        // Health of 1000 is far above the largest hit of 150, so no case ends in a death.
        auto& e = this->a.template spawn<K>(0, 2.f, 0, 1000);
        // A static value that outlives the enemy, so each case sets it; Arena's constructor puts
        // it back to 2 for the next test.
        game::PlayerController::critTimesStatic = c.crit;
        this->a.hit(e, c.tag, c.roll);
        EXPECT_EQ(e.currentHealth, 1000 - c.taken);
        if (c.taken) {
            EXPECT_EQ(e.enemy_Hit_Dame, c.taken);
            EXPECT_EQ(e.set_Random_Crit_dame, c.roll);
        }
        this->a.eng().pools().despawn(K::pool, e.gameObject());
    }
}

// 210 less 70 leaves 140, and the critical hit of 140 brings it to exactly 0, which already counts
// as death.
TYPED_TEST(EnemyMachine, TwoHitsEachRollAndHurtAgainAndExactlyZeroKills) {
    using K = TypeParam;
    auto& e = this->a.template spawn<K>(0, 2.f, 0, 210);
    this->a.hit(e, "Player_Attack", 100);
    // Cleared so that the check after the second hit proves a killing blow raises the death
    // trigger without the hurt one.
    e.ani->resetTrigger("E_Hurt");
    this->a.hit(e, "Player_Attack", 0);  // critical
    EXPECT_EQ(e.currentHealth, 0);
    EXPECT_TRUE(K::death(e));
    EXPECT_TRUE(e.ani->getBool("E_Death_2"));
    EXPECT_FALSE(e.ani->getBool("E_Hurt"));
    EXPECT_TRUE(this->a.game.engine().audio().history().back().clip == "enemy_death");
    this->a.hit(e, "Player_Attack", 100);  // dead: ignored
    EXPECT_EQ(e.currentHealth, 0);

    auto& f = this->a.template spawn<K>(3, 2.f, 0, 140);
    this->a.hit(f, "Player_Attack", 100);
    this->a.hit(f, "Player_Attack", 100);
    EXPECT_TRUE(K::death(f));
    EXPECT_EQ(f.currentHealth, 0);  // never below 0
    auto& g = this->a.template spawn<K>(6, 2.f, 0, 100);
    this->a.hit(g, "Player_Attack", 0);  // 140 against 100 left
    EXPECT_EQ(g.currentHealth, 0);
}

// While the battle is in its intro both the contact and the step are ignored. The roll of 0 would
// be critical, so a hit that got through would take 140 of the 200 health.
TYPED_TEST(EnemyMachine, NothingHappensWhileTheFightIsHeld) {
    using K = TypeParam;
    auto& e = this->a.template spawn<K>(0, 2.f);
    this->a.player->transform().localPosition = {1, -3.6f, 0};
    this->a.gc->stageForTest(game::BattleState::Intro);  // held
    this->a.hit(e, "Player_Attack", 0);
    this->a.step(e, 0.1f);
    EXPECT_EQ(e.currentHealth, 200);
    EXPECT_FALSE(e.isAttack);
    this->a.gc->apply(game::BattleEvent::IntroEnded);
    this->a.step(e, 0.1f);
    EXPECT_TRUE(e.isAttack);
}

// Rolls 0 and 1 make the enemy active at once; roll 2 keeps it passive until Apprear is called.
TYPED_TEST(EnemyMachine, TheEntranceRollDecidesWhetherItActsAtOnce) {
    using K = TypeParam;
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        auto& e = this->a.template spawn<K>(0, 2.f, type);
        this->a.player->transform().localPosition = {1, -3.6f, 0};
        EXPECT_EQ(e.typeEnemy, type);
        EXPECT_EQ(e.isAppear, type != 2);
        EXPECT_EQ(e.ani->getBool("E_Idle"), type != 2);
        this->a.step(e, 0.1f);
        EXPECT_EQ(e.isAttack, type != 2);
        if (type == 2) {
            this->a.hit(e, "Player_Attack");  // hits land during the entrance too
            EXPECT_EQ(e.currentHealth, 130);
            // Ending the hurt sets the clock to half the wait. The 5 second step must leave it
            // there, so the half wait given after Apprear completes the cooldown and starts an
            // attack.
            e.End_Hurt_Enemy();
            this->a.step(e, 5.f);  // passive: not even the cooldown runs before the entrance ends
            EXPECT_TRUE(e.isAttack && K::endAttack(e));
            e.Apprear();
            EXPECT_TRUE(e.isAppear);
            EXPECT_TRUE(e.ani->getBool("E_Idle"));
            this->a.step(e, K::wait(e) * 0.5f);
            // Alternation survives reuse: if the pool hands back the same object, type 0 used the
            // first attack and type 1 the second, so the first is due again.
            EXPECT_TRUE(e.ani->getBool("E_Attack_1"));
        }
        this->a.eng().pools().despawn(K::pool, e.gameObject());
    }
}

// The hit only starts the dying; the gem, the parking at (100, 100) and the reports come as the
// animation plays, so frames must run before the checks.
TYPED_TEST(EnemyMachine, DeathDropsAGemOneUnitLowerParksAndReportsThroughTheAnimation) {
    using K = TypeParam;
    auto& a = this->a;
    // Both counters are set to 1 so that either kind can be seen to bring its own down to 0.
    a.spawner->currentMeleeEnemy = a.spawner->currentGunEnemy = 1;
    auto& e = a.template spawn<K>(4, 2.f, 0, 50);
    a.player->transform().localPosition = {-10, -3.6f, 0};
    const int killed = game::PlayerData::Instance->GetEnemyKilled();
    const int deaths = a.gc->deathCount();
    a.hit(e, "Player_Attack");
    // Taken before the frames run, because parking moves the enemy away from where the gem must
    // appear.
    const engine::Vec3 at = e.transform().position();
    // Pushed after the hit, since Arena::hit clears the dice when it finishes.
    a.random->pushInt(2);  // the gem draw: drops
    a.game.seconds(2.f);   // death clip, then the "Reset_Death" state
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(e.transform().position(), (engine::Vec3{100, 100, 0}));
    EXPECT_EQ(a.gc->deathCount(), deaths + 1);
    EXPECT_EQ(game::PlayerData::Instance->GetEnemyKilled(), killed + 1);
    EXPECT_EQ(K::live(*a.spawner), 0);
    EXPECT_EQ(a.eng().pools().activeCount("Gem"), 1);
    engine::GameObject* gem = a.eng().findWithTag("Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_NEAR(gem->transform().position().x, at.x, 1e-4f);
    EXPECT_NEAR(gem->transform().position().y, at.y - 1, 1e-4f);
    EXPECT_FALSE(K::death(e));
    EXPECT_FALSE(e.isAppear);
}

// When health runs out during an attack, the end of that attack must also finish the death:
// EndAttack stops the body, parks it and sets "Reset_Death".
TYPED_TEST(EnemyMachine, KilledMidAttackFinishesThroughEndAttack) {
    using K = TypeParam;
    auto& a = this->a;
    auto& e = a.template spawn<K>(2, 2.f, 0, 50);
    a.player->transform().localPosition = {3, -3.6f, 0};
    a.step(e, 0.01f);
    ASSERT_TRUE(e.isAttack);
    a.hit(e, "Player_Attack");
    // Given a speed first, so the zero velocity afterwards shows that EndAttack stopped it.
    e.rb->velocity = {3, 0};
    a.random->pushInt(0);  // no gem this time
    e.EndAttack();
    EXPECT_EQ(e.rb->velocity, (engine::Vec2{0, 0}));
    EXPECT_EQ(e.transform().position(), (engine::Vec3{100, 100, 0}));
    EXPECT_TRUE(e.ani->getBool("Reset_Death"));
    EXPECT_EQ(a.eng().pools().activeCount("Gem"), 0);
}

// Both enemies come from one pool, but just the one still in play reports a death when the game is
// lost.
TYPED_TEST(EnemyMachine, GameLostClearsEnemiesInPlayAndLeavesParkedOnesAlone) {
    using K = TypeParam;
    auto& a = this->a;
    auto& inPlay = a.template spawn<K>(2, 2.f);
    auto& parked = a.template spawn<K>(5, 2.f);
    a.eng().pools().despawn(K::pool, parked.gameObject());
    a.spawner->currentMeleeEnemy = a.spawner->currentGunEnemy = 1;
    const int deaths = a.gc->deathCount();
    game::EventManager::TriggerEvent("GameLost");
    EXPECT_FALSE(inPlay.gameObject().activeSelf());
    EXPECT_EQ(a.gc->deathCount(), deaths + 1);  // the parked one reported nothing
    EXPECT_LE(K::live(*a.spawner), 0);
}

// Reuse resets health, the health bar and the state flags, but keeps the rolled distance, the turn
// in the attack order and the cooldown clock.
TYPED_TEST(EnemyMachine, AReusedObjectKeepsItsDistanceAlternationAndClock) {
    using K = TypeParam;
    auto& a = this->a;
    auto& e = a.template spawn<K>(0, 2.f);
    a.player->transform().localPosition = {1, -3.6f, 0};
    a.step(e, 0.01f);  // first attack: the next one is the second
    e.EndAttack();
    a.step(e, 0.3f);
    const float clock = e.timeAttack;
    // Despawned while still hurt: End_Hurt_Enemy never runs, so the clock keeps its value and the
    // hurt flag has to be cleared by the new start.
    a.hit(e, "Player_Attack", 150);
    a.eng().pools().despawn(K::pool, e.gameObject());
    const float d = K::distance(e);
    a.random->pushFloat(K::distance(e) + 0.2f);  // a roll that a new object would take
    a.random->pushInt(0);
    engine::GameObject* again = a.eng().pools().spawn(K::pool, K::templ, {0, -3.6f, 0});
    ASSERT_EQ(again, &e.gameObject());
    e.Add_Begin_Enemy();
    e.Add_Health_Enemy(90);
    EXPECT_FLOAT_EQ(K::distance(e), d);
    EXPECT_EQ(e.score_Attack, 1);
    EXPECT_FLOAT_EQ(e.timeAttack, clock);
    EXPECT_EQ(e.currentHealth, 90);
    EXPECT_FALSE(e.isAttack || K::hurt(e) || K::death(e) || K::endAttack(e));
    EXPECT_EQ(e.hpBar->transform().localScale.x, 1.f);
    // With the flags cleared it strikes at once despite the partly run clock, and with the second
    // attack, since the first was used before.
    a.step(e, 0.01f);
    EXPECT_TRUE(e.ani->getBool("E_Attack_2"));
}

TYPED_TEST(EnemyMachine, TheHealthBarShowsTheShareLeftAndTheLayerIsNamedByNumber) {
    using K = TypeParam;
    auto& e = this->a.template spawn<K>(0, 2.f, 0, 280);
    this->a.hit(e, "Player_Attack");
    this->a.step(e, 0.01f);
    EXPECT_FLOAT_EQ(e.hpBar->transform().localScale.x, 210.f / 280.f);
    e.Add_Color_Start_Game(17);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(e.spoting_layer_Sprite_Render.empty());
    for (auto& r : e.spoting_layer_Sprite_Render) EXPECT_EQ(r->sortingLayer, "Enemy 17");
}

}  // namespace
