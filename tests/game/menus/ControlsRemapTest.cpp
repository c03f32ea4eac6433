// The battle's keys and pad buttons chosen in the settings: a box waits for the key it binds,
// two actions never share one, a reset brings the defaults back, and the choice is what the
// battle obeys, also after a restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/input/KeyNames.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/ControlBindings.h"
#include "game/menus/LevelController.h"
#include "game/player/PlayerController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using E = engine::InputEvent;

// Boots the game on a given data directory and waits for the hub. Two of these built one after the
// other on the same directory stand for a restart.
struct Remap {
    testsupport::TestGame game;
    explicit Remap(const std::string& dataDir) : game(LF_CONTENT_DIR, dataDir) {
        // The checks here are EXPECT because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(game.ok()) << game.error();
        game.start();
        game.seconds(2.1f);
        EXPECT_EQ(game.scene(), "Home");
    }
    engine::Engine& eng() { return game.engine(); }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
    // the page closed.
    void openPage(const char* tab) {
        ASSERT_TRUE(game.click("Canvas/Settings"));
        ASSERT_TRUE(game.click(std::string("Canvas/SettingsPanel/Frame/") + tab));
    }
    // For "KeyboardPage" and "Strike" this gives
    // "Canvas/SettingsPanel/Frame/KeyboardPage/Strike/Key", the object to click. The label that
    // shows() reads is its child "Value".
    std::string box(const char* page, const char* action) {
        return std::string("Canvas/SettingsPanel/Frame/") + page + "/" + action + "/Key";
    }
    std::string shows(const std::string& box) {
        return game.find(box + "/Value")->getComponent<engine::Text>()->text;
    }
    // Down and up are queued for the same frame, so this is a tap. A test that needs a held key
    // queues the two events itself, with frames in between.
    void key(const std::string& k) {
        eng().queueEvent({E::Type::KeyDown, k, 0, {}});
        eng().queueEvent({E::Type::KeyUp, k, 0, {}});
        game.frames(1);
    }
    void pad(const std::string& b) {
        eng().queueEvent(E::gamepadButton(b, true));
        eng().queueEvent(E::gamepadButton(b, false));
        game.frames(1);
    }
};

TEST(ControlsRemap, ABoxBindsTheNextKeyAndTwoActionsSwapRatherThanShare) {
    testsupport::TempDir dir;
    Remap r(dir.path());
    auto& e = r.eng();
    r.openPage("KeyboardTab");
    const std::string strike = r.box("KeyboardPage", "Strike");
    const std::string jump = r.box("KeyboardPage", "Jump");
    EXPECT_EQ(r.shows(strike), "J");
    ASSERT_TRUE(r.game.click(strike));
    EXPECT_EQ(r.shows(strike), "...");
    r.key("F");
    EXPECT_EQ(r.shows(strike), "F");
    EXPECT_EQ(game::ControlBindings::key(e, "strike"), "F");
    // The choice is stored as the key's numeric code, not its name. The fallback of 0 stands in if
    // nothing was written.
    EXPECT_EQ(e.prefs().getInt(engine::PrefKey("Key_strike"), 0),
              engine::bindable::code(engine::bindable::keys(), "F"));

    // Jump takes F: strike gets K, jump's old key.
    ASSERT_TRUE(r.game.click(jump));
    r.key("F");
    EXPECT_EQ(r.shows(jump), "F");
    EXPECT_EQ(r.shows(strike), "K");
    // A key kept for the game is refused and the box waits on; Escape gives up.
    ASSERT_TRUE(r.game.click(jump));
    r.key("F11");
    EXPECT_TRUE(e.ui().capturing());
    r.key("Escape");
    // Escape ends the wait without becoming the binding, so jump keeps the F it had before the
    // click.
    EXPECT_FALSE(e.ui().capturing());
    EXPECT_EQ(r.shows(jump), "F");
    EXPECT_TRUE(r.game.find("Canvas/SettingsPanel")->activeSelf()) << "that Escape closed nothing";

    // The pad's boxes: a direction is no binding, the walk cannot be rebound, a wait ends.
    ASSERT_TRUE(r.game.click("Canvas/SettingsPanel/Frame/GamepadTab"));
    const std::string padStrike = r.box("GamepadPage", "Strike");
    EXPECT_EQ(r.shows(padStrike), "X");
    ASSERT_TRUE(r.game.click(padStrike));
    r.pad("DpadUp");
    EXPECT_TRUE(e.ui().capturing());
    r.pad("A");  // jump's: the two swap
    EXPECT_EQ(r.shows(padStrike), "A");
    EXPECT_EQ(r.shows(r.box("GamepadPage", "Jump")), "X");
    EXPECT_FALSE(r.game.find(r.box("GamepadPage", "WalkLeft"))
                     ->getComponent<engine::Button>()
                     ->interactable);
    ASSERT_TRUE(r.game.click(padStrike));
    // No button arrives this time. The wait has to run out by itself within the seven seconds and
    // leave A in place.
    r.game.seconds(7);
    EXPECT_FALSE(e.ui().capturing());
    EXPECT_EQ(r.shows(padStrike), "A");

    // Reset is pressed on the pad's page, yet it covers the keyboard as well: strike goes from K
    // back to J and jump from F back to K.
    ASSERT_TRUE(r.game.click("Canvas/SettingsPanel/Frame/GamepadPage/Reset"));
    r.game.frames(1);
    EXPECT_EQ(r.shows(padStrike), "X");
    EXPECT_EQ(game::ControlBindings::key(e, "strike"), "J");
    EXPECT_EQ(game::ControlBindings::key(e, "jump"), "K");
}

