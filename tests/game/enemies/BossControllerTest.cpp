#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/AudioClip.h"
#include "engine/pool/PoolManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/enemies/Boss_Body_Checker.h"
#include "tests/game/enemies/BossFixture.h"

using bosstest::BossWorld;

namespace {

struct StateChange {
    std::string state;
    double at;
};

/// Steps the world for `s` seconds and records each state the boss's animator enters.
std::vector<StateChange> record(BossWorld& w, game::Boss_Controller& b, float s) {
    std::vector<StateChange> out;
    std::string last = b.ani->currentState();
    const int n = static_cast<int>(s * 60 + 0.5f);
    for (int i = 0; i < n; ++i) {
        w.frames(1);
        const std::string& now = b.ani->currentState();
        if (now != last) out.push_back({now, w.engine().time().time});
        last = now;
    }
    return out;
}

std::vector<std::string> attacksOf(const std::vector<StateChange>& log) {
    std::vector<std::string> out;
    for (auto& c : log)
        if (c.state != "Idle" && c.state != "Run") out.push_back(c.state);
    return out;
}

}  // namespace

TEST(BossController, ContentLoads) {
    BossWorld w;
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

// Blow 1, its clip, 0.3 s; blow 2, its clip, 0.3 s; blow 3, its clip, 1.0 s; again.
TEST(BossController, ComboRhythmAtCloseRange) {
    BossWorld w;
    auto& b = w.boss(5, 0);
    b.time_Need_To_Skill = 1000;
    w.placePlayer(1.0f);
    auto log = record(w, b, 8);
    ASSERT_GE(log.size(), 12u);
    const std::vector<std::string> order = {"Attack1", "Attack2", "Attack3"};
    double idleAt = -1;
    int blows = 0;
    for (auto& c : log) {
        if (c.state == "Idle") idleAt = c.at;
        if (c.state.rfind("Attack", 0) != 0) continue;
        EXPECT_EQ(c.state, order[static_cast<size_t>(blows % 3)]) << "blow " << blows;
        if (blows > 0) {
            // The rest after the previous blow: 0.3 s after blows 1 and 2, 1.0 s after blow 3.
            const double rest = blows % 3 == 0 ? 1.0 : 0.3;
            EXPECT_NEAR(c.at - idleAt, rest, 1.5 / 60) << "before blow " << blows;
        }
        ++blows;
    }
    EXPECT_GE(blows, 6);
}

TEST(BossController, SkillWaitsForItsIntervalAndKeepsTheComboPosition) {
    BossWorld w;
    auto& b = w.boss(5, 0);
    b.time_Need_To_Skill = 3;
    w.random().pushInt(2);  // "Skill 2"
    w.placePlayer(1.0f);
    std::vector<StateChange> log = record(w, b, 6);
    auto attacks = attacksOf(log);
    size_t skill = 0;
    while (skill < attacks.size() && attacks[skill].rfind("Skill", 0) != 0) ++skill;
    ASSERT_LT(skill, attacks.size());
    EXPECT_EQ(attacks[skill], "Skill2");
    for (auto& c : log)
        if (c.state == "Skill2") {
            EXPECT_GE(c.at, 3.0);
            EXPECT_LT(c.at,
                      3.0 + 1.1);  // at the first attack start once due (cooldowns are at most 1 s)
            break;
        }
    // The blow that was due when the skill took its place comes right after it.
    ASSERT_GT(skill, 0u);
    ASSERT_LT(skill + 1, attacks.size());
    const std::string due = attacks[skill - 1] == "Attack1"   ? "Attack2"
                            : attacks[skill - 1] == "Attack2" ? "Attack3"
                                                              : "Attack1";
    EXPECT_EQ(attacks[skill + 1], due);
    EXPECT_EQ(b.random_Number_Skill, 2);
}

TEST(BossController, SkillDueOutOfRangeWaitsForTheNextAttackStart) {
    BossWorld w;
    auto& b = w.boss(5, 0);
    b.time_Need_To_Skill = 2;
    w.random().pushInt(3);
    // Keep the fighter out of reach for 3 s: the boss walks, and no skill is used.
    for (int i = 0; i < 180; ++i) {
        w.placePlayer(b.transform().position().x + 8);
        w.frames(1);
        ASSERT_EQ(b.ani->currentState().rfind("Skill", 0), std::string::npos);
        ASSERT_FALSE(b.isAttack);
    }
    EXPECT_GT(b.transform().position().x, 15.f);  // walked right at 7 units a second
    EXPECT_GT(b.transform().localScale.x, 0.f);
    w.placePlayer(b.transform().position().x + 1);
    w.frames(2);
    EXPECT_EQ(b.ani->currentState(), "Skill3");
    EXPECT_EQ(b.score_Attack, 0);
}

TEST(BossController, FighterExactlyAtAttackDistanceIsNeitherAttackedNorApproached) {
    BossWorld w;
    auto& b = w.boss(5, 0);
    w.placePlayer(b.distance_Attack);
    w.frames(30);
    EXPECT_FALSE(b.isAttack);
    EXPECT_FLOAT_EQ(b.transform().position().x, 0.f);
    EXPECT_FALSE(b.ani->getBool("Run"));
    // One hair closer on the left side: it turns and strikes.
    w.placePlayer(-b.distance_Attack + 0.01f);
    w.frames(1);
    EXPECT_TRUE(b.isAttack);
    EXPECT_LT(b.transform().localScale.x, 0.f);
    EXPECT_FLOAT_EQ(std::abs(b.transform().localScale.x), b.scale_A_B);
}

TEST(BossController, NothingMovesWhileTheFightIsFrozen) {
    BossWorld w;
    auto& b = w.boss(5, 0);
    w.hold();
    w.placePlayer(1);
    w.seconds(2);
    EXPECT_FALSE(b.isAttack);
    EXPECT_FLOAT_EQ(b.time_Skill, 0.f);
    w.placePlayer(10);
    w.seconds(1);
    EXPECT_FLOAT_EQ(b.transform().position().x, 0.f);
}

struct TagCase {
    const char* tag;
    int damage;
};

TEST(BossController, HurtboxReadsEachStrikeTagAndRollsTheCritical) {
    const TagCase cases[] = {{"Player_Attack", 100},
                             {"Player_Skill_2", 200},
                             {"Player_Skill_3", 300},
                             {"Player_Skill_4", 400},
                             {"Player_Skill_5", 500},
                             {"Enemy_Attack", 0},
                             {"Gem", 0}};
    for (const auto& c : cases) {
        for (int crit : {0, 1}) {
            BossWorld w;
            auto& b = w.boss(5, 0, 5000);
            w.placePlayer(10);
            w.hold();  // keep the boss still; hits count again below
            w.frames(1);
            w.release();
            game::PlayerController::critTimesStatic = 10;
            w.random().pushInt(crit ? 10 : 11);  // a roll at the threshold is critical
            w.hit(b, c.tag);
            EXPECT_EQ(b.currentHealth, 5000 - c.damage * (crit ? 2 : 1))
                << c.tag << " crit " << crit;
        }
    }
}

TEST(BossController, ThresholdOf199DoublesEveryHit) {
    BossWorld w;
    auto& b = w.boss(5, 30, 5000);
    game::PlayerController::critTimesStatic = 199;
    w.random().pushInt(199);
    w.hit(b);
    EXPECT_EQ(b.currentHealth, 4800);
}

TEST(BossController, HitFlashesWithoutBreakingTheAttack) {
    BossWorld w;
    auto& b = w.boss(5, 0, 5000);
    w.placePlayer(1);
    w.frames(2);
    ASSERT_EQ(b.ani->currentState(), "Attack1");
    const float timeIn = b.ani->stateTime();
    w.hit(b);
    w.frames(1);  // contacts come after animation in a frame: the flash starts next frame
    EXPECT_EQ(b.currentHealth, 4900);
    EXPECT_EQ(b.ani->currentState(), "Attack1");
    EXPECT_GT(b.ani->stateTime(), timeIn);
    EXPECT_EQ(b.hit_Ani->currentState(), "Flash");
    w.seconds(0.4f);  // the flash ends through End_Hit_Player
    EXPECT_EQ(b.hit_Ani->currentState(), "Idle");
    EXPECT_NEAR(b.healthBar->transform().localScale.x, 0.98f, 1e-5);
}

TEST(BossController, KillingHitAtExactlyZeroAndTheOneSecondLeave) {
    BossWorld w;
    auto& b = w.boss(5, 30, 300);
    w.hit(b);
    w.hit(b);
    EXPECT_EQ(b.currentHealth, 100);
    w.hit(b);
    EXPECT_EQ(b.currentHealth, 0);
    EXPECT_TRUE(b.isBoss_Death);
    EXPECT_TRUE(w.gc->isWaitToWin);
    EXPECT_FLOAT_EQ(b.healthBar->transform().localScale.x, 0.f);
    const double killedAt = w.engine().time().time;
    w.frames(1);
    EXPECT_EQ(b.ani->currentState(), "Death");

    w.hit(b);  // after the killing hit nothing changes
    EXPECT_EQ(b.currentHealth, 0);
    const int deaths = w.gc->deathCount();
    while (b.gameObject().activeSelf() && w.engine().time().time < killedAt + 2) w.frames(1);
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_NEAR(w.engine().time().time - killedAt, 1.0, 1.5 / 60);
    EXPECT_EQ(w.gc->deathCount(), deaths + 1);
    EXPECT_FALSE(w.engine().pools().isSpawned("Boss", b.gameObject()));
}

TEST(BossController, HitsWhileFrozenChangeNothingNotEvenTheBar) {
    BossWorld w;
    auto& b = w.boss(5, 30, 1000);
    w.hit(b);
    ASSERT_EQ(b.currentHealth, 900);
    w.hold();
    b.healthBar->transform().localScale.x = 0.5f;  // a stale bar stays stale
    b.currentHealth = 900;
    game::Boss_Body_Checker* checker =
        b.gameObject().find("Body")->getComponent<game::Boss_Body_Checker>();
    b.Add_Dame_Player_Attack(1000);
    EXPECT_EQ(b.currentHealth, 900);
    EXPECT_FALSE(b.isBoss_Death);
    EXPECT_FLOAT_EQ(b.healthBar->transform().localScale.x, 0.5f);
    EXPECT_EQ(checker->bos_Con.get(), &b);
}

// A pooled boss keeps its fields between lives: the next placement must fight like the first.
TEST(BossController, ReusedBossStartsAFreshLife) {
    BossWorld w;
    auto& b = w.boss(10, 0, 300);
    b.time_Need_To_Skill = 1000;
    w.placePlayer(-1);
    w.seconds(1.2f);  // a couple of blows, facing left
    ASSERT_NE(b.score_Attack, 0);
    ASSERT_LT(b.transform().localScale.x, 0.f);
    w.placePlayer(-30);
    for (int i = 0; i < 3; ++i) w.hit(b);
    ASSERT_TRUE(b.isBoss_Death);
    w.seconds(1.1f);
    ASSERT_FALSE(b.gameObject().activeSelf());

    w.nextFight();
    b.time_Need_To_Skill = 1000;
    auto& again = w.boss(10, 0, 300);
    EXPECT_EQ(&again, &b);
    EXPECT_EQ(w.engine().pools().size("Boss"), 1);
    EXPECT_FALSE(again.isBoss_Death);
    EXPECT_FALSE(again.isAttack);
    EXPECT_FALSE(again.isEnd_Attack);
    EXPECT_FLOAT_EQ(again.timeAttack, 0.f);
    EXPECT_FLOAT_EQ(again.time_Skill, 0.f);
    EXPECT_EQ(again.score_Attack, 0);
    EXPECT_FLOAT_EQ(again.transform().localScale.x, again.scale_A_B);
    EXPECT_EQ(again.currentHealth, 300);
    EXPECT_EQ(again.ani->currentState(), "Idle");
    // What the death clip keyed is back at rest: the body stands and the bar frame shows.
    EXPECT_FLOAT_EQ(again.gameObject().find("Body")->transform().localRotation, 0.f);
    EXPECT_TRUE(again.gameObject().find("HealthBack")->activeSelf());
    EXPECT_FLOAT_EQ(again.healthBar->transform().localScale.x, 1.f);

    w.placePlayer(1);
    auto attacks = attacksOf(record(w, again, 2.5f));
    ASSERT_GE(attacks.size(), 3u);
    EXPECT_EQ(attacks[0], "Attack1");
    EXPECT_EQ(attacks[1], "Attack2");
    EXPECT_EQ(attacks[2], "Attack3");
    for (int i = 0; i < 3; ++i) w.hit(again);
    w.frames(1);
    EXPECT_TRUE(again.isBoss_Death);
    EXPECT_EQ(again.ani->currentState(), "Death");
}

// "GameLost" right after the killing hit sends the boss home at once; a boss placed again
// within that second must not be sent home by the first life's delayed leave.
TEST(BossController, LeaveFromALastLifeDoesNotReachTheNextOne) {
    BossWorld w;
    auto& b = w.boss(15, 30, 100);
    w.hit(b);
    ASSERT_TRUE(b.isBoss_Death);
    game::EventManager::TriggerEvent(game::EventName::GameLost);
    EXPECT_FALSE(b.gameObject().activeSelf());
    const int deaths = w.gc->deathCount();
    auto& again = w.boss(15, 30, 100);
    ASSERT_EQ(&again, &b);
    w.seconds(1.5f);
    EXPECT_TRUE(again.gameObject().activeSelf());
    EXPECT_EQ(w.gc->deathCount(), deaths);
}

TEST(BossController, GameLostReturnsABossInPlayAndIgnoresAParkedOne) {
    BossWorld w;
    auto& b = w.boss(20, 30);
    const int deaths = w.gc->deathCount();
    game::EventManager::TriggerEvent(game::EventName::GameLost);
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(w.gc->deathCount(), deaths + 1);
    game::EventManager::TriggerEvent(game::EventName::GameLost);
    EXPECT_EQ(w.gc->deathCount(), deaths + 1);
}

TEST(BossController, SoundsCutOffTheBossSoundStillPlaying) {
    BossWorld w;
    auto& b = w.boss(5, 30);
    b.AddSoundPunch();
    EXPECT_EQ(b.audioSource->clip.clip->name, "boss_attack");
    b.AddSoundSkill();
    EXPECT_EQ(b.audioSource->clip.clip->name, "boss_skill");
    b.End_Death_Enemy_1();
    EXPECT_EQ(b.audioSource->clip.clip->name, "boss_death");
    EXPECT_EQ(b.audioSource->playCount(), 3);
}
