// Entering a battle from the home screen, in a real window (run it under xvfb-run), timed the
// way a player feels it: the map's 0.5 s wait is over and the battle starts loading in the
// background (as the map does), then
//   entry_ms       from that moment to the return of the first present of the battle
//   longest_ms     the longest frame from the start of the load to 2 s into the battle
// Frames are paced like the game's own loop (real time, vsync as the renderer has it).
//   battle_entry [--renderer auto|gl|software] [--level N] [--data-dir DIR] [--verbose 1]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/GameSession.h"
#include "game/menus/LevelController.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
    app::EngineSetup setup;
    setup.contentDir = app::defaultContentDir();
    setup.headless = false;
    int level = 1;
    bool verbose = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--renderer")
            setup.options.renderer = v;
        else if (a == "--level")
            level = std::atoi(v.c_str());
        else if (a == "--data-dir")
            setup.dataDir = v;
        else if (a == "--verbose")
            verbose = v == "1";
    }
    engine::Log::setEchoToStderr(false);
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng) {
        std::fprintf(stderr, "battle_entry: %s\n", error.c_str());
        return 1;
    }
    game::GameSession session(*eng, {0, false});
    session.begin();
    auto last = Clock::now();
    auto frame = [&] {
        const auto now = Clock::now();
        eng->step(std::min(0.1f, std::chrono::duration<float>(now - last).count()));
        last = now;
        session.afterFrame();
    };
    // To the home screen, and a moment on it.
    const auto boot = Clock::now();
    while (msBetween(boot, Clock::now()) < 3000) frame();
    if (!eng->activeScene() || eng->activeScene()->name() != "Home") {
        std::fprintf(stderr, "battle_entry: the home screen did not show\n");
        return 1;
    }

    game::LevelController::this_Level = level;
    const auto asked = Clock::now();
    auto load = eng->loadSceneAsync("Play");
    if (!load) return 1;
    double entryMs = -1, longestMs = 0;
    Clock::time_point battleStart{};
    for (;;) {
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        longestMs = std::max(longestMs, msBetween(t0, t1));
        if (verbose)
            std::fprintf(stderr, "%8.1f %6.1f %s\n", msBetween(asked, t0), msBetween(t0, t1),
                        eng->activeScene() ? eng->activeScene()->name().c_str() : "-");
        const bool inBattle = eng->activeScene() && eng->activeScene()->name() == "Play";
        // The switch happens at the end of a frame: the battle's first drawn frame is the next.
        if (inBattle && entryMs < 0 && battleStart != Clock::time_point{})
            entryMs = msBetween(asked, t1);
        if (inBattle && battleStart == Clock::time_point{}) battleStart = t1;
        if (entryMs >= 0 && msBetween(battleStart, t1) > 2000) break;
        if (msBetween(asked, t1) > 10000) break;
    }
    std::printf("entry_ms=%.1f longest_ms=%.1f\n", entryMs, longestMs);
    return 0;
}
