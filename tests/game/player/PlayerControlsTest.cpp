#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/Image.h"
#include "game/battle/UICharacter.h"
#include "game/player/Suriken_Controller.h"

namespace {

using fightertest::Fighter;

struct PlayerControlsTest : ::testing::Test {
    Fighter f;
    void SetUp() override {
        ASSERT_TRUE(f.errors().empty()) << f.errors().front();
        f.open();
        ASSERT_FALSE(f.gc().isWin);
    }
    float x() { return f.object().transform().position().x; }
    float facing() { return f.object().transform().localScale.x; }
    /// The state the animator is in after the next frame.
    std::string stateAfterFrame() {
        f.frames(1);
        return f.anim().currentState();
    }
};

TEST_F(PlayerControlsTest, TheComboCyclesFourStrikes) {
    std::vector<std::string> states;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(f.click("Canvas/HUD/ActionPad/Strike"));
        states.push_back(stateAfterFrame());
        f.finishAction();
        EXPECT_EQ(stateAfterFrame(), "Idle");
    }
    EXPECT_EQ(states,
              (std::vector<std::string>{"Attack1", "Attack2", "Attack3", "Attack4", "Attack1"}));
}

/// How long the fighter's animation state plays, from its controller.
float clipLength(const std::string& state) {
    nlohmann::json ctl;
    std::ifstream(std::string(LF_CONTENT_DIR) + "/animations/Player.json") >> ctl;
    const nlohmann::json& st = ctl["states"][state];
    return ctl["clips"][st.is_string() ? st.get<std::string>() : st["clip"].get<std::string>()]
              ["length"];
}

// A press while the fighter is busy is kept for a moment: it starts its action at the first frame
// the fighter is free (one per action, the earliest first); an older one is dropped.
// One fight per case, one at a time: the battle's singletons belong to the latest fight.
TEST(PlayerControls, APressWhileBusyStartsItsActionTheFirstFrameItMay) {
    struct Case {
        const char* busyWith;  ///< the button that starts what plays first
        const char* pressed;   ///< pressed while it plays, this long before its end
        float before;
        const char* then;  ///< the state that follows at once, or "Idle" when the press is dropped
    };
    const std::vector<Case> cases = {
        {"Strike", "Strike", 0.28f, "Attack2"}, {"Strike", "Jump", 0.1f, "Jump"},
        {"Jump", "Strike", 0.3f, "Attack1"},    {"Strike", "Skill3", 0.2f, "Skill2"},
        {"Skill4", "Strike", 0.05f, "Attack1"}, {"Skill4", "Strike", 0.6f, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.busyWith) + " then " + c.pressed);
        Fighter g;
        g.open();
        game::PlayerController& p = g.player();
        ASSERT_TRUE(g.click(std::string("Canvas/HUD/ActionPad/") + c.busyWith));
        g.frames(1);
        const int length = static_cast<int>(clipLength(g.anim().currentState()) * 60 + 0.5f);
        const int pressAt = length - 1 - static_cast<int>(c.before * 60 + 0.5f);
        if (pressAt > 0) g.frames(pressAt);
        ASSERT_TRUE(p.isSkill || p.isJump);
        const std::string playing = g.anim().currentState();
        const int combo = p.typeAttack;
        ASSERT_TRUE(g.click(std::string("Canvas/HUD/ActionPad/") + c.pressed));
        g.click(std::string("Canvas/HUD/ActionPad/") + c.pressed);  // twice: still one
        // While it plays nothing restarts and the combo does not move on.
        while (p.isSkill || p.isJump) {
            EXPECT_EQ(g.anim().currentState(), playing);
            EXPECT_EQ(p.typeAttack, combo);
            g.frames(1);
        }
        g.frames(2);  // the frame it may start, and the animator's turn
        EXPECT_EQ(g.anim().currentState(), c.then);
        if (std::string(c.then) != "Idle") {
            g.finishAction();
            g.frames(2);
            EXPECT_EQ(g.anim().currentState(), "Idle") << "only one press was kept";
        }
    }
    // A press kept when the fight is held is dropped.
    Fighter f;
    f.open();
    f.player().Attack_Combo_Player();
    f.frames(1);
    f.player().Attack_Combo_Player();
    f.gc().stageForTest(game::BattleState::Intro);
    f.frames(1);
    f.gc().apply(game::BattleEvent::IntroEnded);
    f.finishAction();
    f.frames(3);
    EXPECT_EQ(f.anim().currentState(), "Idle");
}

TEST_F(PlayerControlsTest, AStrikeAsSoonAsThePreviousOneEndsStillPlaysToItsEnd) {
    ASSERT_TRUE(f.click("Canvas/HUD/ActionPad/Strike"));
    // Press on the very frame that the strike's end event frees the fighter.
    for (int i = 0; i < 300 && f.player().isSkill; ++i) f.frames(1);
    ASSERT_TRUE(f.click("Canvas/HUD/ActionPad/Strike"));
    f.frames(3);
    EXPECT_EQ(f.anim().currentState(), "Attack2");
    f.finishAction();
    EXPECT_FALSE(f.player().isSkill);
}

