// Writes one preference from a separate process, for the crash and hand-over tests:
//   prefs_writer_main <dir> <key> <value> [--exit]
// Prints "written" once setInt has returned, then sleeps until killed (or exits with --exit).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "--exit") == 0)) {
        std::fprintf(stderr, "usage: %s <dir> <key> <value> [--exit]\n", argv[0]);
        return 2;
    }
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(argv[3], &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        std::fprintf(stderr, "bad value: %s\n", argv[3]);
        return 2;
    }
    std::string error;
    auto store = engine::SqlitePrefStore::open(argv[1], &error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    store->setInt(engine::PrefKey(argv[2]), static_cast<int32_t>(value));
    std::printf("written\n");
    std::fflush(stdout);
    if (argc == 5) return 0;
    for (;;) pause();
}
