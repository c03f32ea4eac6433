/*
 * Checks the battle's HUD and its pause, win and lost panels by calling the UI controllers or
 * clicking objects by path, then reading back widgets, saved data, pools and the active scene.
 * Each test that needs the game builds its own Battle, opens a level and steps at least one frame
 * before touching the UI. The tests for leaving are driven by a table that pairs each exit button
 * with its destination and side effects.
 */
#include <gtest/gtest.h>

#include "engine/pool/PoolManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/Platform.h"
#include "game/battle/UICharacter.h"
#include "game/player/Suriken_Controller.h"
#include "tests/game/battle/BattleFixture.h"

using battletest::Battle;

namespace {
// Neither helper checks for null: the path must exist and carry the component, otherwise the test
// crashes instead of failing.
std::string textAt(Battle& b, const std::string& path) {
    return b.find(path)->getComponent<engine::Text>()->text;
}
engine::Slider& sliderAt(Battle& b, const std::string& path) {
    return *b.find(path)->getComponent<engine::Slider>();
}
}  // namespace

TEST(UICharacter, ShowsHealthExperienceLevelAndSkillFills) {
    Battle b;
    b.open(1);
    b.frames(2);
    auto& hud = *b.gc().UICharacter;
    hud.SetHealth(85, 120);
    EXPECT_EQ(textAt(b, "Canvas/HUD/TopBar/Status/HealthText"), "85/120");
    // The bar holds raw points, not a fraction: the maximum follows the second argument and
    // normalized() does the division.
    EXPECT_EQ(sliderAt(b, "Canvas/HUD/TopBar/Status/HealthBar").maxValue, 120.f);
    EXPECT_EQ(sliderAt(b, "Canvas/HUD/TopBar/Status/HealthBar").value, 85.f);
    hud.SetHealth(0, 120);
    EXPECT_EQ(textAt(b, "Canvas/HUD/TopBar/Status/HealthText"), "0/120");
    EXPECT_EQ(sliderAt(b, "Canvas/HUD/TopBar/Status/HealthBar").normalized(), 0.f);
    hud.SetExp(30, 200);
    // 30 of 200 experience is 0.15 of the bar.
    EXPECT_EQ(sliderAt(b, "Canvas/HUD/TopBar/Status/ExpBar").normalized(), 0.15f);
    hud.SetExpLevel(7);
    EXPECT_EQ(textAt(b, "Canvas/HUD/TopBar/Status/LevelText"), "Lv 7");
    hud.SetFillSkill2(0.25f);
    hud.SetFillSkill3(0.5f);
    hud.SetFillSkill4(0.75f);
    hud.SetFillSkill5(1.f);
    // Four different fills, so a setter wired to the wrong skill shows up. Skill numbers start at
    // 2, hence n - 2: Skill4 is compared with want[2], 0.75.
    const float want[] = {0.25f, 0.5f, 0.75f, 1.f};
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(b.find("Canvas/HUD/ActionPad/Skill" + std::to_string(n) + "/Fill")
                      ->getComponent<engine::Image>()
                      ->fillAmount,
                  want[n - 2]);
}

TEST(UIPlayController, EveryHudActionHasItsKeysAndItsPadButton) {
    Battle b;
    b.open(1);
    b.frames(1);
    // One main key, any number of alternatives and one gamepad button for each control; an empty
    // list means the control must have no alternative key.
    struct Row {
        const char* path;
        const char* key;
        std::vector<std::string> altKeys;
        const char* pad;
    };
    const Row rows[] = {{"Canvas/HUD/WalkPad/Left", "A", {"Left"}, "Left"},
                        {"Canvas/HUD/WalkPad/Right", "D", {"Right"}, "Right"},
                        {"Canvas/HUD/ActionPad/Strike", "J", {}, "X"},
                        {"Canvas/HUD/ActionPad/Jump", "K", {"Space"}, "A"},
                        {"Canvas/HUD/ActionPad/Skill2", "U", {"1"}, "B"},
                        {"Canvas/HUD/ActionPad/Skill3", "I", {"2"}, "LeftShoulder"},
                        {"Canvas/HUD/ActionPad/Skill4", "O", {"3"}, "RightShoulder"},
                        {"Canvas/HUD/ActionPad/Skill5", "L", {"4"}, "RightTrigger"},
                        {"Canvas/HUD/TopBar/Pause", "P", {"Escape"}, "Start"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        auto* obj = b.find(r.path);
        // Stops the test before the lookups below would dereference null; the trace above tells
        // which row it was.
        ASSERT_NE(obj, nullptr);
        auto* button = obj->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->key, r.key);
        EXPECT_EQ(button->altKeys, r.altKeys);
        EXPECT_EQ(button->pad, r.pad);
    }
}

TEST(UIPlayController, RateRewardPaysOncePerWinPanelAndOpensTheStorePage) {
    Battle b;
    b.open(1);
    b.skipIntro();
    // Shows the panel directly, without winning the battle, so no gems from a fight enter the
    // balance read below.
    b.gc().UIPlayController->ShowWinUI();
    ASSERT_TRUE(b.shown("Canvas/WinPanel/Frame/Rate")) << "RateGame absent: the button shows";
    const int balance = b.data().GetTotalGem();
    ASSERT_TRUE(b.click("Canvas/WinPanel/Frame/Rate"));
    EXPECT_EQ(b.data().GetTotalGem(), balance + 100);
    // This stored flag outlives the panel: the next ShowWinUI reads it and hides the button.
    EXPECT_EQ(b.engine().prefs().getInt("RateGame", 0), 1);
    const std::string url = b.engine().platform().lastOpenedURL();
    EXPECT_EQ(url, "https://play.google.com/store/apps/details?id=" +
                       engine::Platform::urlEncode(b.engine().platform().applicationId()));
    EXPECT_TRUE(b.log().contains("open url " + url));
    // The click still succeeds here, so it is the payout that has to be guarded, not just the
    // button's visibility.
    ASSERT_TRUE(b.click("Canvas/WinPanel/Frame/Rate"))
        << "the button stays until the next win panel";
    EXPECT_EQ(b.data().GetTotalGem(), balance + 100)
        << "a second press on the same panel pays nothing";

    // Opening the panel again re-evaluates the button, now with RateGame at 1.
    b.gc().UIPlayController->ShowWinUI();
    EXPECT_FALSE(b.shown("Canvas/WinPanel/Frame/Rate"));
}

