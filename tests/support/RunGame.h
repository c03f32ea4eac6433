#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

struct Outcome {
    int status = -1;  ///< exit status, -1 when the process did not exit normally
    std::string output;
};

/// Runs a shell command line and collects its stdout and stderr together.
inline Outcome runCommand(const std::string& command) {
    Outcome r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

/// Runs the game binary with these arguments.
inline Outcome runGame(const std::string& args) { return runCommand(std::string(LF_APP_BINARY) + " " + args); }

}  // namespace testsupport
