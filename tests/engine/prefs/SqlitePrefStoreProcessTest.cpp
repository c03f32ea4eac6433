/*
 * Checks what a SqlitePrefStore does when its folder is shared with another process or store, or
 * cannot be written. Writer starts a helper program that stores one value and reports on its
 * stdout, so a test knows the write has returned before it kills the helper or lets it finish. The
 * test then opens the same folder and reads what was left. The last test runs the store under
 * restrictions and gets its findings back as one number, then compares the folder's files with a
 * snapshot taken before.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefStore.h"
#include "support/ChildProcess.h"
#include "support/Restricted.h"
#include "tests/engine/prefs/PrefsTestDir.h"

namespace engine {
namespace {

/// tests/helpers/prefs_writer_main running in its own process, its stdout on a pipe.
class Writer {
public:
    explicit Writer(std::vector<std::string> args) : child_(withProgram(std::move(args))) {}

    [[nodiscard]] bool started() const { return child_.started(); }
    /// True once the child has printed "written"; false if it ends or goes quiet first.
    bool waitForWritten(int timeoutMs = 10000) { return child_.waitFor("written\n", timeoutMs); }
    /// Waits for the child to end; returns its wait status.
    int reap(int signal = 0) { return child_.reap(signal); }

private:
    // The helper's path goes in front, because the child takes its program and arguments as one
    // list.
    static std::vector<std::string> withProgram(std::vector<std::string> args) {
        args.insert(args.begin(), std::string(LF_HELPER_DIR) + "/prefs_writer_main");
        return args;
    }
    testsupport::ChildProcess child_;
};

using SqlitePrefStoreProcessTest = PrefsTestDir;

TEST_F(SqlitePrefStoreProcessTest, WriteSurvivesSigkillRightAfterItReturns) {
    Writer writer({dir_, "gold", "-2147483648"});
    ASSERT_TRUE(writer.started());
    // Without this wait the kill could land before the write had returned, and a missing value
    // would prove nothing.
    ASSERT_TRUE(writer.waitForWritten());
    int status = writer.reap(SIGKILL);
    // Death by the signal is checked, since a helper that ended by itself could have closed the
    // store and folded the journal into the main file.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The killed process never closed the store, so the value can only be in the WAL.
    ASSERT_TRUE(fs::exists(dbPath() + "-wal"));

    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("gold", 0), INT32_MIN);
}

TEST_F(SqlitePrefStoreProcessTest, ValueWrittenByOneProcessIsReadByTheNext) {
    {
        // The block closes this store before the helper starts; while it is open its lock would
        // keep the helper from writing.
        auto store = openStore();
        ASSERT_TRUE(store);
        store->setInt("level", 12);
    }
    Writer writer({dir_, "gems", "340", "--exit"});
    ASSERT_TRUE(writer.started());
    ASSERT_TRUE(writer.waitForWritten());
    int status = writer.reap();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->entries(),
              (std::vector<std::pair<std::string, int32_t>>{{"gems", 340}, {"level", 12}}));
}

TEST_F(SqlitePrefStoreProcessTest, ASecondCopyReadsTheSaveAndWritesNothingUntilTheFirstCloses) {
    auto first = openStore();
    ASSERT_TRUE(first);
    first->setInt("TotalGem", 6420);
    EXPECT_EQ(first->trouble(), SaveTrouble::None);

    // Another open of the same folder (another process, or this one) cannot take the lock.
    auto second = openStore();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->trouble(), SaveTrouble::InUse);
    // The fallback of 20 differs from the saved 6420, so a read that missed the save would show.
    EXPECT_EQ(second->getInt("TotalGem", 20), 6420);
    second->setInt("TotalGem", 1);
    // The body returns true, yet the transaction reports false: a store without the lock takes no
    // write, whatever the body says.
    EXPECT_FALSE(second->transaction([&] {
        second->setInt("TotalGem", 2);
        return true;
    }));
    EXPECT_FALSE(second->addPendingPurchase("t", "gem1"));
    EXPECT_EQ(first->getInt("TotalGem", 20), 6420);
    first->setInt("TotalGem", 6500);
    EXPECT_EQ(second->getInt("TotalGem", 20), 6500) << "the reader sees the writer's progress";

    second->retryWriting();
    EXPECT_EQ(second->trouble(), SaveTrouble::InUse);
    // Closing the first store gives up the lock, but the second takes over only when it is asked
    // to retry.
    first.reset();
    second->retryWriting();
    EXPECT_EQ(second->trouble(), SaveTrouble::None) << "takes over once the first has closed";
    second->setInt("TotalGem", 7000);
    second.reset();
    EXPECT_EQ(openStore()->getInt("TotalGem", 20), 7000);
}

TEST_F(SqlitePrefStoreProcessTest, ASaveThatCannotBeWrittenIsReadAsItIs) {
    // Each run meets a save of 6420 gems that it cannot write; its exit code carries the findings.
    struct Case {
        const char* what;
        testsupport::Limits limits;
        bool readOnlyFolder;
        bool killedWriter;  // a journal and its index are left beside the file
        SaveTrouble trouble;
    };
    const Case cases[] = {
        {"read-only folder", {true, -1}, true, false, SaveTrouble::ReadOnly},
        {"read-only folder after a kill", {true, -1}, true, true, SaveTrouble::ReadOnly},
        {"full disk", {false, 0}, false, false, SaveTrouble::DiskFull},
        {"full disk after a kill", {false, 0}, false, true, SaveTrouble::DiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The folder is emptied so that no journal or value of the case before reaches this one.
        for (auto& name : fs::listFiles(dir_, ""))
            std::filesystem::remove(fs::join(dir_, name), ec);
        if (c.killedWriter) {
            Writer writer({dir_, "TotalGem", "6420"});
            ASSERT_TRUE(writer.waitForWritten());
            writer.reap(SIGKILL);
            ASSERT_TRUE(fs::exists(dbPath() + "-wal"));
        } else {
            // The temporary store closes at the end of this statement, so this case starts from a
            // cleanly closed save.
            openStore()->setInt("TotalGem", 6420);
        }
        const auto before = snapshot();
        std::vector<std::string> files;
        for (auto& [name, bytes] : before) files.push_back(name);
        // The snapshot leaves the lock file out, so it is added by hand to have its permissions
        // changed with the others.
        files.push_back("prefs.lock");
        if (c.readOnlyFolder) testsupport::makeReadOnly(dir_, files);
        const int found = testsupport::runRestricted(c.limits, [&] {
            std::string error;
            SaveTrouble trouble = SaveTrouble::None;
            auto store = SqlitePrefStore::open(dir_, &error, &trouble);
            if (!store) return 100;
            // Each finding has its own bit, so several can be told at once: a wrong value that is
            // still wrong after the retry gives 2 | 8 = 10.
            int failures = 0;
            if (store->trouble() != c.trouble) failures |= 1;
            if (store->getInt("TotalGem", 20) != 6420) failures |= 2;
            store->setInt("TotalGem", 1);
            if (store->transaction([&] { return true; })) failures |= 4;
            store->retryWriting();
            if (store->trouble() != c.trouble || store->getInt("TotalGem", 20) != 6420)
                failures |= 8;
            return failures;
        });
        // Write access has to be back before the store is opened again below and before the next
        // case empties the folder.
        if (c.readOnlyFolder) testsupport::makeWritable(dir_, files);
        EXPECT_EQ(found, 0) << "1: another trouble, 2: not the player's progress, 4: a write "
                               "was taken, 8: retrying changed it, 100: nothing opened";
        // The journal's index is rebuilt from the journal, and an empty journal is no change.
        auto after = snapshot();
        auto kept = before;
        // Both maps lose the same entries, so a journal that holds bytes is still compared.
        for (auto* files : {&after, &kept}) {
            files->erase("prefs.sqlite3-shm");
            if (files->count("prefs.sqlite3-wal") && (*files)["prefs.sqlite3-wal"].empty())
                files->erase("prefs.sqlite3-wal");
        }
        // This loop catches files that changed or were added; the next one catches files that
        // vanished.
        for (auto& [name, bytes] : after)
            EXPECT_TRUE(kept.count(name) && kept[name] == bytes) << name << " changed";
        for (auto& [name, bytes] : kept) EXPECT_TRUE(after.count(name)) << name << " is gone";
        EXPECT_EQ(openStore()->getInt("TotalGem", 20), 6420);
    }
}

}  // namespace
}  // namespace engine