TEST(UIPlayController, StoreURLIsEncoded) {
    // A raw "&" would end the id parameter early, so it becomes %26 and the space %20, while the
    // dots stay as they are.
    EXPECT_EQ(game::UIPlayController::StoreURL("com.lane fighter&x"),
              "https://play.google.com/store/apps/details?id=com.lane%20fighter%26x");
}

TEST(UIPlayController, LeavingTheBattle) {
    struct Row {
        const char* panel;
        const char* button;
        const char* scene;
        // True where the exit sends GameLost before leaving, which empties the field.
        bool broadcastsLost;
        // True where the exit calls Reset, which clears isWin; Replay from the pause panel does
        // this without the broadcast, so the two columns are independent.
        bool resets;
    };
    const Row rows[] = {
        {"Pause", "Canvas/PausePanel/Frame/Home", "Home", true, true},
        {"Pause", "Canvas/PausePanel/Frame/Replay", "Play", false, true},
        {"Pause", "Canvas/PausePanel/Frame/WorldMap", "Level", false, false},
        {"Win", "Canvas/WinPanel/Frame/Next", "Level", false, false},
        {"Win", "Canvas/WinPanel/Frame/Home", "Home", true, true},
        {"Lost", "Canvas/LostPanel/Frame/Map", "Map", false, false},
        {"Lost", "Canvas/LostPanel/Frame/Replay", "Play", false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        // A new game for each row, so kills, pools and flags left by one exit cannot reach the
        // next.
        Battle b;
        b.open(2);
        b.skipIntro();
        b.random().pushInt(1);
        // One gem and one shuriken act as markers for the field being cleared. The shuriken's
        // speed is set to 0 so that it does not fly off before the count.
        b.gc().SpawnGem({0, -4.6f, 0});
        engine::GameObject* shuriken =
            b.engine().pools().spawn("PlayerBullet", "Shuriken", {0, 3, 0});
        ASSERT_NE(shuriken, nullptr);
        shuriken->getComponent<game::Suriken_Controller>()->speed = 0;
        auto& ui = *b.gc().UIPlayController;
        if (std::string(r.panel) == "Pause") {
            ASSERT_TRUE(b.click("Canvas/HUD/TopBar/Pause"));
        }
        if (std::string(r.panel) == "Win") {
            // The battle is put into the won state first, because leaving is not a valid event
            // while the fight is still running.
            b.gc().stageForTest(game::BattleState::Won);
            ui.ShowWinUI();
        }
        if (std::string(r.panel) == "Lost") b.loseAtOnce();
        // These values are taken before the click, since the click itself may add kills and clear
        // the flag.
        const int kills = b.data().GetEnemyKilled();
        const int inPlay = static_cast<int>(b.enemies().size());
        const bool stopped = b.gc().isWin;
        ASSERT_TRUE(b.click(r.button));
        // "GameLost" clears the field before leaving: enemies report, gems go back.
        EXPECT_EQ(b.engine().pools().activeCount("Gem"), r.broadcastsLost ? 0 : 1);
        EXPECT_EQ(b.engine().pools().activeCount("PlayerBullet"), r.broadcastsLost ? 0 : 1);
        // Each enemy cleared by the broadcast counts as a kill: with 3 in play and none killed,
        // Home must give 3 and Replay 0.
        EXPECT_EQ(b.data().GetEnemyKilled(), kills + (r.broadcastsLost ? inPlay : 0));
        // After a win or loss the flag is set, so Next and Map must leave it true while Home and
        // Replay clear it. From pause it is already false, and both sides are false whatever the
        // row says.
        EXPECT_EQ(b.gc().isWin, stopped && !r.resets) << "Reset clears the stop flag";
        EXPECT_TRUE(b.log().contains("interstitial requested"));
        // One step lets the scene change take effect before the name is read.
        b.frames(1);
        EXPECT_EQ(b.scene(), r.scene);
        // A replayed battle gets one more frame before its state is read. The stop flag is true
        // again because the intro holds the fight, and the time scale must be back at 1 after the
        // panel stopped the clock.
        if (std::string(r.scene) == "Play") {
            b.frames(1);
            EXPECT_EQ(b.gc().currentLevel, 2) << "the same level again";
            EXPECT_TRUE(b.gc().isWin) << "from its intro";
            EXPECT_EQ(b.engine().time().timeScale, 1.f);
        }
    }
}

TEST(UIPlayController, MapSceneLeadsHome) {
    Battle b;
    b.open(1);
    // Loads the map directly instead of through a panel, so only its Back button is under test.
    b.engine().loadScene("Map");
    b.frames(1);
    ASSERT_EQ(b.scene(), "Map");
    ASSERT_TRUE(b.click("Canvas/Back"));
    b.frames(1);
    EXPECT_EQ(b.scene(), "Home");
}
