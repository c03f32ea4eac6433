/*
 * Drives the gem shop through a scripted purchase service placed in a running test game. Button
 * presses travel from the store panel to the service, and the tests answer by reporting purchases
 * or failures back, then check the saved balance, the labels, the sound and the log. The fixture
 * swaps the service in before the game starts and waits for the Home scene, while the tests
 * themselves decide when the service becomes ready.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/monetization/Purchaser.h"
#include "support/ScriptedServices.h"
#include "support/TestGame.h"

using engine::ProcessingResult;
using testsupport::ScriptedStore;

namespace {

/// The hub of a new player, with a purchase service the test drives.
struct HubWithStore : ::testing::Test {
    testsupport::TestGame game;
    ScriptedStore* store = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.ok()) << game.error();
        auto scripted = std::make_unique<ScriptedStore>();
        // Ownership moves to the engine's services on the next line, so this raw pointer is the
        // test's remaining handle and is valid only while the game keeps that service.
        store = scripted.get();
        // The service must be in place before start(), so that the game registers its products and
        // its listener with this one.
        game.engine().services().setPurchases(std::move(scripted));
        game.start();
        game.seconds(2.1f);
        ASSERT_EQ(game.scene(), "Home");
        ASSERT_NE(store->listener, nullptr);
    }
    // A new player has no saved value yet, and the fallback of 20 stands for the starting balance.
    int gems() { return game.prefs().getInt("TotalGem", 20); }
    std::string label() {
        return game.find("Canvas/GemLabel/Value")->getComponent<engine::Text>()->text;
    }
    void buyPack3() {
        game.click("Canvas/GemLabel/Store");
        game.frames(1);
        // A fatal assertion inside a helper returns from the helper alone, so the calling test
        // still runs on after a failed click.
        ASSERT_TRUE(game.click("Canvas/StorePanel/Frame/Pack3/Buy"));
    }
};

TEST_F(HubWithStore, RegistersTheFivePacksAsConsumablesInOrder) {
    std::vector<std::string> ids;
    for (auto& d : store->registered) {
        ids.push_back(d.id);
        EXPECT_EQ(d.type, engine::ProductType::Consumable);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"gem1", "gem2", "gem3", "gem4", "gem5"}));
}

TEST_F(HubWithStore, APressBeforeTheServiceIsReadyOnlyLogs) {
    engine::LogCapture log;
    buyPack3();
    EXPECT_TRUE(log.contains("BuyProductID FAIL. Not initialized."));
    EXPECT_TRUE(store->initiated.empty());
    EXPECT_EQ(gems(), 20);
}

TEST_F(HubWithStore, ACompletedPurchaseOfGem3CreditsElevenHundredOnce) {
    engine::LogCapture log;
    store->initializeNow();
    EXPECT_TRUE(log.contains("OnInitialized: PASS"));
    buyPack3();
    EXPECT_TRUE(log.contains("Purchasing product asychronously: 'gem3'"));
    ASSERT_EQ(store->initiated, std::vector<std::string>{"gem3"});
    // Drops the sounds played so far, so the last entry checked below must come from the reported
    // purchase and not from the button presses.
    game.engine().audio().clearHistory();

    // The first argument identifies the purchase and the second the product. Repeating t-1 below
    // pays nothing more, while t-2 pays again for the same product.
    EXPECT_EQ(store->report("t-1", "gem3"), ProcessingResult::Complete);
    EXPECT_TRUE(log.contains("Bought: 'gem3'"));
    EXPECT_EQ(gems(), 1120);
    EXPECT_EQ(label(), "1120");
    EXPECT_EQ(
        game.find("Canvas/StorePanel/Frame/Balance/Value")->getComponent<engine::Text>()->text,
        "1120");
    ASSERT_FALSE(game.engine().audio().history().empty());
    EXPECT_EQ(game.engine().audio().history().back().clip, "inapp_success");

    // The same purchase reported again (a service that lost our answer) is not paid twice.
    EXPECT_EQ(store->report("t-1", "gem3"), ProcessingResult::Complete);
    EXPECT_EQ(gems(), 1120);
    // Another purchase of the same pack is.
    EXPECT_EQ(store->report("t-2", "gem3"), ProcessingResult::Complete);
    // 20 + 1100 + 1100: the repeated report in between added nothing.
    EXPECT_EQ(gems(), 2220);
}

TEST_F(HubWithStore, EveryPackPaysItsGemsAndOtherIdsPayNothing) {
    store->initializeNow();
    struct Case {
        const char* id;
        int gems;
    };
    // Ids must match exactly: a different case, a trailing space, an unknown number or an empty id
    // all pay 0.
    const Case cases[] = {{"gem1", 200},  {"gem2", 520}, {"gem3", 1100}, {"gem4", 2400},
                          {"gem5", 6400}, {"Gem1", 0},   {"GEM5", 0},    {"gem6", 0},
                          {"", 0},        {"gem1 ", 0}};
    int token = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::LogCapture log;
        const int before = gems();
        // A fresh token per row (t1, t2 and so on) keeps the duplicate check from swallowing a
        // payment. Ids that pay nothing are still answered Complete.
        EXPECT_EQ(store->report("t" + std::to_string(++token), c.id), ProcessingResult::Complete);
        EXPECT_EQ(gems(), before + c.gems);
        EXPECT_EQ(log.contains(std::string("Bought: FAIL: '") + c.id + "'"), c.gems == 0);
    }
}

TEST_F(HubWithStore, FailuresAreOneLogLineAndNoGems) {
    store->initializeNow();
    engine::LogCapture log;
    store->listener->onPurchaseFailed(*store->product("gem3"),
                                      engine::PurchaseFailureReason::UserCancelled);
    store->listener->onInitializeFailed(engine::InitializationFailureReason::PurchasingUnavailable);
    // Two failures were reported, one for the purchase and one for initialization, and each may
    // add just one line.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("test.gem3"));
    EXPECT_TRUE(log.contains("UserCancelled"));
    EXPECT_TRUE(log.contains("PurchasingUnavailable"));
    EXPECT_EQ(gems(), 20);
}

TEST_F(HubWithStore, AProductTheStoreDoesNotSellIsNotBought) {
    store->initializeNow();
    // Index 2 is gem3, the third pack. It is first marked unavailable and later erased from the
    // listing, and both cases must end in the same log message.
    store->listing[2].availableToPurchase = false;
    engine::LogCapture log;
    buyPack3();
    EXPECT_TRUE(
        log.contains("BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                     "available for purchase"));
    store->listing.erase(store->listing.begin() + 2);
    game.click("Canvas/StorePanel/Frame/Pack3/Buy");
    // One line comes from buyPack3() and one from the direct click, which needs no reopening
    // because the panel is still up.
    EXPECT_EQ(log.count("BuyProductID: FAIL."), 2);
    EXPECT_TRUE(store->initiated.empty());
}

TEST_F(HubWithStore, TheStorePanelShowsEachPacksGemsAndStorePrice) {
    store->initializeNow();
    // Changed before the panel opens, so the text checked for Pack5 has to come from the store's
    // listing and not from a fixed price.
    store->listing[4].price = "49,99 EUR";
    game.click("Canvas/OpenStore");
    game.frames(1);
    auto text = [&](const std::string& p) {
        return game.find("Canvas/StorePanel/Frame/" + p)->getComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("Pack1/Amount"), "200");
    EXPECT_EQ(text("Pack5/Amount"), "6400");
    EXPECT_EQ(text("Pack1/Buy/Price"), "$0.99");
    EXPECT_EQ(text("Pack5/Buy/Price"), "49,99 EUR");
}

}  // namespace
