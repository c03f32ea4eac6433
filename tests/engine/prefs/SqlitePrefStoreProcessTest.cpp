#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"

extern char** environ;

namespace engine {
namespace {

/// tests/helpers/prefs_writer_main running in its own process, its stdout on a pipe.
class Writer {
public:
    explicit Writer(std::vector<std::string> args) {
        args.insert(args.begin(), std::string(LF_HELPER_DIR) + "/prefs_writer_main");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Writer() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }

    /// True once the child has printed "written"; false if it ends or goes quiet first.
    bool waitForWritten(int timeoutMs = 10000) {
        std::string seen;
        char buf[64];
        while (seen.find("written\n") == std::string::npos) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return false;
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<size_t>(n));
        }
        return true;
    }

    /// Waits for the child to end; returns its wait status.
    int reap(int signal = 0) {
        if (signal != 0) kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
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
