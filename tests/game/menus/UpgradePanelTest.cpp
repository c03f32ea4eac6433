/*
 * Tests the upgrade shop on the hub, whose four rows each raise one base stat for gems. A test
 * writes the balance and levels to the preferences, opens the panel and compares each row's texts
 * and button with the expected values, then buys and checks what was charged and saved. Values
 * written straight to the preferences are read by a panel opened afterwards, so the tests close
 * and reopen it between changes. Purchases, by contrast, must show at once in every row and in the
 * hub's label.
 */
#include <string>
#include <vector>

#include "game/menus/UpgradeUI.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using menutest::Menus;

// Ties a row's place in the panel to the preference that stores its level, so one helper can serve
// all four rows.
struct Row {
    const char* path;  // under the panel's frame
    engine::PrefKey levelKey;
};
const Row kDamage{"Damage", "BaseDamageLevel"};
const Row kDef{"Def", "BaseDefLevel"};
const Row kHealth{"Health", "BaseHealthLevel"};
const Row kCrit{"Crit", "BaseCritDamageLevel"};

struct UpgradePanel : Menus {
    static std::string at(const Row& r, const char* part) {
        return std::string("Canvas/UpgradePanel/Frame/") + r.path + "/" + part;
    }
    void open() {
        ASSERT_TRUE(game.click("Canvas/OpenUpgrade"));
        game.frames(1);
        ASSERT_TRUE(shown("Canvas/UpgradePanel"));
    }
    // In the order level, value, percentage, price; the expected lists must keep to it.
    std::vector<std::string> texts(const Row& r) {
        return {text(at(r, "Level")), text(at(r, "Value")), text(at(r, "Percent")),
                text(at(r, "Buy/Price"))};
    }
    bool canBuy(const Row& r) { return interactable(at(r, "Buy")); }
    std::string homeLabel() { return text("Canvas/GemLabel/Value"); }
};

TEST_F(UpgradePanel, EachRowShowsItsLevelValuePercentageAndPrice) {
    struct Case {
        Row row;
        int level;
        std::vector<std::string> shown;
    };
    // Damage is 50 plus 20 for each level after the first, so level 3 gives 50 + 2 x 20 = 90. The
    // percentage is half the level, and the price is 50 times the level: 3 gives 1.5% and 150.
    const Case cases[] = {
        {kDamage, 1, {"Lv.1", "Dame: +50", "+0.5% Dame", "50"}},
        {kDamage, 3, {"Lv.3", "Dame: +90", "+1.5% Dame", "150"}},
        {kDamage, 2, {"Lv.2", "Dame: +70", "+1% Dame", "100"}},
        {kDef, 1, {"Lv.1", "Def: +30", "+0.5% Def", "50"}},
        {kHealth, 10, {"Lv.10", "Health: +370", "+5% Health", "500"}},
        {kCrit, 3, {"Lv.3", "Crit: +30", "+1.5% Crit", "120"}},  // 40 a level, not 50
        {kDamage, 99, {"Lv.99", "Dame: +2010", "+49.5% Dame", "4950"}},
        {kDamage, 100, {"Lv.100", "Dame: +2030", "+50% Dame", "Max"}},
        {kDef, 120, {"Lv.120", "Def: +1220", "+60% Def", "Max"}},  // beyond the cap, still the cap
    };
    // More than any price below the cap, so the buttons depend on the level alone.
    progress("TotalGem", 1000000);
    for (const Case& c : cases) {
        // Damage goes from 3 back to 2 between cases, so the row must be worked out from the
        // stored level and not from what it showed last.
        progress(c.row.levelKey, c.level);
        open();
        EXPECT_EQ(texts(c.row), c.shown) << c.row.path << " at level " << c.level;
        EXPECT_EQ(canBuy(c.row), c.level < 100) << c.row.path << " at level " << c.level;
        ASSERT_TRUE(game.click("Canvas/UpgradePanel/Frame/Close"));
    }
}

TEST_F(UpgradePanel, AButtonIsEnabledFromExactlyItsPriceAndBuyingChargesIt) {
    // A new player has 20 gems: nothing is in reach.
    open();
    for (const Row& r : {kDamage, kDef, kHealth, kCrit}) EXPECT_FALSE(canBuy(r)) << r.path;
    // A real tap on a disabled button: neither the balance nor the level may change.
    tap(at(kDamage, "Buy"));
    // The fallbacks equal a new player's values, so this holds whether or not anything has been
    // saved yet.
    EXPECT_EQ(pref("TotalGem", 20), 20);
    EXPECT_EQ(pref("BaseDamageLevel", 1), 1);
    ASSERT_TRUE(game.click("Canvas/UpgradePanel/Frame/Close"));

    // 49 covers the crit row's 40 only; 50 covers every row.
    progress("TotalGem", 49);
    open();
    EXPECT_FALSE(canBuy(kDamage));
    EXPECT_TRUE(canBuy(kCrit));
    ASSERT_TRUE(game.click("Canvas/UpgradePanel/Frame/Close"));
    progress("TotalGem", 50);
    // Reopened because writing the preference directly does not go through a purchase.
    open();
    for (const Row& r : {kDamage, kDef, kHealth, kCrit}) EXPECT_TRUE(canBuy(r)) << r.path;

    tap(at(kDamage, "Buy"));
    // The price of 50 takes the whole balance, which is why every row is disabled again below.
    EXPECT_EQ(pref("TotalGem", -1), 0);
    EXPECT_EQ(pref("BaseDamageLevel", -1), 2);
    EXPECT_EQ(texts(kDamage), (std::vector<std::string>{"Lv.2", "Dame: +70", "+1% Dame", "100"}));
    for (const Row& r : {kDamage, kDef, kHealth, kCrit}) EXPECT_FALSE(canBuy(r)) << r.path;
    EXPECT_EQ(homeLabel(), "0");  // at once, with the panel still open
    EXPECT_EQ(text("Canvas/UpgradePanel/Frame/Balance/Value"), "0");
}

TEST_F(UpgradePanel, TheLastLevelIsBoughtAtNinetyNineAndThenTheRowIsCapped) {
    progress("TotalGem", 10000);
    progress("BaseHealthLevel", 99);
    open();
    // 99 x 50 = 4950, the highest price a health level can have.
    EXPECT_EQ(text(at(kHealth, "Buy/Price")), "4950");
    ASSERT_TRUE(game.click(at(kHealth, "Buy")));
    // Health is 100 plus 30 for each level after the first: 100 + 99 x 30 = 3070.
    EXPECT_EQ(texts(kHealth),
              (std::vector<std::string>{"Lv.100", "Health: +3070", "+50% Health", "Max"}));
    EXPECT_FALSE(canBuy(kHealth));
    // 5050 gems remain, more than the last level cost, yet the button is disabled.
    EXPECT_EQ(pref("TotalGem", -1), 10000 - 4950);
    // The cap is kept as a price rather than a flag: at "Max" the row costs this many gems.
    EXPECT_EQ(get<game::UpgradeUI>("Canvas/UpgradePanel")->gemUpgradeBaseHealth, 99999999);
    // A balance as large as the cap's price is the only way past it.
    progress("TotalGem", 99999999);
    ASSERT_TRUE(game.click("Canvas/UpgradePanel/Frame/Close"));
    open();
    EXPECT_TRUE(canBuy(kHealth));
}

}  // namespace
