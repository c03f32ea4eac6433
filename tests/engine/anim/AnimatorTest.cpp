/*
 * Plays a small hand-written controller through an Animator and checks the state, the children's
 * pose and the event counts after a known number of fixed steps. The fixture writes the controller
 * and a one-fighter scene to a temporary folder, loads both into a bare engine and starts it, so
 * tests begin in the entry state Idle. The usual path is to set a parameter, step with run() and
 * read the result. Control also flows back: clip events call ops on Actor, and one of those sets
 * the trigger that ends the attack.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/content/Registry.h"
#include "engine/ui/Image.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

// Receives the attack clip's events; its counters let a test tell whether an event came once, late
// or not at all.
class Actor final : public engine::Component {
public:
    int blows = 0, ends = 0;
    void Blow() { ++blows; }
    void EndSkill() {
        ++ends;
        // Runs inside an animation event, so a parameter changes while the engine is still
        // stepping. The controller's only transition from Attack to Idle waits for this trigger;
        // the end of the clip alone does not leave the state.
        gameObject().getComponent<engine::Animator>()->setTrigger("Idle");
    }
};

// Keys are pairs of seconds and value, and track paths start at the object carrying the animator.
// Event names must match the ops registered in SetUp. A condition written as "trigger" clears its
// parameter when taken, even one declared as a bool, such as E_Idle. All times are multiples of
// the 0.05 s step, so tests can count steps and look between keys.
constexpr const char* kController = R"({
  "parameters": {"Run": "bool", "Attack": "trigger", "Idle": "trigger", "E_Idle": "bool", "Spin": "bool",
                 "Flash": "trigger"},
  "entry": "Idle",
  "clips": {
    "idle": {"length": 1, "loop": true},
    "run": {"length": 0.5, "loop": true, "tracks": {"Arm": {"rotation": [[0, 0], [0.5, 90]]}}},
    "attack": {"length": 0.4, "tracks": {"Arm/Hitbox": {"active": [[0, false], [0.1, true], [0.3, false]]},
                                         "Arm": {"x": [[0, 0], [0.4, 2]]}},
               "events": [[0.1, "Blow"], [0.4, "EndSkill"]]},
    "wave": {"length": 0.2},
    "spin": {"length": 0.3, "loop": true, "tracks": {"Arm": {"rotation": [[0, 0], [0.3, -360]]}}},
    "flash": {"length": 1, "tracks": {"Arm": {"color": [[0, "#ff000080"], [1, "#ff000080"]]}}}
  },
  "states": {"Idle": "idle", "Run": "run", "Attack": "attack", "Wave": "wave", "Spin": "spin",
             "Flash": "flash"},
  "transitions": [
    {"from": "Idle", "to": "Run", "when": {"Run": true}},
    {"from": "Run", "to": "Idle", "when": {"Run": false}},
    {"from": "Any", "to": "Attack", "when": {"Attack": "trigger"}},
    {"from": "Attack", "to": "Idle", "when": {"Idle": "trigger"}},
    {"from": "Idle", "to": "Wave", "when": {"E_Idle": "trigger"}},
    {"from": "Wave", "to": "Idle", "atEnd": true},
    {"from": "Idle", "to": "Spin", "when": {"Spin": true}},
    {"from": "Any", "to": "Flash", "when": {"Flash": "trigger"}}
  ]})";

struct AnimatorTest : ::testing::Test {
    // Declared before the engine, so it is destroyed after it.
    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();
    // Both point at things the engine owns, and stay null until the scene has started.
    engine::GameObject* actor = nullptr;
    engine::Animator* anim = nullptr;

    void SetUp() override {
        // Registered before the content loads, because the scene names the Actor type and the
        // controller's events name its ops.
        eng->registry()
            .add<Actor>("Actor")
            .op("Blow", &Actor::Blow)
            .op("EndSkill", &Actor::EndSkill);
        testsupport::writeSettings(dir, R"(["S"])");
        dir.write("animations/Fighter.json", kController);
        dir.write("scenes/S.json", R"({"objects": [{"name": "Fighter", "components": [
            {"type": "Actor"}, {"type": "Animator", "controller": "Fighter"}],
            "children": [{"name": "Arm", "components": [{"type": "Image", "color": "#336699"}],
                          "children": [{"name": "Hitbox", "active": false}]}]}]})");
        auto errors = eng->loadContent(dir.path());
        // A fatal failure here makes googletest skip the test body, so no test runs with the two
        // pointers still null.
        ASSERT_TRUE(errors.empty()) << errors.front().text();
        eng->start();
        actor = eng->find("Fighter");
        anim = actor->getComponent<engine::Animator>();
    }
    // Advances in steps of 0.05 s. Adding 0.5 before the cast rounds to the nearest count, so a
    // quotient just under a whole number does not lose a step: 0.25 s gives 5 steps.
    void run(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) eng->step(0.05f);
    }
};

TEST_F(AnimatorTest, FlagsDriveTransitionsAndKeysMoveChildren) {
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->setBool("Run", true);
    run(0.25f);
    EXPECT_EQ(anim->currentState(), "Run");
    // The run clip turns 90 degrees in 0.5 s, or 180 a second, so 0.25 s in the state gives 45,
    // inside the allowed 34 to 46.
    EXPECT_NEAR(eng->find("Fighter/Arm")->transform().localRotation, 40.f, 6.f);
    anim->setBool("Run", false);
    run(0.1f);
    EXPECT_EQ(anim->currentState(), "Idle");
    // Idle does not key the arm: it goes back to rest.
    EXPECT_FLOAT_EQ(eng->find("Fighter/Arm")->transform().localRotation, 0.f);
}

TEST_F(AnimatorTest, TriggerPlaysTheStrikeWithItsHitboxAndEvents) {
    auto* hitbox = eng->find("Fighter/Arm/Hitbox");
    auto* a = actor->getComponent<Actor>();
    anim->setTrigger("Attack");
    run(0.05f);
    EXPECT_EQ(anim->currentState(), "Attack");
    EXPECT_FALSE(anim->getBool("Attack"));  // consumed by the transition
    // State time goes from 0.05 to 0.15 s, past the keys at 0.1 s that switch the hitbox on and
    // call Blow. The next stretch ends at 0.35 s, after the hitbox goes off at 0.3 s.
    run(0.1f);
    EXPECT_TRUE(hitbox->activeSelf());
    EXPECT_EQ(a->blows, 1);
    run(0.2f);
    EXPECT_FALSE(hitbox->activeSelf());
    // This crosses 0.4 s, where EndSkill fires. The clip does not loop, so Blow must not count
    // again.
    run(0.2f);
    EXPECT_EQ(a->ends, 1);
    EXPECT_EQ(a->blows, 1);
    run(0.1f);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FLOAT_EQ(eng->find("Fighter/Arm")->transform().localPosition.x, 0.f);
}

TEST_F(AnimatorTest, OneParameterServesAsFlagAndAsTrigger) {
    anim->setBool("E_Idle", true);
    run(0.05f);
    EXPECT_EQ(anim->currentState(), "Wave");
    EXPECT_FALSE(anim->getBool("E_Idle"));
    // Wave lasts 0.2 s and leaves at its end. Had E_Idle stayed set, Idle would have gone straight
    // back to Wave.
    run(0.3f);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->setTrigger("E_Idle");
    run(0.05f);
    EXPECT_EQ(anim->currentState(), "Wave");
}

TEST_F(AnimatorTest, ReenablingRestartsAtTheEntryStateWithClearedParameters) {
    anim->setBool("Run", true);
    run(0.1f);
    // No step runs between these calls and the checks, so the reset has to come from the toggling
    // itself and not from a later update.
    actor->setActive(false);
    actor->setActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FALSE(anim->getBool("Run"));
}

// A hold stands the animation still, pose, events and transitions, for its time; then it goes on
// from where it stood, later by the hold and by nothing more.
TEST_F(AnimatorTest, AHoldStandsTheAnimationStillForItsTimeAndNoLonger) {
    auto* a = actor->getComponent<Actor>();
    anim->setTrigger("Attack");
    run(0.05f);
    ASSERT_EQ(anim->currentState(), "Attack");
    const float armX = eng->find("Fighter/Arm")->transform().localPosition.x;
    anim->hold(0.12f);
    anim->hold(0.05f);  // a shorter one does not cut it short
    EXPECT_TRUE(anim->held());
    anim->setBool("Run", true);
    run(0.1f);
    EXPECT_TRUE(anim->held());
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.05f);
    EXPECT_FLOAT_EQ(eng->find("Fighter/Arm")->transform().localPosition.x, armX);
    EXPECT_EQ(a->blows, 0) << "the blow's event waits too";
    run(0.05f);  // 0.02 s of hold left in this step, 0.03 s of animation
    EXPECT_FALSE(anim->held());
    EXPECT_NEAR(anim->stateTime(), 0.08f, 1e-5f);
    // State time goes from 0.08 to 0.13 s and so crosses the Blow event at 0.1 s.
    run(0.05f);
    EXPECT_EQ(a->blows, 1);
    EXPECT_EQ(anim->currentState(), "Attack");
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAnimation) {
    anim->setTrigger("Attack");
    run(0.05f);
    eng->time().timeScale = 0;
    // Forty steps, far more than the attack needs to reach Blow at 0.1 s if time were moving.
    run(2.f);
    EXPECT_EQ(actor->getComponent<Actor>()->blows, 0);
}

}  // namespace

namespace {

// A whole turn or more in one clip marks what it turns as spinning (a renderer may then draw it
// from copies turned ahead); a swing does not.
TEST_F(AnimatorTest, AClipThatTurnsAWholeCircleMarksItsTargetSpinning) {
    auto& arm = eng->find("Fighter/Arm")->transform();
    anim->setBool("Run", true);
    run(0.3f);
    EXPECT_FALSE(arm.spinning);
    // Spin can only be entered from Idle, so the fighter has to leave Run first.
    anim->setBool("Run", false);
    run(0.1f);
    anim->setBool("Spin", true);
    run(0.1f);
    EXPECT_EQ(anim->currentState(), "Spin");
    EXPECT_TRUE(arm.spinning);
}

// Less motion asked for: a colour key tints only part of the way from the resting colour, and
// its alpha stays as keyed, so a fade still ends where it should.
TEST_F(AnimatorTest, ColourKeysTintByTheSystemsStrength) {
    auto* arm = eng->find("Fighter/Arm")->getComponent<engine::Image>();
    // Copied before any colour key plays, so it stays the resting colour while the image is
    // tinted.
    const engine::Color rest = arm->color;
    for (float strength : {1.f, 0.4f}) {
        SCOPED_TRACE(strength);
        eng->animation().setColorKeyStrength(strength);
        anim->setTrigger("Flash");
        run(0.1f);
        // The resting colour #336699 has red 0.2 and blue 0.6, and the key is pure red. At
        // strength 0.4 red becomes 0.2 + 0.8 * 0.4 = 0.52 and blue 0.6 * 0.6 = 0.36, while alpha
        // stays at the key's 128/255. Both keys are equal, so the time within the clip does not
        // matter.
        EXPECT_NEAR(arm->color.r, rest.r + (1 - rest.r) * strength, 1e-4);
        EXPECT_NEAR(arm->color.b, rest.b * (1 - strength), 1e-4);
        EXPECT_NEAR(arm->color.a, 128 / 255.f, 1e-4);
        // No transition leads from Flash to Idle, so the state is set directly; the resting colour
        // must be back without another step.
        anim->play("Idle");
        EXPECT_EQ(arm->color, rest);
    }
}

}  // namespace
