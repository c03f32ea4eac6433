/*
 * Walks the local store through whole purchases with a recording listener and in-memory
 * preferences, checking what both hold at each stage. A purchase goes from initiatePurchase to an
 * open sheet, from the pressed button to a pending record in the preferences, and from there to
 * the listener on a later tick. The controller arrives only after initialize and enough ticks, so
 * a test must tick before it can buy. Preferences and listener belong to the fixture, so they
 * outlive the services made in a test and carry state from one to the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/prefs/PrefStore.h"
#include "engine/services/LocalPurchaseService.h"

namespace engine {
namespace {

/// Records every call and answers purchases as told.
struct Listener final : StoreListener {
    // Null until initialization succeeds; a failed one leaves it null, since onInitializeFailed
    // writes only to failedInit.
    StoreController* controller = nullptr;
    std::vector<std::string> failedInit;
    std::vector<Purchase> reported;
    std::vector<std::pair<std::string, std::string>> failed;  // store id, reason
    ProcessingResult answer = ProcessingResult::Complete;

    void onInitialized(StoreController& c, StoreExtensions&) override { controller = &c; }
    void onInitializeFailed(InitializationFailureReason r) override {
        failedInit.push_back(toString(r));
    }
    ProcessingResult processPurchase(const Purchase& p) override {
        reported.push_back(p);
        return answer;
    }
    void onPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
        failed.emplace_back(p.storeSpecificId, toString(r));
    }
};

LocalStoreConfig config() {
    LocalStoreConfig c;
    c.loadSeconds = 0.5f;
    // Entries pair with the registered products by position: gem1 becomes the Pouch, gem3 the
    // Chest, and gem9 finds no entry left.
    c.listing = {{"Pouch", "$1.99"}, {"Chest", "$9.99"}};
    return c;
}

const std::vector<ProductDefinition> kProducts = {{"gem1"}, {"gem3"}, {"gem9"}};

// Loading is counted in ticked time, so nothing really waits here. 0.6 s makes six ticks of 0.1 s,
// enough to pass the 0.5 s load.
void run(PurchaseService& s, float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) s.tick(0.1f);
}

struct LocalStoreTest : ::testing::Test {
    MemoryPrefStore prefs;
    Listener listener;

    // Ticks past the load, so listener.controller is set on return unless the configuration makes
    // initialization fail. Each service works on the same prefs, so a second one finds what the
    // first left there.
    std::unique_ptr<LocalPurchaseService> ready(LocalStoreConfig c = config()) {
        auto s = std::make_unique<LocalPurchaseService>(prefs, c);
        s->initialize(listener, kProducts);
        run(*s, 0.6f);
        return s;
    }
};

TEST_F(LocalStoreTest, InitializesLaterAndListsTheRegisteredProductsInOrder) {
    LocalPurchaseService store(prefs, config());
    store.initialize(listener, kProducts);
    run(store, 0.3f);
    EXPECT_EQ(listener.controller, nullptr);
    run(store, 0.3f);
    ASSERT_NE(listener.controller, nullptr);
    const Product* p = listener.controller->product("gem3");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->title, "Chest");
    EXPECT_EQ(p->price, "$9.99");
    EXPECT_TRUE(p->availableToPurchase);
    EXPECT_EQ(listener.controller->product("gem9"), nullptr) << "beyond the listing";
    // Product ids are matched with their case.
    EXPECT_EQ(listener.controller->product("GEM1"), nullptr);

    LocalStoreConfig failing = config();
    failing.failInitialize = true;
    // A listener of its own: the fixture's already holds a controller and could not show that none
    // arrived.
    Listener other;
    LocalPurchaseService down(prefs, failing);
    down.initialize(other, kProducts);
    run(down, 1);
    EXPECT_EQ(other.controller, nullptr);
    // Reported once, although the ticks run to twice the load time.
    EXPECT_EQ(other.failedInit, std::vector<std::string>{"PurchasingUnavailable"});
}

TEST_F(LocalStoreTest, AConfirmedPurchaseIsKeptPendingUntilAnsweredComplete) {
    for (ProcessingResult answer : {ProcessingResult::Complete, ProcessingResult::Pending}) {
        SCOPED_TRACE(answer == ProcessingResult::Complete ? "complete" : "pending");
        // Drops the last round's records and its controller, which came from a service that no
        // longer exists.
        listener = {};
        listener.answer = answer;
        auto store = ready();
        listener.controller->initiatePurchase(*listener.controller->product("gem3"));
        // initiatePurchase only opens the sheet; nothing is recorded until a button on it is
        // pressed.
        ASSERT_NE(store->sheetProduct(), nullptr);
        EXPECT_TRUE(store->coversGame());
        EXPECT_TRUE(store->pressButton("store.buy"));
        EXPECT_FALSE(store->coversGame());

        // Recorded before the game hears of it: a kill now loses nothing.
        ASSERT_EQ(prefs.pendingPurchases().size(), 1u);
        // A copy, because its token is compared below after the answer Complete has already
        // emptied the list.
        const PendingPurchase pending = prefs.pendingPurchases()[0];
        EXPECT_EQ(pending.productId, "gem3");
        EXPECT_FALSE(pending.credited);
        EXPECT_TRUE(listener.reported.empty());

        // The report comes from the tick, not from pressButton.
        store->tick(0.1f);
        ASSERT_EQ(listener.reported.size(), 1u);
        EXPECT_EQ(listener.reported[0].token, pending.token);
        EXPECT_EQ(listener.reported[0].productId, "gem3");
        // Complete removes the record at once; Pending keeps it until the listener confirms the
        // purchase itself.
        EXPECT_EQ(prefs.pendingPurchases().size(), answer == ProcessingResult::Complete ? 0u : 1u);
        if (answer == ProcessingResult::Pending) {
            listener.controller->confirmPendingPurchase(listener.reported[0]);
            EXPECT_TRUE(prefs.pendingPurchases().empty());
        }
        run(*store, 1);
        EXPECT_EQ(listener.reported.size(), 1u) << "reported once";
    }
}

TEST_F(LocalStoreTest, ACancelledOrDeclinedPurchaseFailsAndKeepsNothing) {
    struct Case {
        const char* button;
        bool decline;
        const char* reason;
        const char* note;
    };
    for (const Case& c : {Case{"store.cancel", false, "UserCancelled", "Purchase cancelled"},
                          Case{"store.buy", true, "PaymentDeclined", "Payment declined"}}) {
        SCOPED_TRACE(c.reason);
        listener = {};
        LocalStoreConfig cfg = config();
        cfg.failPurchases = c.decline;
        auto store = ready(cfg);
        listener.controller->initiatePurchase(*listener.controller->product("gem1"));
        EXPECT_TRUE(store->pressButton(c.button));
        run(*store, 1);
        ASSERT_EQ(listener.failed.size(), 1u);
        // The failure carries the store's own id, "local." before the product id.
        EXPECT_EQ(listener.failed[0],
                  (std::pair<std::string, std::string>{"local.gem1", c.reason}));
        EXPECT_EQ(store->note(), c.note);
        EXPECT_TRUE(listener.reported.empty());
        EXPECT_TRUE(prefs.pendingPurchases().empty());
        EXPECT_FALSE(store->pressButton(c.button)) << "the sheet is closed";
    }
}

TEST_F(LocalStoreTest, WhatAnEarlierRunLeftUnansweredIsReportedAgainAfterInitialization) {
    prefs.addPendingPurchase("old-1", "gem1");
    prefs.addPendingPurchase("old-2", "gem3");
    // Credited but never answered: being credited does not take a purchase off the list, so it is
    // reported again like old-1.
    prefs.markPurchaseCredited("old-2", "gem3");
    auto store = ready();
    store->tick(0.1f);
    ASSERT_EQ(listener.reported.size(), 2u);
    EXPECT_EQ(listener.reported[0].token, "old-1");
    EXPECT_EQ(listener.reported[1].token, "old-2");
    // Both are gone because the listener's default answer is Complete.
    EXPECT_TRUE(prefs.pendingPurchases().empty());
}

TEST_F(LocalStoreTest, TokensDifferFromPurchaseToPurchaseAndRunToRun) {
    std::set<std::string> tokens;
    // Pending keeps the records of both runs in the preferences, so all tokens can be compared at
    // the end.
    listener.answer = ProcessingResult::Pending;
    for (int run = 0; run < 2; ++run) {
        // A new service over the same preferences stands for a restart; the second one starts with
        // three records already there.
        auto store = ready();
        for (int i = 0; i < 3; ++i) {
            listener.controller->initiatePurchase(*listener.controller->product("gem1"));
            store->pressButton("store.buy");
        }
    }
    for (auto& p : prefs.pendingPurchases()) tokens.insert(p.token);
    // Two runs of three purchases; a token used twice would leave fewer than six in the set.
    EXPECT_EQ(tokens.size(), 6u);
}

}  // namespace
}  // namespace engine