TEST(ControlsRemap, TheBattleObeysTheChosenKeysAfterARestart) {
    testsupport::TempDir dir;
    {
        // This first game is destroyed at the end of the block, before the second one opens the
        // same directory. The second can therefore learn the choices just from what was saved
        // there.
        Remap r(dir.path());
        ASSERT_TRUE(game::ControlBindings::setKey(r.eng(), "strike", "Space"));  // jump's too
        ASSERT_TRUE(game::ControlBindings::setPad(r.eng(), "jump", "Y"));
        ASSERT_TRUE(game::ControlBindings::setKey(r.eng(), "walkLeft", "Q"));
    }
    Remap r(dir.path());
    // The level is a static value and is set before the scene loads, so it is in place when the
    // battle starts.
    game::LevelController::this_Level = 1;
    r.eng().loadScene("Play");
    r.game.seconds(4);  // past the stage intro
    ASSERT_EQ(r.game.scene(), "Play");
    auto* fighter = r.game.find("Player")->getComponent<game::PlayerController>();
    ASSERT_NE(fighter, nullptr);

    auto* strike = r.game.find("Canvas/HUD/ActionPad/Strike")->getComponent<engine::Button>();
    auto* jump = r.game.find("Canvas/HUD/ActionPad/Jump")->getComponent<engine::Button>();
    EXPECT_EQ(strike->key, "Space");
    // Jump answered to K and, as an extra key, to Space. Giving Space to strike takes away the
    // extra one, while K stays as jump's key and label.
    EXPECT_TRUE(jump->altKeys.empty()) << "Space is strike's own now";
    EXPECT_EQ(jump->pad, "Y");
    EXPECT_EQ(r.game.find("Canvas/HUD/ActionPad/Jump/Key")->getComponent<engine::Text>()->text,
              "K");

    r.key("Space");
    // Space has to strike and must not jump as well, which shows that the battle follows the new
    // owner of the key.
    EXPECT_EQ(fighter->typeAttack, 1);
    EXPECT_FALSE(fighter->isJump);
    // The strike is given up to 120 frames to finish before walking is tested, so that the blow
    // does not get in the way of the walk.
    for (int i = 0; i < 120 && fighter->isSkill; ++i) r.game.frames(1);
    // Q is held rather than tapped, because isMoveLeft is checked once while the key is down and
    // again after its release.
    r.eng().queueEvent({E::Type::KeyDown, "Q", 0, {}});
    r.game.frames(2);
    EXPECT_TRUE(fighter->isMoveLeft);
    r.eng().queueEvent({E::Type::KeyUp, "Q", 0, {}});
    r.game.frames(1);
    EXPECT_FALSE(fighter->isMoveLeft);
    r.eng().queueEvent({E::Type::KeyDown, "A", 0, {}});  // the old key does nothing now
    r.game.frames(2);
    EXPECT_FALSE(fighter->isMoveLeft);
}

}  // namespace
