// The game on a save it cannot write, as a player meets it: a read-only folder, a full disk, a
// second copy of the game on the same folder. Each shows the player's real progress, and a
// purchase tried through the store's buttons takes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileLock.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/Restricted.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

TEST(SaveTroubleRun, AnUnwritableSaveShowsItsProgressAndTheStoreRefuses) {
    struct Case {
        const char* what;
        testsupport::Limits limits;
        bool readOnlyFolder;
        bool secondCopy;
        const char* told;  // in the log
    };
    const Case cases[] = {
        {"read-only folder", {true, -1}, true, false, "(read-only:"},
        {"full disk", {false, 0}, false, false, "(disk full:"},
        {"a second copy", {}, false, true, "(in use by another copy of the game:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir data;
        {
            engine::Log::setEchoToStderr(false);
            std::string error;
            auto store = engine::SqlitePrefStore::open(data.path(), &error);
            ASSERT_TRUE(store) << error;
            store->setInt("TotalGem", 6420);
            store->setInt("CampaignLevel", 12);
        }
        data.write("buy.txt",
                   "wait 3\nexpect-scene Home\nclick Canvas/OpenStore\nwait 0.5\n"
                   "click Canvas/StorePanel/Frame/Pack3/Buy\nwait 1\nquit\n");
        const std::vector<std::string> files = {"prefs.sqlite3", "prefs.lock", "buy.txt"};
        if (c.readOnlyFolder) testsupport::makeReadOnly(data.path(), files);
        // The first copy holds the folder's lock while the second runs.
        engine::fs::FileLock first;
        if (c.secondCopy) first = engine::fs::FileLock::take(data.file("prefs.lock"));
        const auto run = testsupport::runProgramRestricted(
            c.limits, {LF_APP_BINARY, "--headless", "--fixed-dt", "--dump-prefs", "--data-dir",
                       data.path(), "--script", data.file("buy.txt")});
        if (c.readOnlyFolder) testsupport::makeWritable(data.path(), files);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("TotalGem=6420\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("CampaignLevel=12\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Pack3/Buy\" is not interactable"), std::string::npos)
            << run.output;
    }
}

}  // namespace
