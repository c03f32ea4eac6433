// Starts a program and reports, from the outside, how long it took from the exec to its first
// present and to its exit, the CPU time it used (all threads, user and system) and its peak
// memory. The program
// prints first_present_at_ns=<the CLOCK_MONOTONIC time of its first present> on stdout; everything
// it prints is passed through.
//   startup_probe PROGRAM [ARGS...]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe PROGRAM [ARGS...]\n");
        return 2;
    }
    int out[2];
    if (pipe(out) != 0) return 2;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const long long started = nowNs();
    if (posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[1]);
        return 2;
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long exited = nowNs();

    std::fputs(text.c_str(), stdout);
    double firstPresentMs = -1;
    if (const char* at = std::strstr(text.c_str(), "first_present_at_ns="))
        firstPresentMs = (std::atoll(at + std::strlen("first_present_at_ns=")) - started) / 1e6;
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("probe: first_present_ms=%.1f exit_ms=%.1f cpu_ms=%.1f peak_rss_kb=%ld status=%d\n",
                firstPresentMs, (exited - started) / 1e6, cpuMs, usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
