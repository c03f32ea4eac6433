/*
 * Checks that enemies keep their distance from one another along the lane, both after a walk and
 * at the moment they appear. The first two tests take enemies from the pools at one shared x,
 * begin them and give them health, then let the game run and compare the final x positions with
 * the enemies' own spacing value. The last test starts a GameSession instead and reads the
 * positions two frames in, so it judges where the wave was placed rather than where it walked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../player/FighterFixture.h"
#include "engine/pool/PoolManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameSession.h"
#include "game/core/ContentNames.h"
#include "game/enemies/LaneEnemy.h"
#include "support/TestGame.h"

namespace {

using fightertest::Fighter;

// Enemies of every kind that appear on one spot walk up to the fighter in a row instead of one
// heap: each keeps its spacing behind the one in front and waits its turn, and the first comes to
// blows.
TEST(EnemySpacing, ACrowdWalksUpInARowAndTheFrontOneFights) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.prefs().setInt("BaseHealthLevel", 100);
    f.open();
    f.object().transform().setPosition({0, -3.6f, 0});
    std::vector<game::LaneEnemy*> crowd;
    for (const char* kind : {"EnemyMeleeThug", "EnemyGunRifle", "EnemyMeleeBrute", "EnemyMeleeThug",
                             "EnemyGunGrenadier"}) {
        const bool gun = std::string(kind).find("Gun") != std::string::npos;
        engine::GameObject* e = f.engine().pools().spawn(
            gun ? game::pools::EnemiesGuns : game::pools::EnemiesMelees, kind, {9, -3.6f, 0});
        ASSERT_NE(e, nullptr);
        auto* enemy = e->getComponent<game::LaneEnemy>();
        enemy->Add_Begin_Enemy();
        // Add_Begin_Enemy comes first and the health after it, the same order in which the Arena
        // fixture begins its enemies.
        enemy->Add_Health_Enemy(1000000);
        crowd.push_back(enemy);
    }
    // The row may end with any two kinds side by side, so the smallest spacing in the crowd is the
    // bound that holds for each pair. It must be above zero, or the gap check below would also
    // pass for a heap.
    float spacing = 1e9f;
    for (auto* e : crowd) spacing = std::min(spacing, e->spacing);
    ASSERT_GT(spacing, 0.f);
    f.seconds(8);

    std::vector<float> xs;
    for (auto* e : crowd) xs.push_back(e->transform().position().x);
    // The order in which the five end up is not fixed, so the positions are sorted and neighbours
    // compared. With a spacing of 1.0, a gap of 0.95 would still pass.
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i] - xs[i - 1], spacing * 0.95f) << i;
    // This flag is sampled once, in the last frame of the eight seconds. The health check after it
    // covers blows landed at any time before.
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
    // The gap may fall short of the full spacing by a fifth. The fighter stands at 0 and both
    // enemies start at 1.4, so the smaller x in the next check means nearer to the fighter.
    EXPECT_GE(gap, pair[0]->spacing * 0.8f);
    EXPECT_LT(pair[0]->transform().position().x, pair[1]->transform().position().x)
        << "the first stays in front";
}

// The opening wave appears spread out: none on the fighter, none on another enemy.
TEST(EnemySpacing, TheOpeningWaveAppearsClearOfTheFighterAndOfEachOther) {
    // Two levels with three seeds each give six sessions, each run in a TestGame of its own.
    for (int level : {1, 48})
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", seed " << seed);
            testsupport::TestGame g(LF_CONTENT_DIR, "", seed);
            ASSERT_TRUE(g.ok()) << g.error();
            game::GameSession session(g.engine(), {level, false});
            session.begin();
            g.frames(2);
            std::vector<std::pair<float, float>> at;  // x, spacing
            // An enemy counts here when it is a root object and active, so one that is switched
            // off does not disturb the count of five.
            g.engine().forEachRoot([&](engine::GameObject& o) {
                auto* e = o.getComponent<game::LaneEnemy>();
                if (e && o.activeInHierarchy())
                    at.emplace_back(o.transform().position().x, e->spacing);
            });
            ASSERT_EQ(at.size(), 5u);
            // Pairs sort by x first, and each spacing travels with its x.
            std::sort(at.begin(), at.end());
            const float px = g.find("Player")->transform().position().x;
            for (auto& [x, s] : at) EXPECT_GE(std::abs(x - px), 3.99f) << x;
            // The wider of the two spacings decides: neighbours with 1.0 and 1.5 must stand at
            // least 1.4985 apart.
            for (size_t i = 1; i < at.size(); ++i)
                EXPECT_GE(at[i].first - at[i - 1].first,
                          0.999f * std::max(at[i].second, at[i - 1].second))
                    << at[i - 1].first << " and " << at[i].first;
        }
}

}  // namespace
