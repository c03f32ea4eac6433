#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefStore.h"
#include "support/ChildProcess.h"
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
    ASSERT_TRUE(writer.waitForWritten());
    int status = writer.reap(SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The killed process never closed the store, so the value can only be in the WAL.
    ASSERT_TRUE(fs::exists(dbPath() + "-wal"));

    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("gold", 0), INT32_MIN);
}

TEST_F(SqlitePrefStoreProcessTest, ValueWrittenByOneProcessIsReadByTheNext) {
    {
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

}  // namespace
}  // namespace engine
