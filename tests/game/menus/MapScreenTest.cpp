/*
 * Boots the whole game, stores a campaign level in the preferences and loads the map scene, then
 * reads back the counts, marks and progress bar that the scene built from that number. The stored
 * level is the next one to play, so the levels below it count as cleared. It also follows the two
 * ways out, to the world map and to the hub.
 */
#include <string>

#include "engine/ui/Slider.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using menutest::Menus;

struct MapScreen : Menus {
    static std::string card(int w) { return "Canvas/Cards/World" + std::to_string(w); }
    void open() {
        game.engine().loadScene("Map");  // as the battle's lost panel does
        game.frames(1);
        ASSERT_EQ(game.scene(), "Map");
    }
    // "locked", "current" or "cleared", from the marks shown.
    std::string mark(int w) {
        const bool locked = shown(card(w) + "/Locked"), current = shown(card(w) + "/Current"),
                   cleared = shown(card(w) + "/Cleared");
        // Bools add up as integers, so this catches a card with no mark as well as one with two.
        EXPECT_EQ(locked + current + cleared, 1) << "one mark per world";
        return locked ? "locked" : current ? "current" : "cleared";
    }
};

TEST_F(MapScreen, EachWorldShowsHowFarTheCampaignHasComeThrough) {
    struct Case {
        int campaign;
        const char* counts[5];
        const char* marks[5];
        const char* total;
    };
    // Level 14 means 13 cleared: ten fill world 1 and three go to world 2, which is current. 51 is
    // one past the last level, so no world is left as current.
    const Case cases[] = {
        {1,
         {"0 / 10", "0 / 10", "0 / 10", "0 / 10", "0 / 10"},
         {"current", "locked", "locked", "locked", "locked"},
         "0 / 50"},
        {14,
         {"10 / 10", "3 / 10", "0 / 10", "0 / 10", "0 / 10"},
         {"cleared", "current", "locked", "locked", "locked"},
         "13 / 50"},
        {41,
         {"10 / 10", "10 / 10", "10 / 10", "10 / 10", "0 / 10"},
         {"cleared", "cleared", "cleared", "cleared", "current"},
         "40 / 50"},
        {51,
         {"10 / 10", "10 / 10", "10 / 10", "10 / 10", "10 / 10"},
         {"cleared", "cleared", "cleared", "cleared", "cleared"},
         "50 / 50"},
    };
    for (const Case& c : cases) {
        // Stored before the scene loads, because the cards are read from a freshly loaded scene in
        // each case.
        progress("CampaignLevel", c.campaign);
        open();
        for (int w = 1; w <= 5; ++w) {
            EXPECT_EQ(text(card(w) + "/Count"), c.counts[w - 1]) << c.campaign << " world " << w;
            EXPECT_EQ(mark(w), c.marks[w - 1]) << c.campaign << " world " << w;
        }
        EXPECT_EQ(text("Canvas/Campaign/Count"), c.total);
        // For level 14 this is 13 / 50 = 0.26.
        EXPECT_FLOAT_EQ(get<engine::Slider>("Canvas/Campaign/Bar")->normalized(),
                        (c.campaign - 1) / 50.f);
    }
}

TEST_F(MapScreen, LeadsOnToTheWorldMapAndHome) {
    open();
    ASSERT_TRUE(game.click("Canvas/WorldMap"));
    game.frames(1);
    EXPECT_EQ(game.scene(), "Level");
    open();
    key("Escape");
    EXPECT_EQ(game.scene(), "Home");
}

}  // namespace
