/*
 * Checks the player's saved numbers: what they read as by default, the fighting values and prices
 * worked out from them, how upgrades and rewards change them, and where they are held within
 * limits. A test writes raw integers into the engine's preference store, then reads them through
 * the PlayerData component, or changes them there and looks at the store. The fixture gives each
 * test a fresh engine, so no saved value passes between tests. Within one test the store keeps
 * what earlier steps wrote, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameTypes.h"
#include "game/core/ContentNames.h"
#include "game/core/PlayerData.h"
#include "support/TestGame.h"

namespace {

using game::PlayerData;

// The engine holds the component, so data is a plain pointer that is good only as long as eng
// lives.
struct PlayerDataTest : ::testing::Test {
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();
    PlayerData* data = nullptr;
    void SetUp() override {
        // The game's types are registered before the component is created.
        game::registerGameTypes(eng->registry());
        data = &eng->createObject("Data").addComponent<PlayerData>();
    }
    // Takes damage, critical, defence, health and player level, in that order. It writes straight
    // to the store, so the next getter call must show the new levels with no reload.
    void levels(int ld, int lc, int lf, int lh, int p) {
        auto& prefs = eng->prefs();
        prefs.setInt("BaseDamageLevel", ld);
        prefs.setInt("BaseCritDamageLevel", lc);
        prefs.setInt("BaseDefLevel", lf);
        prefs.setInt("BaseHealthLevel", lh);
        prefs.setInt("PlayerLevel", p);
    }
};

TEST_F(PlayerDataTest, ANewPlayerStartsWithTheDefaults) {
    // No frame has been stepped here, so Instance must already be set by the time addComponent
    // returns.
    EXPECT_EQ(PlayerData::Instance.get(), data);
    EXPECT_EQ(data->GetTotalGem(), 20);
    EXPECT_EQ(data->GetBaseDamageLevel(), 1);
    EXPECT_EQ(data->GetBaseDefLevel(), 1);
    EXPECT_EQ(data->GetBaseHealthLevel(), 1);
    EXPECT_EQ(data->GetBaseCritDamageLevel(), 1);
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(data->GetSkillLevel(id), 1);
    EXPECT_EQ(data->GetExpLevel(), 1);
    EXPECT_EQ(data->GetExp(), 0);
    EXPECT_EQ(data->GetExpToUpLevel(), 100);
    EXPECT_EQ(data->GetMaxCampaignLevel(), 1);
    EXPECT_EQ(data->GetEnemyKilled(), 0);
    EXPECT_TRUE(eng->prefs().entries().empty());  // reading writes nothing
}

// Inputs run damage, critical, defence, health, player level, but results run damage, defence,
// health, critical. A new row has to keep both orders.
struct Worked {
    int ld, lc, lf, lh, p;
    int damage, def, health, crit;
};

TEST_F(PlayerDataTest, FightingValuesFollowTheWorkedTable) {
    // Four rows hold the base levels at 1 and vary only the player level from 1 to 4. Each step
    // adds 10 damage, 5 defence and 20 health, while critical goes 1, 1, 2, 2.
    const Worked table[] = {
        {1, 1, 1, 1, 1, 70, 30, 100, 1},          {10, 5, 10, 10, 7, 346, 157, 514, 8},
        {20, 10, 20, 20, 15, 698, 319, 1045, 17}, {1, 1, 1, 1, 2, 80, 35, 120, 1},
        {1, 1, 1, 1, 3, 90, 40, 140, 2},          {1, 1, 1, 1, 4, 100, 45, 160, 2},
    };
    for (const auto& w : table) {
        levels(w.ld, w.lc, w.lf, w.lh, w.p);
        EXPECT_EQ(data->GetDamage(), w.damage) << "P " << w.p << " Ld " << w.ld;
        EXPECT_EQ(data->GetDef(), w.def) << "P " << w.p << " Lf " << w.lf;
        EXPECT_EQ(data->GetHealth(), w.health) << "P " << w.p << " Lh " << w.lh;
        EXPECT_EQ(data->GetCrit(), w.crit) << "P " << w.p << " Lc " << w.lc;
    }
    // The loop left player level 4 behind, so the second row's levels are set again. Its damage is
    // 346, and with skill level 20 the expected 415 matches 346 raised by 20 percent, 415.2, as a
    // whole number.
    levels(10, 5, 10, 10, 7);
    eng->prefs().setInt("SkillLevel_3", 20);
    EXPECT_EQ(data->GetSkillAbilityDamage(3), 415);
}

TEST_F(PlayerDataTest, PricesShownValuesAndLevelUps) {
    levels(3, 3, 3, 3, 1);
    EXPECT_EQ(data->GetGemToUpgradeBaseDamage(), 150);
    EXPECT_EQ(data->GetGemToUpgradeBaseDef(), 150);
    EXPECT_EQ(data->GetGemToUpgradeBaseHealth(), 150);
    EXPECT_EQ(data->GetGemToUpgradeBaseCritDamage(), 120);  // 40 a level, not 50
    EXPECT_EQ(data->GetBaseDamage(), 90);
    EXPECT_EQ(data->GetBaseDef(), 50);
    EXPECT_EQ(data->GetBaseHealth(), 160);
    EXPECT_EQ(data->GetBaseCritDamage(), 30);
    EXPECT_FLOAT_EQ(data->GetPercentBaseDamage(), 1.5f);
    data->UpBaseDamageLevel();
    data->UpBaseDefLevel();
    data->UpBaseHealthLevel();
    data->UpBaseCritDamageLevel();
    // Four levels go from 3 to 4, which makes 16.
    EXPECT_EQ(data->GetBaseDamageLevel() + data->GetBaseDefLevel() + data->GetBaseHealthLevel() +
                  data->GetBaseCritDamageLevel(),
              16);
    EXPECT_EQ(data->GetGemUpgradeSkill(2), 10);
    data->UpSKillLevel(2);
    EXPECT_EQ(data->GetSkillLevel(2), 2);
    EXPECT_EQ(data->GetSkillAbility(2), 2);
    EXPECT_EQ(data->GetSkillLevel(12), 1);  // "SkillLevel_12" is its own key
    // The fallback of 0 differs from the getter's default of 1, so a 2 here shows that the level
    // reached the store under this key.
    EXPECT_EQ(eng->prefs().getInt("SkillLevel_2", 0), 2);
    EXPECT_EQ(PlayerData::SkillKey(0), "SkillLevel_0");
    EXPECT_EQ(data->GetSkillLevel(0), 1);
}

TEST_F(PlayerDataTest, GemsKillsExperienceAndCampaign) {
    EXPECT_TRUE(data->IsEnoughGem(20));
    EXPECT_FALSE(data->IsEnoughGem(21));
    // Nothing is stored yet, so spending starts from the default: 20 - 15 + 100 = 105.
    data->ConsumeGem(15);
    data->AddGem(100);
    EXPECT_EQ(data->GetTotalGem(), 105);
    data->AddEnemyKilled();
    data->AddEnemyKilled();
    EXPECT_EQ(data->GetEnemyKilled(), 2);
    // Raising the level leaves the experience at 42; only the amount needed grows, from 100 to
    // 200.
    data->SaveExp(42);
    data->UpExpLevel();
    EXPECT_EQ(data->GetExp(), 42);
    EXPECT_EQ(data->GetExpToUpLevel(), 200);

    eng->prefs().setInt("CampaignLevel", 10);
    // Finishing a level below the highest one reached changes nothing.
    data->UpCampaignLevel(3);
    EXPECT_EQ(data->GetMaxCampaignLevel(), 10);
    data->UpCampaignLevel(10);
    EXPECT_EQ(data->GetMaxCampaignLevel(), 11);
    // Back to 10, since the step before moved it to 11. Passing 12 still opens just one more
    // level, 11, and does not jump to 13.
    eng->prefs().setInt("CampaignLevel", 10);
    data->UpCampaignLevel(12);
    EXPECT_EQ(data->GetMaxCampaignLevel(), 11);
}

TEST_F(PlayerDataTest, ASaveOutsideSaneRangesReadsWithinThemAndCountsSaturate) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating it would not give an int constant.
    constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
    struct Case {
        engine::PrefKey key;
        int stored;
        // Fits getters without arguments. GetSkillLevel takes an id, so it is checked separately
        // after the loop.
        int (PlayerData::*get)() const;
        int reads;
    };
    const Case cases[] = {
        {"TotalGem", kMax, &PlayerData::GetTotalGem, 999999999},
        {"TotalGem", -5, &PlayerData::GetTotalGem, 0},
        {"BaseDamageLevel", kMax, &PlayerData::GetBaseDamageLevel, 1000},
        {"BaseDefLevel", 0, &PlayerData::GetBaseDefLevel, 1},
        {"BaseHealthLevel", kMin, &PlayerData::GetBaseHealthLevel, 1},
        {"BaseCritDamageLevel", 1001, &PlayerData::GetBaseCritDamageLevel, 1000},
        {"BaseCritDamageLevel", 120, &PlayerData::GetBaseCritDamageLevel,
         120},  // past the shop's cap
        {"PlayerLevel", kMax, &PlayerData::GetExpLevel, 1000},
        {"EnemyKilled", kMax, &PlayerData::GetEnemyKilled, 2000000000},
        {"CampaignLevel", kMin, &PlayerData::GetMaxCampaignLevel, 1},
    };
    for (const Case& c : cases) {
        eng->prefs().setInt(c.key, c.stored);
        EXPECT_EQ((data->*c.get)(), c.reads) << c.key << " = " << c.stored;
    }
    eng->prefs().setInt("SkillLevel_3", kMax);
    EXPECT_EQ(data->GetSkillLevel(3), 1000);
    // The loop left PlayerLevel at the largest int, which reads as 1000, so experience is capped
    // by what that level needs.
    eng->prefs().setInt("PlayerExp", kMax);
    EXPECT_EQ(data->GetExp(), data->GetExpToUpLevel());

    // Everything at its top: every fighting value still a sensible positive number.
    for (engine::PrefKey key : {game::keys::BaseDamageLevel, game::keys::BaseDefLevel,
                                game::keys::BaseHealthLevel, game::keys::BaseCritDamageLevel,
                                game::keys::PlayerLevel, engine::PrefKey("SkillLevel_1")})
        eng->prefs().setInt(key, kMax);
    for (int v : {data->GetDamage(), data->GetDef(), data->GetHealth(), data->GetCrit(),
                  data->GetSkillAbilityDamage(1), data->GetExpToUpLevel(),
                  data->GetGemToUpgradeBaseDamage()}) {
        EXPECT_GT(v, 0);
        // The bound is 536870912; twice that, 1073741824, still fits an int.
        EXPECT_LT(v, 1 << 29);  // room to double for a critical hit
    }

    // Counts stop at their top instead of wrapping, and the saved value is the top.
    eng->prefs().setInt("TotalGem", kMax);
    // The balance reads as 999999999, and adding 2147483647 gives 3147483646, more than an int
    // holds, so the sum has to be capped without wrapping.
    data->AddGem(kMax);
    EXPECT_EQ(eng->prefs().getInt("TotalGem", 0), 999999999);
    // Spending more than the balance ends at 0, not below it.
    data->ConsumeGem(kMax);
    EXPECT_EQ(data->GetTotalGem(), 0);
    eng->prefs().setInt("EnemyKilled", kMax);
    // The stored count reads as 2000000000, already the top, so one more kill saves that same
    // number over the larger one.
    data->AddEnemyKilled();
    EXPECT_EQ(eng->prefs().getInt("EnemyKilled", 0), 2000000000);
}

}  // namespace
