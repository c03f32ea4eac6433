/*
 * Runs a separate game process up to a named step of crediting a gem pack, kills it there, and
 * reads what the save on disk holds at that moment. It then starts the game twice on the same data
 * directory and checks that the balance settles at 1120 with no purchase pending. The table ties
 * each kill point to the balance and pending record expected there.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/ChildProcess.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

struct Saved {
    int gems = 0;
    std::vector<engine::PendingPurchase> pending;
};

Saved readSave(const std::string& dir) {
    std::string error;
    auto store = engine::SqlitePrefStore::open(dir, &error);
    EXPECT_TRUE(store) << error;
    // A store that won't open gives zero gems and no pending entries, so the caller's balance
    // checks fail too instead of dereferencing null.
    if (!store) return {};
    return {store->getInt("TotalGem", 20), store->pendingPurchases()};
}

// The game is killed at each step of crediting a bought pack; the next start neither loses the
// purchase nor credits it twice.
TEST(PurchaseKill, AKillAtAnyStepCreditsThePackExactlyOnce) {
    struct Row {
        const char* step;
        int gemsAtKill;
        size_t pendingAtKill;
        bool creditedAtKill;
    };
    // 1120 is the starting 20 plus 1100. In the middle row the gems are saved while the record is
    // still pending, so its credited flag is what tells the next start not to pay again.
    const Row rows[] = {
        {"before-credit", 20, 1, false},
        {"after-credit", 1120, 1, true},
        {"after-answer", 1120, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        testsupport::TempDir data;
        {
            testsupport::ChildProcess buyer(
                {std::string(LF_HELPER_DIR) + "/purchase_kill_game_main", LF_CONTENT_DIR,
                 data.path(), r.step});
            ASSERT_TRUE(buyer.started());
            ASSERT_TRUE(buyer.waitFor(std::string("stopped ") + r.step)) << buyer.output();
            const int status = buyer.reap(SIGKILL);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        engine::Log::setEchoToStderr(false);
        Saved atKill = readSave(data.path());
        EXPECT_EQ(atKill.gems, r.gemsAtKill);
        // This has to stop the test on a mismatch, because pending[0] is read next.
        ASSERT_EQ(atKill.pending.size(), r.pendingAtKill);
        if (r.pendingAtKill) {
            EXPECT_EQ(atKill.pending[0].productId, "gem3");
            EXPECT_EQ(atKill.pending[0].credited, r.creditedAtKill);
        }

        // The next start, and one more: 20 + 1100, nothing left pending.
        for (int start = 0; start < 2; ++start) {
            auto game = testsupport::runGame(
                "--headless --fixed-dt --frames 200 --dump-prefs --setting localAds.fail=all "
                "--data-dir " +
                data.path());
            ASSERT_EQ(game.status, 0) << game.output;
            EXPECT_NE(game.output.find("TotalGem=1120\n"), std::string::npos) << game.output;
            EXPECT_TRUE(readSave(data.path()).pending.empty());
        }
    }
}

}  // namespace
