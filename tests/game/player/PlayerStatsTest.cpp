/*
 * Checks the fighter's numbers from loading to death: stored levels become damage, crit, health
 * and experience, which are read back from the controller, its static slots, the preferences and
 * the HUD. Each test builds its own Fighter rather than sharing a fixture, so preferences can be
 * written before open loads them. Further tests drive hits, experience and the path from a fatal
 * blow to the lost panel, stepping frames wherever a result takes game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FighterFixture.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/UICharacter.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"

namespace {

using fightertest::Fighter;
using game::PlayerController;

TEST(PlayerStatsTest, NewPlayerValuesReachTheClassWideSlotsAndTheHud) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open();
    PlayerController& p = f.player();
    EXPECT_EQ(PlayerController::currentDamage, 70);
    EXPECT_EQ(PlayerController::skill1Damage, 70);
    // A level 1 skill adds one percent, and 70 / 100 is 0 in whole numbers, so the skills equal
    // the base damage here.
    for (int d : {PlayerController::skill2Damage, PlayerController::skill3Damage,
                  PlayerController::skill4Damage, PlayerController::skill5Damage})
        EXPECT_EQ(d, 70);
    EXPECT_EQ(PlayerController::critTimesStatic, 2);
    EXPECT_FLOAT_EQ(p.critTimes, 2.0f);
    EXPECT_EQ(p.currentDef, 30);
    EXPECT_EQ(p.startHealth, 100);
    EXPECT_EQ(p.currentHealth, 100);
    EXPECT_EQ(p.expLevel, 1);
    EXPECT_EQ(p.expToUpLevel, 100);
    game::UICharacter& hud = *f.gc().UICharacter;
    EXPECT_EQ(hud.expLevel->text, "Lv 1");
    EXPECT_EQ(hud.healthTxt->text, "100/100");
    EXPECT_FLOAT_EQ(hud.expSlider->value, 0);
    EXPECT_FLOAT_EQ(hud.expSlider->maxValue, 100);
}

struct CritCase {
    int playerLevel, critLevel, expected;
};

TEST(PlayerStatsTest, CritThresholdIsTwiceTheCritFormula) {
    for (CritCase c :
         std::vector<CritCase>{{1, 1, 2}, {2, 1, 2}, {3, 1, 4}, {5, 3, 10}, {10, 1, 10}}) {
        // The levels must be stored before open, which works out the crit value. Passing false
        // leaves the stage intro running, which does not matter for reading stats.
        Fighter f;
        f.prefs().setInt("PlayerLevel", c.playerLevel);
        f.prefs().setInt("BaseCritDamageLevel", c.critLevel);
        f.open(false);
        EXPECT_EQ(PlayerController::critTimesStatic, c.expected)
            << "P " << c.playerLevel << " Lc " << c.critLevel;
        EXPECT_FLOAT_EQ(f.player().critTimes, static_cast<float>(c.expected));
    }
}

TEST(PlayerStatsTest, SkillDamagesFollowTheirOwnSkillLevels) {
    Fighter f;
    f.prefs().setInt("BaseDamageLevel", 7);
    f.prefs().setInt("SkillLevel_1", 3);
    f.prefs().setInt("SkillLevel_2", 20);
    f.prefs().setInt("SkillLevel_5", 50);
    f.open(false);
    const int d = f.data().GetDamage();
    ASSERT_GT(d, 70);
    // The bonus is the skill's own level in percent, multiplied before dividing so that the
    // fraction is cut once: with d at 110, level 3 gives 330 / 100 = 3, so 113.
    EXPECT_EQ(PlayerController::skill1Damage, d + d * 3 / 100);
    EXPECT_EQ(PlayerController::currentDamage, PlayerController::skill1Damage);
    EXPECT_EQ(PlayerController::skill2Damage, d + d * 20 / 100);
    EXPECT_EQ(PlayerController::skill3Damage, d + d / 100);
    EXPECT_EQ(PlayerController::skill5Damage, d + d / 2);
}

struct HitCase {
    int attack, healthLost;
};

// Attack 35 costs 35 - 30 = 5; attack 31 would cost 1 and is raised to 2, as are zero and negative
// differences.
TEST(PlayerStatsTest, EveryHitCostsAttackMinusDefenceButAtLeastTwo) {
    // A new fighter: defence 30, health 100.
    for (HitCase c :
         std::vector<HitCase>{{35, 5}, {31, 2}, {30, 2}, {1, 2}, {0, 2}, {-40, 2}, {60, 30}}) {
        Fighter f;
        f.open();
        f.player().Player_Hit_Dame(c.attack);
        EXPECT_EQ(f.player().healthLost, c.healthLost) << "attack " << c.attack;
        EXPECT_EQ(f.player().currentHealth, 100 - c.healthLost) << "attack " << c.attack;
        EXPECT_EQ(f.gc().UICharacter->healthTxt->text, std::to_string(100 - c.healthLost) + "/100");
    }
}

TEST(PlayerStatsTest, HitsAreDroppedWhileTheFightIsHeldOrTheWinIsDecided) {
    Fighter f;
    // isWin is more than a victory flag: it is already true during the intro, and a fatal hit sets
    // it too.
    f.open(false);
    ASSERT_TRUE(f.gc().isWin);  // the stage intro is still playing
    f.player().Player_Hit_Dame(80);
    EXPECT_EQ(f.player().currentHealth, 100);

    f.frames(600);
    ASSERT_FALSE(f.gc().isWin);
    f.player().Player_Hit_Dame(80);
    // The same hit now costs 80 - 30 = 50. Another one after the boss falls would bring health to
    // 0, so the 50 below shows it was dropped.
    EXPECT_EQ(f.player().currentHealth, 50);
    ASSERT_TRUE(f.gc().apply(game::BattleEvent::BossFell));
    f.player().Player_Hit_Dame(80);
    EXPECT_EQ(f.player().currentHealth, 50);
}

/// Records what the world looked like when "GameLost" arrived.
struct LostProbe {
    static inline std::vector<std::string> seen;
    // Not owned. It must point at a living Fighter before GameLost is sent, since Heard reads the
    // world through it.
    static inline Fighter* fighter = nullptr;
};
class LostEar final : public engine::Component {
public:
    // Runs while the event is being sent, so it captures the order: time must already be stopped
    // and the panel already shown when listeners learn of the loss.
    void Heard() {
        Fighter& f = *LostProbe::fighter;
        LostProbe::seen.push_back("timeScale " +
                                  std::to_string(static_cast<int>(f.engine().time().timeScale)) +
                                  (f.shown("Canvas/LostPanel") ? " panel" : " no panel"));
    }
};

TEST(PlayerStatsTest, AFatalHitKillsOnceAndOpensTheLostPanelThreeSecondsLater) {
    Fighter f;
    f.open();
    LostProbe::fighter = &f;
    LostProbe::seen.clear();
    auto& ear = f.engine().createObject("Ear").addComponent<LostEar>();
    game::EventManager::StartListening(game::EventName::GameLost,
                                       game::Listener::of<&LostEar::Heard>(&ear));

    f.player().Player_Hit_Dame(500);
    EXPECT_EQ(f.player().currentHealth, 0);
    EXPECT_EQ(f.gc().UICharacter->healthTxt->text, "0/100");
    EXPECT_TRUE(f.gc().isWin);
    f.player().Player_Hit_Dame(500);  // same frame: ignored
    // 500 - 30 = 470: healthLost keeps the full cost, although the fighter had 100 left and
    // currentHealth stops at 0.
    EXPECT_EQ(f.player().healthLost, 470);
    f.frames(2);
    EXPECT_EQ(f.anim().currentState(), "Death");

    // With the two frames above this is about 2.93 s after the hit; the next 0.2 s crosses the
    // three-second mark.
    f.seconds(2.9f);
    EXPECT_TRUE(LostProbe::seen.empty());
    EXPECT_FALSE(f.shown("Canvas/LostPanel"));
    f.seconds(0.2f);
    EXPECT_EQ(LostProbe::seen, (std::vector<std::string>{"timeScale 0 panel"}));
    EXPECT_FLOAT_EQ(f.engine().time().timeScale, 0);
    EXPECT_EQ(f.anim().currentState(), "Death");
}

TEST(PlayerStatsTest, ExperienceIsStoredAtOnceAndTheLevelUpRaisesEverythingButHealthLeft) {
    Fighter f;
    f.prefs().setInt("PlayerExp", 90);
    f.open();
    PlayerController& p = f.player();
    // Leaves health below full, so a refill at the level-up would show against the 90 expected
    // later.
    f.player().Player_Hit_Dame(40);  // 10 lost
    const int damageBefore = PlayerController::currentDamage;
    const int fullBefore = p.startHealth;

    // Each call adds 5. The first makes 95; the second reaches the 100 needed, which raises the
    // level, puts experience back to 0 and sets the next target to 200.
    p.AddExp();
    EXPECT_EQ(p.currentExp, 95);
    EXPECT_EQ(f.prefs().getInt("PlayerExp", -1), 95);
    EXPECT_FLOAT_EQ(f.gc().UICharacter->expSlider->value, 95);
    EXPECT_EQ(p.expLevel, 1);

    p.AddExp();
    EXPECT_EQ(p.expLevel, 2);
    EXPECT_EQ(f.prefs().getInt("PlayerLevel", -1), 2);
    EXPECT_EQ(p.currentExp, 0);
    EXPECT_EQ(f.prefs().getInt("PlayerExp", -1), 0);
    EXPECT_EQ(p.expToUpLevel, 200);
    EXPECT_GT(p.startHealth, fullBefore);
    EXPECT_EQ(p.currentHealth, 90);  // not refilled
    EXPECT_GT(PlayerController::currentDamage, damageBefore);
    EXPECT_EQ(PlayerController::currentDamage, PlayerController::skill1Damage);
    EXPECT_EQ(PlayerController::skill4Damage, f.data().GetSkillAbilityDamage(4));
    EXPECT_EQ(f.gc().UICharacter->expLevel->text, "Lv 2");
    EXPECT_FLOAT_EQ(f.gc().UICharacter->expSlider->maxValue, 200);
    EXPECT_EQ(f.gc().UICharacter->healthTxt->text, "90/" + std::to_string(p.startHealth));
}

TEST(PlayerStatsTest, EveryStrikeThatLandsEarnsFiveExperienceOnce) {
    Fighter f;
    f.open();
    // Swings at the air earn nothing.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(f.click("Canvas/HUD/ActionPad/Strike"));
        f.finishAction();
    }
    EXPECT_EQ(f.player().currentExp, 0);
    // Two enemies in front: each blow lands on both and counts once.
    const engine::Vec3 me = f.object().transform().position();
    // The boxes are 1 wide and 0.3 apart, so they overlap within reach of one swing; counting per
    // enemy would earn 10 a strike instead of 5.
    for (float dx : {1.2f, 1.5f})
        f.box("Enemy", {1, 2}).transform().setPosition({me.x + dx, me.y, 0});
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(f.click("Canvas/HUD/ActionPad/Strike"));
        f.finishAction();
        EXPECT_EQ(f.player().currentExp, 5 * i) << "strike " << i;
    }
    // Skills and the jump earn nothing, even when they land.
    ASSERT_TRUE(f.click("Canvas/HUD/ActionPad/Skill3"));
    f.finishAction();
    ASSERT_TRUE(f.click("Canvas/HUD/ActionPad/Jump"));
    f.finishAction();
    EXPECT_EQ(f.player().currentExp, 20);
    EXPECT_EQ(f.prefs().getInt("PlayerExp", -1), 20);
}

}  // namespace