TEST_F(PlayerControlsTest, ASkillCoolsDownForItsLengthOfRunningGameTime) {
    game::UICharacter& hud = *f.gc().UICharacter;
    ASSERT_TRUE(f.click("Canvas/HUD/ActionPad/Skill2"));
    EXPECT_TRUE(f.player().isTimeSkill2);
    EXPECT_EQ(stateAfterFrame(), "Skill1");
    EXPECT_GT(hud.skill_2_Image->fillAmount, 0.f);
    EXPECT_LT(hud.skill_2_Image->fillAmount, 0.01f);

    f.frames(239);  // 4 s at 60 frames a second
    const float half = hud.skill_2_Image->fillAmount;
    EXPECT_NEAR(half, 0.5f, 0.01f);
    // Paused: nothing moves.
    f.engine().time().timeScale = 0;
    f.seconds(20);
    EXPECT_FLOAT_EQ(hud.skill_2_Image->fillAmount, half);
    f.engine().time().timeScale = 1;

    // Still cooling down with no animation playing: ignored.
    ASSERT_FALSE(f.player().isSkill);
    f.player().ActionSkill2();
    EXPECT_FALSE(f.player().isSkill);
    f.frames(230);  // 7.83 s
    EXPECT_TRUE(f.player().isTimeSkill2);
    f.frames(12);  // 8.03 s
    EXPECT_FALSE(f.player().isTimeSkill2);
    EXPECT_FLOAT_EQ(hud.skill_2_Image->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(f.player().cooldownSkill2, 0.f);
    f.player().ActionSkill2();
    EXPECT_TRUE(f.player().isSkill);
    f.frames(1);
    EXPECT_LT(hud.skill_2_Image->fillAmount, 0.01f);
}

TEST_F(PlayerControlsTest, CooldownLengthsAndTriggersOfTheFourSkills) {
    struct Case {
        const char* button;
        const char* state;
        float length;
        bool* running;
    };
    game::PlayerController& p = f.player();
    for (Case c :
         std::vector<Case>{{"Canvas/HUD/ActionPad/Skill2", "Skill1", 8, &p.isTimeSkill2},
                           {"Canvas/HUD/ActionPad/Skill3", "Skill2", 12, &p.isTimeSkill3},
                           {"Canvas/HUD/ActionPad/Skill4", "Skill3", 18, &p.isTimeSkill4},
                           {"Canvas/HUD/ActionPad/Skill5", "Skill4", 21, &p.isTimeSkill5}}) {
        ASSERT_TRUE(f.click(c.button));
        EXPECT_EQ(stateAfterFrame(), c.state);
        // Another, ready skill during this one's animation is ignored and starts no cooldown.
        const bool last = c.running == &p.isTimeSkill5;
        ASSERT_FALSE(last ? p.isTimeSkill2 : p.isTimeSkill5);
        last ? p.ActionSkill2() : p.ActionSkill5();
        EXPECT_FALSE(last ? p.isTimeSkill2 : p.isTimeSkill5) << c.button;
        EXPECT_EQ(stateAfterFrame(), c.state);
        f.finishAction();
        f.seconds(c.length - 1.3f);
        EXPECT_TRUE(*c.running) << c.button;
        f.seconds(0.6f);
        EXPECT_FALSE(*c.running) << c.button;
    }
}

TEST_F(PlayerControlsTest, SkillsCoolDownDuringStrikesButNotWhileTheFightIsHeld) {
    f.player().ActionSkill3();
    f.finishAction();
    const float before = f.player().cooldownSkill3;
    f.player().Attack_Combo_Player();
    f.seconds(0.3f);
    EXPECT_GT(f.player().cooldownSkill3, before);
    f.finishAction();
    f.gc().stageForTest(game::BattleState::Intro);
    const float held = f.player().cooldownSkill3;
    f.seconds(2);
    EXPECT_FLOAT_EQ(f.player().cooldownSkill3, held);
    f.player().ActionSkill4();
    f.player().ActionJump();
    f.player().Attack_Combo_Player();
    EXPECT_FALSE(f.player().isSkill || f.player().isJump || f.player().isTimeSkill4);
}

TEST_F(PlayerControlsTest, AfterABossFallsTheFighterStillActs) {
    f.gc().apply(game::BattleEvent::BossFell);
    f.player().Attack_Combo_Player();
    EXPECT_TRUE(f.player().isSkill);
    f.finishAction();
    f.player().ActionJump();
    EXPECT_TRUE(f.player().isJump);
    f.finishAction();
    f.player().ActionSkill5();
    EXPECT_TRUE(f.player().isTimeSkill5);
    f.finishAction();
    const float x0 = x();
    f.player().Down_Move_Right();
    f.seconds(0.5f);
    EXPECT_GT(x(), x0 + 3.5f);
}

TEST_F(PlayerControlsTest, WalkingFromTheArrows) {
    const float x0 = x();
    f.player().Down_Move_Right();
    f.seconds(0.5f);
    EXPECT_NEAR(x(), x0 + 4.0f, 0.15f);
    EXPECT_FLOAT_EQ(facing(), 1);
    EXPECT_TRUE(f.anim().getBool("Run"));

    // Both held: stand still, keep the facing, keep running on the spot.
    f.player().Down_Move_Left();
    const float x1 = x();
    f.seconds(0.3f);
    EXPECT_FLOAT_EQ(x(), x1);
    EXPECT_FLOAT_EQ(facing(), 1);
    EXPECT_TRUE(f.anim().getBool("Run"));

    // Letting go of right walks left on the same frame.
    f.player().Up_Move_Right();
    f.frames(1);
    EXPECT_LT(x(), x1);
    EXPECT_FLOAT_EQ(facing(), -1);
    f.player().Up_Move_Left();
    f.frames(1);
    EXPECT_FALSE(f.anim().getBool("Run"));

    // A strike stops walking and turning.
    f.player().Down_Move_Right();
    f.player().Attack_Combo_Player();
    const float x2 = x();
    f.seconds(0.2f);
    EXPECT_FLOAT_EQ(x(), x2);
    EXPECT_FLOAT_EQ(facing(), -1);
    // A jump does not.
    f.finishAction();
    f.player().ActionJump();
    f.seconds(0.3f);
    EXPECT_GT(x(), x2 + 2);
}

TEST_F(PlayerControlsTest, TheLaneHoldsTheFighterAndFlattensZ) {
    f.object().transform().setPosition({17.5f, -3.6f, 2.0f});
    f.player().Down_Move_Right();
    f.seconds(1);
    EXPECT_FLOAT_EQ(x(), 18);
    EXPECT_FLOAT_EQ(f.object().transform().position().z, 0);
    EXPECT_FLOAT_EQ(f.object().transform().position().y, -3.6f);
    f.player().Up_Move_Right();
    f.object().transform().setPosition({-25.f, -3.6f, 0});
    f.frames(1);
    EXPECT_FLOAT_EQ(x(), -18);
}

TEST_F(PlayerControlsTest, TheWalkFollowsTheKeysHeldAlsoOnceAStrikeEnds) {
    const float x0 = x();
    f.keyDown("A");
    f.seconds(0.25f);
    EXPECT_LT(x(), x0 - 1.5f);
    EXPECT_FLOAT_EQ(facing(), -1);
    // D with A held: stand.
    f.keyDown("D");
    f.frames(1);
    const float x1 = x();
    f.seconds(0.2f);
    EXPECT_FLOAT_EQ(x(), x1);
    // Releasing D walks left again from that frame.
    f.keyUp("D");
    f.frames(1);
    EXPECT_LT(x(), x1);

    // A let go during a strike: the fighter stands once the strike is over (it used to walk on
    // to the lane's end with no key held).
    f.player().Attack_Combo_Player();
    f.frames(1);
    f.keyUp("A");
    f.finishAction();
    const float x2 = x();
    f.seconds(0.3f);
    EXPECT_FLOAT_EQ(x(), x2);
    // D pressed during a strike: it walks right as soon as the strike ends.
    f.player().Attack_Combo_Player();
    f.frames(1);
    f.keyDown("D");
    f.finishAction();
    const float x3 = x();
    f.seconds(0.2f);
    EXPECT_GT(x(), x3 + 1.f);
    // The arrow key beside D holds the same walk: letting go of one of them walks on.
    f.keyDown("Right");
    f.keyUp("D");
    const float x4 = x();
    f.seconds(0.2f);
    EXPECT_GT(x(), x4 + 1.f);
    f.keyUp("Right");
    f.frames(1);
    const float x5 = x();
    f.seconds(0.2f);
    EXPECT_FLOAT_EQ(x(), x5);
}

TEST_F(PlayerControlsTest, ShurikenLeaveAheadOfTheFighterOnEitherSide) {
    struct Case {
        float scale, dx, speed;
    };
    for (Case c : std::vector<Case>{{1, 1, 20}, {-1, -1, -20}}) {
        f.object().transform().localScale = {c.scale, 1, 1};
        f.object().transform().setPosition({2, -3.6f, 0});
        f.player().Add_Suriken();
        std::vector<game::Suriken_Controller*> all;
        f.engine().forEachRoot([&](engine::GameObject& r) {
            r.getComponentsInChildren<game::Suriken_Controller>(all);
        });
        ASSERT_FALSE(all.empty());
        game::Suriken_Controller& s = *all.back();
        EXPECT_FLOAT_EQ(s.speed, c.speed);
        EXPECT_FLOAT_EQ(s.transform().position().x, 2 + c.dx);
        EXPECT_FLOAT_EQ(s.transform().position().y, -3.6f);
        EXPECT_FLOAT_EQ(s.transform().localScale.x, c.scale);
        EXPECT_TRUE(s.gameObject().compareTag("Player_Skill_2"));
    }
    EXPECT_EQ(f.engine().pools().activeCount("PlayerBullet"), 2);
}

TEST_F(PlayerControlsTest, TheFirstSkillThrowsAVolleyOfThree) {
    ASSERT_TRUE(f.click("Canvas/HUD/ActionPad/Skill2"));
    f.finishAction();
    EXPECT_EQ(f.engine().pools().activeCount("PlayerBullet"), 3);
}

}  // namespace
