#include <gtest/gtest.h>

#include "tests/game/battle/BattleFixture.h"

using battletest::Battle;

// Level 1 from the map's point of view: the real fighter strikes down every fixture enemy the
// spawner places (each is walked up to the blade), picks up the gems they drop, and the battle
// ends with the win panel, the gems earned and the next level unlocked.
TEST(BattleScenario, FighterClearsALevelOfFixtureEnemies) {
    Battle b;
    b.open(1);
    b.frames(1);
    const int quota = b.gc().totalCompleteEnemy;
    const int balance = b.data().GetTotalGem();
    ASSERT_EQ(b.data().GetMaxCampaignLevel(), 1);
    ASSERT_FALSE(b.click("Canvas/HUD/ActionPad/Strike") && b.gc().deathCount() > 0)
        << "the intro holds the fight";
    b.skipIntro();

    engine::GameObject* fighter = b.gc().MainCharacterObj.get();
    ASSERT_NE(fighter, nullptr);
    for (int round = 0; round < 400 && !b.shown("Canvas/WinPanel"); ++round) {
        auto enemies = b.enemies();
        if (enemies.empty()) {
            b.seconds(0.5f);
            continue;
        }
        const engine::Vec3 me = fighter->transform().position();
        const float facing = fighter->transform().localScale.x >= 0 ? 1.f : -1.f;
        enemies.front()->transform().setPosition({me.x + facing * 1.f, -3.6f, 0});
        ASSERT_TRUE(b.click("Canvas/HUD/ActionPad/Strike"));
        b.seconds(0.8f);  // the strike's blow and its end
    }
    b.seconds(2.5f);
    ASSERT_TRUE(b.shown("Canvas/WinPanel"));
    EXPECT_EQ(b.data().GetMaxCampaignLevel(), 2);
    EXPECT_GE(b.data().GetEnemyKilled(), quota);
    const int gems = b.gc().currentGem;
    EXPECT_GT(gems, 0) << "gems fall one unit below the enemy, inside the fighter's reach";
    EXPECT_EQ(b.data().GetTotalGem(), balance + gems) << "every picked-up gem credited at once";
    EXPECT_EQ(b.find("Canvas/WinPanel/Frame/Gems/Value")->getComponent<engine::Text>()->text,
              "+" + std::to_string(gems));
    EXPECT_EQ(b.engine().time().timeScale, 0.f);
}
