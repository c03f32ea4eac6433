#include <algorithm>
#include <string>

#include "engine/ui/Slider.h"
#include "game/GameTypes.h"
#include "game/menus/LevelController.h"
#include "game/menus/UIMapManager.h"
#include "support/TempDir.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using menutest::Menus;

std::string page(int world) {
    return "Canvas/World" + std::to_string(world);
}
std::string button(int level) {
    return page((level - 1) / 10 + 1) + "/Level" + std::to_string(level);
}

struct WorldMap : Menus {
    int shownWorld() {
        int found = 0;
        for (int w = 1; w <= 5; ++w)
            if (shown(page(w))) {
                EXPECT_EQ(found, 0) << "two pages shown";
                found = w;
            }
        return found;
    }
    game::UIMapManager* map() { return get<game::UIMapManager>("Canvas"); }
};

TEST_F(WorldMap, OpensOnTheWorldOfTheFurthestUnlockedLevel) {
    struct Case {
        int campaign, world;
    };
    for (Case c : {Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{41, 5}, Case{50, 5}, Case{51, 5}}) {
        progress("CampaignLevel", c.campaign);
        openWorldMap();
        EXPECT_EQ(shownWorld(), c.world) << "campaign level " << c.campaign;
        EXPECT_EQ(map()->worldID, c.world);
        EXPECT_EQ(shown("Canvas/BackWorld"), c.world > 1) << c.campaign;
        EXPECT_EQ(shown("Canvas/NextWorld"), c.world < 5) << c.campaign;
        key("Escape");
        ASSERT_EQ(game.scene(), "Home");
    }
}

TEST_F(WorldMap, EachButtonIsLockedOrUnlockedByTheCampaignLevel) {
    progress("CampaignLevel", 11);
    openWorldMap();
    // Level 11 is the furthest: unlocked and numbered; level 12 is locked, unnumbered and inert.
    EXPECT_TRUE(interactable(button(11)));
    EXPECT_EQ(text(button(11) + "/Number"), "11");
    EXPECT_TRUE(textShown(button(11) + "/Number"));
    EXPECT_EQ(sprite(button(11)), "map/level_open");
    EXPECT_FALSE(interactable(button(12)));
    EXPECT_FALSE(textShown(button(12) + "/Number"));
    EXPECT_EQ(sprite(button(12)), "map/level_locked");
    EXPECT_EQ(sprite(button(15)), "map/level_boss_locked");
    // The pages before are open throughout, with their own pictures for the boss levels.
    ASSERT_TRUE(game.click("Canvas/BackWorld"));
    for (int level = 1; level <= 10; ++level) {
        EXPECT_TRUE(interactable(button(level))) << level;
        EXPECT_EQ(text(button(level) + "/Number"), std::to_string(level));
    }
    EXPECT_EQ(sprite(button(10)), "map/level_boss");

    // A locked button does not react to a tap: nothing is chosen and nothing loads.
    game::LevelController::this_Level = 0;
    ASSERT_TRUE(game.click("Canvas/NextWorld"));
    tap(button(13));
    game.seconds(1);
    EXPECT_EQ(game::LevelController::this_Level, 0);
    EXPECT_FALSE(shown("Canvas/Loading"));
    EXPECT_EQ(game.scene(), "Level");
}

TEST_F(WorldMap, PagingStopsAtBothEnds) {
    progress("CampaignLevel", 31);  // world 4
    openWorldMap();
    ASSERT_TRUE(game.click("Canvas/NextWorld"));
    EXPECT_EQ(shownWorld(), 5);
    EXPECT_FALSE(shown("Canvas/NextWorld"));
    EXPECT_TRUE(shown("Canvas/BackWorld"));
    EXPECT_FALSE(game.click("Canvas/NextWorld"));  // hidden: the last world is the last
    // All the way back: the previous button goes at world 1 and the next one is there again.
    for (int w = 4; w >= 1; --w) {
        ASSERT_TRUE(game.click("Canvas/BackWorld"));
        EXPECT_EQ(shownWorld(), w);
        EXPECT_TRUE(shown("Canvas/NextWorld"));
    }
    EXPECT_FALSE(shown("Canvas/BackWorld"));
    EXPECT_EQ(map()->worldID, 1);
}

