#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "support/RunGame.h"

// Meeting a save that cannot be written: a child process that cannot write a read-only file
// (root can, so as root it runs as nobody) or that finds the disk full (a cap on the size of the
// files it writes fails every write past it, as a full disk does).
namespace testsupport {

struct Limits {
    bool unprivileged = false;   ///< read-only files and folders are read-only to it
    long long fileSizeCap = -1;  ///< bytes; -1: none
};

namespace detail {
inline void applyLimits(const Limits& limits) {
    if (limits.fileSizeCap >= 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the cap fails instead of ending the process
        rlimit cap{};
        getrlimit(RLIMIT_FSIZE, &cap);
        cap.rlim_cur = static_cast<rlim_t>(limits.fileSizeCap);
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    if (limits.unprivileged && geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(120);
    }
}
}  // namespace detail

/// Runs fn in a forked child under the limits; returns what fn returned, or -1 when the child
/// did not exit normally. 120: the limits could not be applied.
inline int runRestricted(const Limits& limits, const std::function<int()>& fn) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        detail::applyLimits(limits);
        _exit(fn());
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs a program (no shell) under the limits, its stdout and stderr collected together.
inline Outcome runProgramRestricted(const Limits& limits, const std::vector<std::string>& argv) {
    int out[2];
    if (argv.empty() || pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        detail::applyLimits(limits);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    return collect(pid, out[0]);
}

/// A folder and the files in it, read-only (the folder can still be listed and entered).
inline void makeReadOnly(const std::string& dir, const std::vector<std::string>& files) {
    for (const std::string& f : files) chmod((dir + "/" + f).c_str(), 0444);
    chmod(dir.c_str(), 0555);
}

/// Undoes makeReadOnly, so the folder can be removed.
inline void makeWritable(const std::string& dir, const std::vector<std::string>& files) {
    chmod(dir.c_str(), 0755);
    for (const std::string& f : files) chmod((dir + "/" + f).c_str(), 0644);
}

}  // namespace testsupport
