/*
 * Tests the home screen by clicking its buttons in the running game and reading back the panels,
 * the gem label and the scene. HomeTest boots the game and waits until "Home" has loaded, so its
 * tests start there. The last test instead builds a bare engine with an event bus, the player data
 * and one gem label, to show that the label works without the rest of the screen.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerData.h"
#include "game/menus/GemValueUI.h"
#include "game/menus/HomeUI.h"
#include "support/TestGame.h"

namespace {

struct HomeTest : ::testing::Test {
    testsupport::TestGame game;
    void SetUp() override {
        ASSERT_TRUE(game.ok()) << game.error();
        game.start();
        // Long enough for the timed change to the "Home" scene; a failed assertion here keeps the
        // test body from running.
        game.seconds(2.1f);
        ASSERT_EQ(game.scene(), "Home");
    }
    // Joins the names of the open panels with commas, so comparing with a single name also proves
    // that the others are closed, and an empty string means none is open.
    std::string openPanels() {
        std::string open;
        for (const char* p : {"StorePanel", "TeamPanel", "SkillPanel", "UpgradePanel"})
            if (game.find(std::string("Canvas/") + p)->activeSelf())
                open += std::string(open.empty() ? "" : ",") + p;
        return open;
    }
    std::string gemLabel() {
        return game.find("Canvas/GemLabel/Value")->getComponent<engine::Text>()->text;
    }
};

// The steps share one screen and each starts from the state the last one left, so their order
// matters.
TEST_F(HomeTest, PanelsOpenOneAtATime) {
    struct Step {
        const char* button;
        const char* open;
    };
    const Step steps[] = {
        {"Canvas/OpenUpgrade", "UpgradePanel"},
        {"Canvas/OpenSkill", "SkillPanel"},  // closes the upgrade panel first
        {"Canvas/OpenSkill", "SkillPanel"},  // opening the open one keeps it open
        {"Canvas/OpenTeam", "TeamPanel"},
        {"Canvas/OpenStore", "StorePanel"},
        {"Canvas/TeamPanel/Frame/Close", "StorePanel"},  // a hidden panel's button does nothing
        {"Canvas/StorePanel/Frame/Close", ""},
        {"Canvas/GemLabel/Store", "StorePanel"},  // the store button beside the gem label
    };
    EXPECT_EQ(openPanels(), "");
    for (const auto& s : steps) {
        game.click(s.button);
        game.frames(1);
        EXPECT_EQ(openPanels(), s.open) << "after " << s.button;
    }
    // The store panel is still open from the last step, so the empty result shows that OpenQuestUI
    // closes it.
    game.engine().find("Canvas")->getComponent<game::HomeUI>()->OpenQuestUI();
    EXPECT_EQ(openPanels(), "");
}

TEST_F(HomeTest, SetsTheViewAndTimeAndShowsTheBalance) {
    EXPECT_FLOAT_EQ(engine::Camera::main(game.engine())->aspect, 1.6666666f);
    EXPECT_FLOAT_EQ(game.engine().time().timeScale, 1.f);
    EXPECT_EQ(gemLabel(), "20");
    // 1430 on top of the starting 20 makes 1450, but the label keeps its old text until
    // "UpdateGem" is triggered; it then changes without a frame in between.
    game::PlayerData::Instance->AddGem(1430);
    EXPECT_EQ(gemLabel(), "20");  // the label follows the event, not the store
    game::EventManager::TriggerEvent("UpdateGem");
    EXPECT_EQ(gemLabel(), "1450");
}

TEST_F(HomeTest, TheMapButtonLoadsTheWorldMapAndBackReturnsHome) {
    ASSERT_TRUE(game.click("Canvas/MapButton"));
    game.frames(1);
    EXPECT_EQ(game.scene(), "Level");
    // Press and release are queued in separate frames, and the scene is checked after both have
    // been handled.
    game.engine().queueEvent({engine::InputEvent::Type::KeyDown, "Escape", 0, {}});
    game.frames(1);
    game.engine().queueEvent({engine::InputEvent::Type::KeyUp, "Escape", 0, {}});
    game.frames(2);
    EXPECT_EQ(game.scene(), "Home");
}

TEST(GemLabelTest, ItsStoreButtonWithoutAHubIsHeardByNobody) {
    auto eng = testsupport::bareEngine();
    game::registerGameTypes(eng->registry());
    engine::LogCapture log;
    eng->createObject("Bus").addComponent<game::EventManager>();
    eng->createObject("Data").addComponent<game::PlayerData>();
    auto& label = eng->createObject("Label");
    auto& text = label.addComponent<engine::Text>();
    auto& gems = label.addComponent<game::GemValueUI>();
    gems.txtValue = engine::Ref<engine::Text>(&text);
    // One step lets the label fill itself with the starting balance before the button is tried.
    eng->step(0.016f);
    EXPECT_EQ(text.text, "20");
    gems.OpenStoreUI();
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