TEST_F(WorldMap, AChosenLevelIsSetAtOnceAndTheBattleLoadsHalfASecondLater) {
    progress("CampaignLevel", 3);
    openWorldMap();
    game::LevelController::this_Level = 0;
    tap(button(3));
    EXPECT_EQ(game::LevelController::this_Level, 3);
    EXPECT_TRUE(shown("Canvas/Loading"));
    EXPECT_TRUE(game.log().contains("OnPlay"));
    EXPECT_EQ(text("Canvas/Loading/Frame/Title"), "LEVEL 3");
    // Another tap lands on the overlay, not on a level button.
    tap(button(2));
    EXPECT_EQ(game::LevelController::this_Level, 3);

    // Counted from the click (the second tap took two frames): the load begins 0.5 s after it.
    int frames = 2;
    while (!map()->sceneLoad() && frames < 60) {
        EXPECT_EQ(get<engine::Slider>("Canvas/Loading/Frame/Bar")->value, 0.f);
        game.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.f, 0.5f, 1.5f / 60) << frames << " frames";
    // The bar shows what the load reported by the frame before, up to its wait for activation.
    float highest = 0;
    for (int i = 0; i < 10 && game.scene() == "Level"; ++i) {
        const float reported = map()->sceneLoad()->progress();
        highest = std::max(highest, reported);
        game.frames(1);
        if (game.scene() == "Level") {
            EXPECT_FLOAT_EQ(get<engine::Slider>("Canvas/Loading/Frame/Bar")->value, reported);
        }
    }
    EXPECT_EQ(game.scene(), "Play");
    EXPECT_FLOAT_EQ(highest, 0.9f);
}

TEST_F(WorldMap, BackLeavesForTheHubEvenWhileTheBattleLoads) {
    struct Case {
        const char* when;
        bool loadBegun;  // pressed while the overlay waits, or once the battle loads behind it
        bool byKey;
    };
    for (Case c :
         {Case{"waiting, Escape", false, true}, Case{"loading, Escape", true, true},
          Case{"waiting, back button", false, false}, Case{"loading, back button", true, false}}) {
        openWorldMap();
        tap(button(1));
        ASSERT_TRUE(shown("Canvas/Loading"));
        game.frames(3);
        if (c.loadBegun)
            for (int i = 0; i < 60 && !map()->sceneLoad(); ++i) game.frames(1);
        ASSERT_EQ(game.scene(), "Level") << c.when;
        ASSERT_EQ(map()->sceneLoad() != nullptr, c.loadBegun) << c.when;
        if (c.byKey) {
            key("Escape");  // presses the back button, which goes on its release
        } else {
            tap("Canvas/Back");  // the on-screen back button stays above the overlay
        }
        EXPECT_EQ(game.scene(), "Home") << c.when;
        game.seconds(1.5f);  // an abandoned load never takes over
        EXPECT_EQ(game.scene(), "Home") << c.when;
    }
}

TEST(WorldMapContent, APageForEveryWorldIsRequired) {
    auto eng = testsupport::bareEngine();
    game::registerGameTypes(eng->registry());
    testsupport::TempDir dir;
    // The map leads home and into the battle: those scenes exist, empty.
    testsupport::writeSettings(dir, R"(["Level", "Home", "Play"])");
    dir.write("scenes/Home.json", R"({"objects": []})");
    dir.write("scenes/Play.json", R"({"objects": []})");
    dir.write("scenes/Level.json",
              R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "UIMapManager", "selected_Island_Level": ["Canvas/W1", "Canvas/W2"]}],
        "children": [{"name": "W1"}, {"name": "W2"}]}]})");
    auto errors = eng->loadContent(dir.path());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text().find("selected_Island_Level"), std::string::npos)
        << errors[0].text();
    EXPECT_NE(errors[0].text().find("five worlds"), std::string::npos) << errors[0].text();
}

}  // namespace
