/*
 * Tests the skill shop opened from the hub: balance and skill levels are written to the
 * preferences, the panel is opened, and its rows are read back or bought from. The expected prices
 * are ten gems times the current level, with a star for each ten levels and a cap at 50. Stored
 * values are written while the panel is closed, since opening it is what brings the rows up to
 * date. The last test covers the rows' event listeners, which exist only while the panel is open.
 */
#include <string>

#include "game/core/EventManager.h"
#include "game/core/PlayerData.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using menutest::Menus;

struct SkillPanel : Menus {
    static std::string row(int id) { return "Canvas/SkillPanel/Frame/Skill" + std::to_string(id); }
    static std::string key(int id) { return "SkillLevel_" + std::to_string(id); }
    void open() {
        ASSERT_TRUE(game.click("Canvas/OpenSkill"));
        game.frames(1);
        ASSERT_TRUE(shown("Canvas/SkillPanel"));
    }
    void close() { ASSERT_TRUE(game.click("Canvas/SkillPanel/Frame/Close")); }
    // Counts the filled stars and also checks their order: a filled star at position i must have i
    // - 1 filled before it. With 1 and 3 filled, the third finds only one earned where two are
    // expected, and the test fails.
    int stars(int id) {
        int earned = 0;
        for (int i = 1; i <= 5; ++i) {
            std::string s = sprite(row(id) + "/Stars/Star" + std::to_string(i));
            if (s == "ui/icon_star") {
                EXPECT_EQ(earned, i - 1) << "earned stars come first";
                ++earned;
            } else {
                EXPECT_EQ(s, "ui/icon_star_empty");
            }
        }
        return earned;
    }
    bool canBuy(int id) { return interactable(row(id) + "/Buy"); }
};

TEST_F(SkillPanel, EachRowShowsItsLevelStarsBonusAndPrice) {
    struct Case {
        int level, stars;
        const char* price;
    };
    progress("TotalGem", 100000);
    // The levels sit on either side of each change: 9 has no star and 10 has one, 29 still has
    // two, and 49 is the last that can be bought. 57 lies beyond the cap and must still show five
    // stars and "Max".
    for (Case c : {Case{1, 0, "10"}, Case{9, 0, "90"}, Case{10, 1, "100"}, Case{29, 2, "290"},
                   Case{49, 4, "490"}, Case{50, 5, "Max"}, Case{57, 5, "Max"}}) {
        progress("SkillLevel_3", c.level);
        open();
        EXPECT_EQ(text(row(3) + "/Level"), "Level " + std::to_string(c.level));
        EXPECT_EQ(text(row(3) + "/Bonus"), "+" + std::to_string(c.level) + "% Damage");
        EXPECT_EQ(text(row(3) + "/Buy/Price"), c.price) << c.level;
        EXPECT_EQ(stars(3), c.stars) << c.level;
        // With 100000 gems the price is never the obstacle, so only the cap can disable the
        // button.
        EXPECT_EQ(canBuy(3), c.level < 50) << c.level;
        close();
    }
}

TEST_F(SkillPanel, EveryRowNamesAndPicturesItsSkillAsTheBattleButtons) {
    const char* icons[] = {"battle/btn_strike", "battle/skill_2", "battle/skill_3",
                           "battle/skill_4", "battle/skill_5"};
    open();
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ(sprite(row(id) + "/Icon"), icons[id - 1]);
        EXPECT_FALSE(text(row(id) + "/Name").empty());
    }
}

TEST_F(SkillPanel, BuyingAtExactlyThePriceLeavesNothingAndEveryRowFollows) {
    progress("TotalGem", 90);
    progress("SkillLevel_2", 9);
    progress("SkillLevel_4", 3);  // 30: affordable until the purchase
    open();
    EXPECT_TRUE(canBuy(2));
    EXPECT_TRUE(canBuy(4));
    tap(row(2) + "/Buy");
    // Level 9 costs 9 x 10 = 90, the whole balance.
    EXPECT_EQ(pref("TotalGem", -1), 0);
    EXPECT_EQ(pref("SkillLevel_2", -1), 10);
    EXPECT_EQ(text(row(2) + "/Level"), "Level 10");
    EXPECT_EQ(stars(2), 1);
    EXPECT_EQ(text(row(2) + "/Buy/Price"), "100");
    // The other rows must notice the spent gems too: even the cheapest price, 10, is now out of
    // reach.
    for (int id = 1; id <= 5; ++id) EXPECT_FALSE(canBuy(id)) << id;
    EXPECT_EQ(text("Canvas/GemLabel/Value"), "0");
}

TEST_F(SkillPanel, TheFiftiethLevelIsTheLast) {
    progress("TotalGem", 1000);
    progress("SkillLevel_5", 49);
    open();
    ASSERT_TRUE(game.click(row(5) + "/Buy"));
    // Level 49 costs 490, which leaves 510, so the button checked below is disabled by the cap and
    // not by a lack of gems.
    EXPECT_EQ(pref("TotalGem", -1), 1000 - 490);
    EXPECT_EQ(text(row(5) + "/Level"), "Level 50");
    EXPECT_EQ(text(row(5) + "/Bonus"), "+50% Damage");
    EXPECT_EQ(text(row(5) + "/Buy/Price"), "Max");
    EXPECT_EQ(stars(5), 5);
    EXPECT_FALSE(canBuy(5));
}

TEST_F(SkillPanel, AClosedPanelsRowsAreNotCalledUntilItOpensAgain) {
    progress("TotalGem", 5);
    open();
    // Five gems are below the lowest price of 10, so every row starts out disabled.
    for (int id = 1; id <= 5; ++id) ASSERT_FALSE(canBuy(id)) << id;
    auto* bus = game::EventManager::instance();
    // Taken with the panel open, so it includes the five rows along with any other listeners.
    const size_t withRows = bus->listenerCount("UpdateGem");
    close();
    EXPECT_EQ(bus->listenerCount("UpdateGem"), withRows - 5);
    // Gems arrive from elsewhere (a reward, a purchase) while the panel is closed.
    game::PlayerData::Instance->AddGem(1000);
    // The hub's label still listens and moves to 5 + 1000, while the closed rows keep their old
    // state.
    game::EventManager::TriggerEvent("UpdateGem");
    for (int id = 1; id <= 5; ++id) EXPECT_FALSE(canBuy(id)) << "a closed row stays as it was";
    EXPECT_EQ(text("Canvas/GemLabel/Value"), "1005");
    open();
    for (int id = 1; id <= 5; ++id) EXPECT_TRUE(canBuy(id)) << id;
    // Back to the same count: reopening adds each row once and leaves no duplicates.
    EXPECT_EQ(bus->listenerCount("UpdateGem"), withRows);
}

}  // namespace
