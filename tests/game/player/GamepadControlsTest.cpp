// The battle played from a controller: its events go through the engine's input to the HUD's
// pad bindings and on to the fighter.
#include <gtest/gtest.h>

#include <functional>

#include "FighterFixture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"
#include "game/battle/UIPlayController.h"
#include "game/bots/BotFixture.h"
#include "game/player/PlayerController.h"

namespace {

using E = engine::InputEvent;

// One fight runs through the whole table, and the order of the rows matters: the stick can only
// return to rest after being pushed, and B resumes only because Start has paused. Earlier in the
// table the same B button throws.
TEST(GamepadControls, EveryActionComesFromTheController) {
    fightertest::Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open();
    auto& p = f.player();
    auto x = [&] { return f.object().transform().position().x; };

    struct Case {
        const char* what;
        std::vector<E> events;
        std::function<bool()> done;
    };
    // The 0.1 row stands for a stick resting slightly off centre, which must count as released.
    // Pad skills 1 to 4 map to isTimeSkill2 to isTimeSkill5; these are cooldown flags, which stay
    // set well after the two frames stepped here.
    const std::vector<Case> cases = {
        {"stick left walks left", {E::gamepadAxis("LeftX", -0.9f)}, [&] { return p.isMoveLeft; }},
        {"stick back to rest stops",
         {E::gamepadAxis("LeftX", 0.1f)},
         [&] { return !p.isMoveLeft; }},
        {"d-pad right walks right",
         {E::gamepadButton("DpadRight", true)},
         [&] { return p.isMoveRight; }},
        {"d-pad let go stops",
         {E::gamepadButton("DpadRight", false)},
         [&] { return !p.isMoveRight; }},
        {"X strikes",
         {E::gamepadButton("X", true), E::gamepadButton("X", false)},
         [&] { return p.isSkill && p.typeAttack != 0; }},
        {"A jumps",
         {E::gamepadButton("A", true), E::gamepadButton("A", false)},
         [&] { return p.isJump; }},
        {"B throws (skill 1)",
         {E::gamepadButton("B", true), E::gamepadButton("B", false)},
         [&] { return p.isTimeSkill2; }},
        {"left shoulder: skill 2",
         {E::gamepadButton("LeftShoulder", true), E::gamepadButton("LeftShoulder", false)},
         [&] { return p.isTimeSkill3; }},
        {"right shoulder: skill 3",
         {E::gamepadButton("RightShoulder", true), E::gamepadButton("RightShoulder", false)},
         [&] { return p.isTimeSkill4; }},
        {"right trigger: skill 4",
         {E::gamepadAxis("RightTrigger", 1), E::gamepadAxis("RightTrigger", 0)},
         [&] { return p.isTimeSkill5; }},
        {"Start pauses",
         {E::gamepadButton("Start", true), E::gamepadButton("Start", false)},
         [&] { return f.shown("Canvas/PausePanel") && f.engine().time().timeScale == 0; }},
        {"B on the pause panel resumes",
         {E::gamepadButton("B", true), E::gamepadButton("B", false)},
         [&] { return !f.shown("Canvas/PausePanel") && f.engine().time().timeScale == 1; }},
    };
    for (const Case& c : cases) {
        // A skill pressed during another action would not start at once, so the previous row's
        // action has to end first.
        f.finishAction();
        const float x0 = x();
        // Press and release are queued together, so a tap has to register even when both arrive
        // before the same step.
        for (const E& e : c.events) f.engine().queueEvent(e);
        f.frames(2);
        EXPECT_TRUE(c.done()) << c.what;
        // Compared as std::string because comparing two char pointers would test addresses. The
        // single axis event keeps the fighter walking: at about 8 units a second, 0.3 s covers
        // roughly 2.4, well over the 1 required.
        if (std::string(c.what) == "stick left walks left") {
            f.seconds(0.3f);
            EXPECT_LT(x(), x0 - 1) << c.what;
        }
    }
}

TEST(GamepadControls, AGamepadPlaysABattleToItsWinPanel) {
    bottest::BotBattle b;
    ASSERT_TRUE(b.ok()) << b.error();
    game::AutoplayBot::Options o;
    o.viaGamepad = true;
    b.open(1, o);
    EXPECT_EQ(b.play(), 1) << b.gameSeconds() << " s";
    // Shows that the battle was played through presses and not won with the bot idle.
    EXPECT_GT(b.bot().presses(), 20);
    auto* panels = game::GameController::instance->UIPlayController.get();
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(panels->winUIObject->activeInHierarchy());

    // On from the win panel with the pad alone: the focus waits on NEXT, A takes it, and B
    // closes the interstitial that leaving the battle shows.
    auto& eng = b.engine();
    // Taps a button, then steps 30 frames so that its effects can play out before the next check.
    auto pad = [&](const char* button) {
        eng.queueEvent(engine::InputEvent::gamepadButton(button, true));
        eng.queueEvent(engine::InputEvent::gamepadButton(button, false));
        for (int i = 0; i < 30; ++i) eng.step(bottest::BotBattle::kDt);
    };
    // Asserted, not expected, because the next line dereferences the focus.
    ASSERT_NE(eng.ui().focused(), nullptr);
    EXPECT_EQ(eng.ui().focused()->gameObject().name(), "Next");
    pad("A");
    EXPECT_TRUE(eng.services().coversGame()) << "leaving the battle shows an interstitial";
    // Taps B until the cover is gone, at most 20 times, so a cover that stays fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 20 && eng.services().coversGame(); ++i) pad("B");
    EXPECT_FALSE(eng.services().coversGame());
    // NEXT leads to the Level scene, not straight into another battle.
    EXPECT_EQ(eng.activeScene()->name(), "Level");
}

}  // namespace
