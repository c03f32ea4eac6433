/*
 * Plays a new save through the real screens by clicking object paths and reading the labels back:
 * hub, world map, level 1 fought by the bot, win panel, interstitial, then an upgrade and a skill
 * bought. The test keeps its own balance beside the game's and compares it with the hub's gem
 * label. The first game is destroyed at the end of its block before a second one opens the same
 * data folder, so the second run starts from what the first left there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bots/AutoplayBot.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

// A missing object or Text gives a marker holding the path, so a failed comparison names the
// lookup.
std::string textAt(testsupport::TestGame& g, const std::string& path) {
    engine::GameObject* o = g.find(path);
    engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<missing " + path + ">";
}

// A missing object or button also counts as not interactable, so only a true result proves that
// the path exists.
bool interactable(testsupport::TestGame& g, const std::string& path) {
    engine::GameObject* o = g.find(path);
    engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
    return b && b->interactable;
}

// Clicks, then lets the screen react for a frame.
void press(testsupport::TestGame& g, const std::string& path) {
    // A failed ASSERT_TRUE returns from this helper only: the frame is skipped, but the calling
    // test goes on.
    ASSERT_TRUE(g.click(path)) << path << " on " << g.scene();
    g.frames(1);
}

void bootToHub(testsupport::TestGame& g) {
    ASSERT_TRUE(g.ok()) << g.error();
    g.start();
    g.seconds(2.1f);
    ASSERT_EQ(g.scene(), "Home");
}

TEST(NewPlayerScenario, PlaysTheFirstLevelSpendsWhatItWonAndFindsItAllAgainAfterARestart) {
    testsupport::TempDir data;
    int balance = 0;
    {
        testsupport::TestGame game(LF_CONTENT_DIR, data.path());
        bootToHub(game);
        EXPECT_EQ(textAt(game, "Canvas/GemLabel/Value"), "20");
        press(game, "Canvas/MapButton");
        ASSERT_EQ(game.scene(), "Level");
        EXPECT_FALSE(interactable(game, "Canvas/World1/Level2"));
        press(game, "Canvas/World1/Level1");
        // The battle does not load at once, so the scene is polled for up to 60 frames.
        for (int i = 0; i < 60 && game.scene() != "Play"; ++i) game.frames(1);
        ASSERT_EQ(game.scene(), "Play");

        game::AutoplayBot bot(game.engine());
        // At most 60 * 180 = 10800 frames; outcome 0 means the fight is still undecided.
        for (int i = 0; i < 60 * 180 && bot.outcome() == 0; ++i) {
            game.frames(1);
            bot.afterFrame();
        }
        ASSERT_EQ(bot.outcome(), 1) << "level 1 is won";
        const int won = std::stoi(textAt(game, "Canvas/WinPanel/Frame/Gems/Value").substr(1));
        EXPECT_GT(won, 0);
        press(game, "Canvas/WinPanel/Frame/Rate");  // +100 gems, once
        press(game, "Canvas/WinPanel/Frame/Home");
        // Leaving the battle shows an interstitial; the hub comes once it is closed.
        for (int i = 0; i < 60 * 5 && !game.engine().services().pressButton("ads.close"); ++i)
            game.frames(1);
        game.frames(1);
        ASSERT_EQ(game.scene(), "Home");
        game.frames(1);  // the hub's first frame starts its gem label
        // The 20 starting gems, the level's own and the 100 for Rate: a win of 7 would give 127,
        // then 77 after the upgrade and 67 after the skill.
        balance = 20 + won + 100;
        EXPECT_EQ(textAt(game, "Canvas/GemLabel/Value"), std::to_string(balance));

        press(game, "Canvas/OpenUpgrade");
        press(game, "Canvas/UpgradePanel/Frame/Damage/Buy");
        balance -= 50;
        press(game, "Canvas/OpenSkill");
        press(game, "Canvas/SkillPanel/Frame/Skill2/Buy");
        balance -= 10;
        EXPECT_EQ(textAt(game, "Canvas/GemLabel/Value"), std::to_string(balance));
    }

    // A new run of the game on the same save.
    testsupport::TestGame again(LF_CONTENT_DIR, data.path());
    bootToHub(again);
    EXPECT_EQ(textAt(again, "Canvas/GemLabel/Value"), std::to_string(balance));
    press(again, "Canvas/OpenUpgrade");
    EXPECT_EQ(textAt(again, "Canvas/UpgradePanel/Frame/Damage/Level"), "Lv.2");
    EXPECT_EQ(textAt(again, "Canvas/UpgradePanel/Frame/Def/Level"), "Lv.1");
    press(again, "Canvas/OpenSkill");
    EXPECT_EQ(textAt(again, "Canvas/SkillPanel/Frame/Skill2/Level"), "Level 2");
    EXPECT_EQ(textAt(again, "Canvas/SkillPanel/Frame/Skill3/Level"), "Level 1");
    press(again, "Canvas/SkillPanel/Frame/Close");
    press(again, "Canvas/MapButton");
    // Winning level 1 opened level 2 and no further.
    EXPECT_TRUE(interactable(again, "Canvas/World1/Level2"));
    EXPECT_EQ(textAt(again, "Canvas/World1/Level2/Number"), "2");
    EXPECT_FALSE(interactable(again, "Canvas/World1/Level3"));
}

}  // namespace
