/*
 * Checks that preference values and purchase marks written in one transaction are kept or undone
 * together, and that a purchase can be credited once. The parameterized tests run the same body on
 * the memory store and on the SQLite store, calling reopen() wherever a result has to outlive the
 * connection. The last two tests need a database file: a second raw connection blocks a
 * transaction in one and builds an older save in the other.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"

namespace engine {
namespace {

using Purchases = std::vector<PendingPurchase>;

// Both stores keep the same promises; the SQLite one also across a reopen.
class PrefTransactionTest : public PrefsTestDir, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PrefsTestDir::SetUp();
        reopen();
    }
    bool onDisk() const { return GetParam(); }
    // The memory store has nothing to reload from, so it is made on the first call and kept after
    // that; a new one would lose the values the tests check next.
    void reopen() {
        if (!onDisk()) {
            if (!store_) store_ = std::make_unique<MemoryPrefStore>();
            return;
        }
        // Closes the old store first. Assigning alone would open the second connection while the
        // first still held the file.
        store_.reset();
        store_ = openStore();
        ASSERT_TRUE(store_);
    }
    PrefStore& store() { return *store_; }

    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefTransactionTest, WritesLandTogetherOrNotAtAll) {
    store().setInt("TotalGem", 20);
    ASSERT_TRUE(store().addPendingPurchase("t1", "gem3"));

    // A body that gives up undoes its values and its purchase marks.
    EXPECT_FALSE(store().transaction([&] {
        // This write must vanish with the purchase mark: after the false below, the value is 20
        // again and t1 is uncredited.
        store().setInt("TotalGem", 1120);
        EXPECT_EQ(store().markPurchaseCredited("t1", "gem3"), CreditMark::Marked);
        EXPECT_EQ(store().getInt("TotalGem", 0), 1120) << "a transaction reads its own writes";
        return false;
    }));
    reopen();
    EXPECT_EQ(store().getInt("TotalGem", 0), 20);
    EXPECT_EQ(store().pendingPurchases(), (Purchases{{"t1", "gem3", false}}));

    // A nested transaction is part of the outer one: its failure fails the whole.
    EXPECT_FALSE(store().transaction([&] {
        store().setInt("TotalGem", 1120);
        // The inner result is dropped and the outer body returns true, so the inner failure is all
        // that can make the outer call return false.
        store().transaction([] { return false; });
        return true;
    }));
    EXPECT_EQ(store().getInt("TotalGem", 0), 20);

    EXPECT_TRUE(store().transaction([&] {
        store().setInt("TotalGem", 1120);
        // Ties the gems to the mark: for a purchase already credited this yields false, and the
        // 1120 written just before is undone, so a repeat cannot pay twice.
        return store().markPurchaseCredited("t1", "gem3") == CreditMark::Marked;
    }));
    reopen();
    EXPECT_EQ(store().getInt("TotalGem", 0), 1120);
    EXPECT_EQ(store().pendingPurchases(), (Purchases{{"t1", "gem3", true}}));
}

TEST_P(PrefTransactionTest, APurchaseIsMarkedCreditedOnce) {
    ASSERT_TRUE(store().addPendingPurchase("a", "gem1"));
    ASSERT_TRUE(store().addPendingPurchase("b", "gem5"));
    // The refused add also leaves the first entry as it was: "a" is still listed with gem1 below.
    EXPECT_FALSE(store().addPendingPurchase("a", "gem2")) << "a token is unique";

    EXPECT_EQ(store().markPurchaseCredited("b", "gem5"), CreditMark::Marked);
    EXPECT_EQ(store().markPurchaseCredited("b", "gem5"), CreditMark::AlreadyCredited);
    // A token the store never saw (a phone's store keeps its own list) is remembered as credited.
    EXPECT_EQ(store().markPurchaseCredited("c", "gem2"), CreditMark::Marked);
    EXPECT_EQ(store().markPurchaseCredited("c", "gem2"), CreditMark::AlreadyCredited);
    reopen();
    EXPECT_EQ(store().pendingPurchases(),
              (Purchases{{"a", "gem1", false}, {"b", "gem5", true}, {"c", "gem2", true}}));

    store().removePendingPurchase("b");
    // Removing an unknown token changes nothing.
    store().removePendingPurchase("nobody");
    reopen();
    EXPECT_EQ(store().pendingPurchases(), (Purchases{{"a", "gem1", false}, {"c", "gem2", true}}));
    EXPECT_TRUE(store().entries().empty()) << "purchases are not preferences";
}

// The flag picks the store, and the generator puts its name into the test name in place of an
// index.
INSTANTIATE_TEST_SUITE_P(Stores, PrefTransactionTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

using SqliteTransactionTest = PrefsTestDir;

TEST_F(SqliteTransactionTest, ATransactionThatCannotTakeTheLockWritesNothing) {
    auto store = openStore();
    ASSERT_TRUE(store);
    store->setInt("TotalGem", 20);

    // Another process (a second copy of the game) holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would put that off until the first
    // write and leave the lock free for the store.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    bool ran = false;
    EXPECT_FALSE(store->transaction([&] {
        ran = true;
        store->setInt("TotalGem", 1120);
        return true;
    }));
    EXPECT_FALSE(ran) << "the body runs only once the lock is held";
    // One line for the whole failed transaction.
    EXPECT_EQ(log.lines().size(), 1u);
    // Frees the lock, without which the second transaction below would fail like the first.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(store->getInt("TotalGem", 0), 20);
    EXPECT_TRUE(store->transaction([&] {
        store->setInt("TotalGem", 1120);
        return true;
    }));
    EXPECT_EQ(store->getInt("TotalGem", 0), 1120);
}

TEST_F(SqliteTransactionTest, ASaveFromBeforePurchasesGainsTheTableAndKeepsItsValues) {
    {
        // Builds a save with a prefs table and no purchases table, and closes it before the store
        // opens the file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                               "INSERT INTO prefs VALUES('TotalGem', 345);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    LogCapture log;
    auto store = openStore();
    ASSERT_TRUE(store);
    // The table is added without a log line. The message is evaluated on failure only, so indexing
    // the empty list does no harm here.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(store->getInt("TotalGem", 0), 345);
    EXPECT_TRUE(store->addPendingPurchase("t", "gem1"));
    EXPECT_EQ(store->pendingPurchases().size(), 1u);
}

}  // namespace
}  // namespace engine
