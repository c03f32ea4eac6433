#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../player/FighterFixture.h"
#include "engine/pool/PoolManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/enemies/LaneEnemy.h"

namespace {

using fightertest::Fighter;

// Four grunts that appear on one spot (the spawner may place them so) walk up to the fighter in
// a row instead of one heap: each keeps its spacing behind the one in front and waits its turn,
// and the first comes to blows.
TEST(EnemySpacing, ACrowdWalksUpInARowAndTheFrontOneFights) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.prefs().setInt("BaseHealthLevel", 100);
    f.open();
    f.object().transform().setPosition({0, -3.6f, 0});
    std::vector<game::LaneEnemy*> crowd;
    for (const char* kind :
         {"EnemyMeleeThug", "EnemyMeleeBrute", "EnemyMeleeThug", "EnemyMeleeBrute"}) {
        engine::GameObject* e = f.engine().pools().spawn("EnemiesMelees", kind, {9, -3.6f, 0});
        ASSERT_NE(e, nullptr);
        auto* enemy = e->getComponent<game::LaneEnemy>();
        enemy->Add_Begin_Enemy();
        enemy->Add_Health_Enemy(1000000);
        crowd.push_back(enemy);
    }
    const float spacing = crowd.front()->spacing;
    ASSERT_GT(spacing, 0.f);
    f.seconds(8);

    std::vector<float> xs;
    for (auto* e : crowd) xs.push_back(e->transform().position().x);
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i] - xs[i - 1], spacing * 0.95f) << i;
    EXPECT_TRUE(std::any_of(crowd.begin(), crowd.end(), [](auto* e) { return e->isAttack; }));
    EXPECT_LT(f.player().currentHealth, f.player().startHealth) << "the front of the row fights";
}

// Two that appear right at the fighter on one spot: one fights, the other steps back to make room.
TEST(EnemySpacing, TwoOnOneSpotInReachMakeRoom) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.prefs().setInt("BaseHealthLevel", 100);
    f.open();
    f.object().transform().setPosition({0, -3.6f, 0});
    std::vector<game::LaneEnemy*> pair;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* e =
            f.engine().pools().spawn("EnemiesMelees", "EnemyMeleeThug", {1.4f, -3.6f, 0});
        auto* enemy = e->getComponent<game::LaneEnemy>();
        enemy->Add_Begin_Enemy();
        enemy->Add_Health_Enemy(1000000);
        pair.push_back(enemy);
    }
    f.seconds(3);
    const float gap =
        std::abs(pair[0]->transform().position().x - pair[1]->transform().position().x);
    EXPECT_GE(gap, pair[0]->spacing * 0.8f);
    EXPECT_LT(pair[0]->transform().position().x, pair[1]->transform().position().x)
        << "the first stays in front";
}

}  // namespace
