#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../player/FighterFixture.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"
#include "game/GameSession.h"
#include "game/battle/BattleFeedback.h"
#include "game/bots/AutoplayBot.h"
#include "game/core/GameSettings.h"
#include "game/enemies/LaneEnemy.h"
#include "support/TestGame.h"

namespace {

using fightertest::Fighter;

std::vector<std::string> texts(Fighter& f) {
    std::vector<std::string> out;
    for (auto& t : f.engine().renderer().effects().texts()) out.push_back(t.text);
    return out;
}

// A blow that lands shows its damage over the enemy (a critical one with a mark), knocks the
// enemy's picture back, and a heavy one holds the picture for a moment; a level-up says so.
TEST(BattleFeedback, LandedBlowsAndLevelUpsShowOnScreen) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open();
    engine::GameObject* e =
        f.engine().pools().spawn("EnemiesMelees", "EnemyMeleeThug", {5, -3.6f, 0});
    auto* thug = e->getComponent<game::LaneEnemy>();
    thug->Add_Begin_Enemy();
    thug->Add_Health_Enemy(100000);
    engine::ScreenEffects& fx = f.engine().renderer().effects();
    engine::GameObject& blow = f.box("Player_Attack", {1, 1});

    struct Case {
        int combo;  ///< the fighter's combo step at the blow
        int crit;   ///< critTimesStatic
        std::string text;
        bool holds;
    };
    const int dmg = game::PlayerController::currentDamage;
    for (const Case& c :
         {Case{1, -1, std::to_string(dmg), false}, Case{3, -1, std::to_string(dmg), true},
          Case{1, 199, std::to_string(2 * dmg) + "!", false}}) {
        SCOPED_TRACE(c.text);
        fx.clear();
        f.player().typeAttack = c.combo;
        game::PlayerController::critTimesStatic = c.crit;
        blow.setActive(true);
        blow.transform().setPosition(e->transform().position());
        f.frames(1);
        blow.setActive(false);
        f.frames(1);
        EXPECT_EQ(texts(f), std::vector<std::string>{c.text});
        EXPECT_TRUE(fx.anyRecoil());
        EXPECT_EQ(fx.holding(), c.holds);
        EXPECT_GT(fx.texts().front().start.y, e->transform().position().y + 1.5f)
            << "over the enemy's head";
        f.frames(90);
    }
    game::PlayerController::critTimesStatic = 2;

    fx.clear();
    f.player().currentExp = f.player().expToUpLevel - 5;
    f.player().AddExp();
    const auto shown = texts(f);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "LEVEL UP!"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Lv 2"), shown.end());
    EXPECT_EQ(fx.bursts().size(), 1u);
}

// A player who asks for less motion gets no screen shake; the numbers and the hit-stop stay.
TEST(BattleFeedback, ReducedMotionShakesNothing) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        Fighter f;
        ASSERT_TRUE(f.errors().empty()) << f.errors().front();
        game::GameSettings::setReduceMotion(f.engine(), reduced);
        f.open();
        engine::ScreenEffects& fx = f.engine().renderer().effects();
        fx.clear();
        game::BattleFeedback::SkillImpact();
        float most = 0;
        for (int i = 0; i < 10; ++i) {
            f.frames(1);
            most = std::max(most, std::abs(fx.shakeOffset().x) + std::abs(fx.shakeOffset().y));
        }
        EXPECT_EQ(most > 0, !reduced);
    }
}

/// Plays level 1 with the bot for half a minute and returns a digest of where everything was,
/// frame by frame (positions and health of the fighter and of every enemy).
std::vector<double> playedFrames(bool withFeedback) {
    testsupport::TestGame g;
    EXPECT_TRUE(g.ok()) << g.error();
    game::GameSession session(g.engine(), {1, true});
    session.begin();
    std::vector<double> out;
    int hits = 0;
    for (int i = 0; i < 1800; ++i) {
        if (!withFeedback)
            if (engine::GameObject* fb = g.find("Feedback"); fb && fb->activeSelf())
                fb->setActive(false);
        g.engine().step(1.f / 60.f);
        session.afterFrame();
        hits += static_cast<int>(g.engine().renderer().effects().texts().size());
        double sum = 0;
        g.engine().forEachRoot([&](engine::GameObject& r) {
            if (!r.activeInHierarchy()) return;
            const engine::Vec3 p = r.transform().position();
            sum += p.x * 1.3 + p.y * 0.7;
            if (auto* en = r.getComponent<game::LaneEnemy>()) sum += en->currentHealth;
            if (auto* pc = r.getComponent<game::PlayerController>()) sum += pc->currentHealth * 3;
        });
        out.push_back(sum);
    }
    EXPECT_EQ(hits > 0, withFeedback) << "only the fight with feedback shows numbers";
    return out;
}

// The effects only draw: a fight plays out the same, frame for frame, without them.
TEST(BattleFeedback, TheFightIsTheSameWithoutIt) {
    const auto with = playedFrames(true);
    const auto without = playedFrames(false);
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < with.size(); ++i) ASSERT_DOUBLE_EQ(with[i], without[i]) << "frame " << i;
}

}  // namespace
