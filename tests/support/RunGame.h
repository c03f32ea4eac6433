#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct Outcome {
    int status = -1;  ///< exit status, -1 when the process did not exit normally
    std::string output;
};

/// Reads a started child's output to its end (closing the pipe), then waits for the child.
inline Outcome collect(pid_t pid, int output) {
    Outcome r;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(output, buf, sizeof buf);
        if (n > 0)
            r.output.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(output);
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

/// Starts a program without a shell (so no path or argument is split or expanded) and collects
/// its stdout and stderr together. unsetEnv names variables the program must not see.
inline Outcome runProgram(const std::vector<std::string>& argv,
                          const std::vector<std::string>& unsetEnv = {}) {
    Outcome r;
    if (argv.empty()) return r;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        bool drop = false;
        for (auto& name : unsetEnv)
            if (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=')
                drop = true;
        if (!drop) env.push_back(*e);
    }
    env.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        r.output = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return r;
    }
    return collect(pid, out[0]);
}

/// Runs the game binary with these arguments, each passed as it stands (an empty one too).
inline Outcome runGame(const std::vector<std::string>& args,
                       const std::vector<std::string>& unsetEnv = {}) {
    std::vector<std::string> argv{LF_APP_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, unsetEnv);
}

/// Runs the game binary with blank-separated arguments (none of which may hold a blank).
inline Outcome runGame(const std::string& args) {
    std::vector<std::string> split;
    std::istringstream words(args);
    for (std::string w; words >> w;) split.push_back(w);
    return runGame(split);
}

}  // namespace testsupport
