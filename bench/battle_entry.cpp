// Entering a battle as a player does, in a real window (run it under xvfb-run): from the hub to
// the world map, a click on level 1, the map's half-second wait, the battle loading in the
// background, and two seconds of battle. Frames are paced like the game's own loop (real time,
// no faster than the display). Each run prints
//   after_wait_ms  from the end of the wait (the frame in which the load begins) to the return of
//                  the battle's first present: the aim is under 100 ms
//   click_ms       the same from the click
//   longest_ms     the longest frame from the click to two seconds into the battle: within one
//                  refresh at 60 Hz (16.7 ms)
// The first run is a player's first battle of the session (nothing of it drawn before); later
// runs go back to the map and enter again.
//   battle_entry [--renderer auto|gl|software] [--runs N] [--data-dir DIR] [--verbose 1]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/App.h"
#include "app/FramePacer.h"
#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Click.h"
#include "game/GameSession.h"
#include "game/menus/UIMapManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

std::string sceneOf(engine::Engine& eng) {
    return eng.activeScene() ? eng.activeScene()->name() : "";
}

}  // namespace

int main(int argc, char** argv) {
    app::EngineSetup setup;
    setup.contentDir = app::defaultContentDir();
    setup.headless = false;
    int runs = 3;
    bool verbose = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--renderer")
            setup.options.renderer = v;
        else if (a == "--runs")
            runs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--verbose")
            verbose = v == "1";
        else if (a == "--data-dir")
            setup.dataDir = v;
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
    Clock::time_point frameEnd = last;
    app::FramePacer pacer;
    // One frame as the game's loop runs it; returns how long it took (the wait for the next one
    // not counted).
    auto frame = [&] {
        const auto start = Clock::now();
        eng->step(std::min(0.1f, std::chrono::duration<float>(start - last).count()));
        session.afterFrame();
        last = start;
        frameEnd = Clock::now();
        const double ms = msBetween(start, frameEnd);
        pacer.waitForNextFrame(eng->video().refreshRate());
        return ms;
    };
    auto until = [&](const std::string& scene, double seconds) {
        const auto t0 = Clock::now();
        while (sceneOf(*eng) != scene && msBetween(t0, Clock::now()) < seconds * 1000) frame();
        return sceneOf(*eng) == scene;
    };
    if (!until("Home", 5)) {
        std::fprintf(stderr, "battle_entry: the hub did not show\n");
        return 1;
    }
    for (int run = 1; run <= runs; ++run) {
        eng->loadScene("Level");
        if (!until("Level", 2)) return 1;
        for (int i = 0; i < 30; ++i) frame();  // the map shown for a moment
        if (!engine::click(*eng, "Canvas/World1/Level1")) {
            std::fprintf(stderr, "battle_entry: no level button on the world map\n");
            return 1;
        }
        const auto clicked = Clock::now();
        auto* map = eng->findObjectOfType<game::UIMapManager>();
        double longest = 0;
        Clock::time_point waitOver{}, firstBattleFrame{}, battleStart{};
        while (msBetween(clicked, Clock::now()) < 10000) {
            const bool loading = map && map->sceneLoad();
            const auto t0 = Clock::now();
            const double ms = frame();
            longest = std::max(longest, ms);
            if (!loading && map && map->sceneLoad() && waitOver == Clock::time_point{})
                waitOver = t0;
            if (verbose)
                std::fprintf(stderr, "%8.1f %6.1f %s\n", msBetween(clicked, t0), ms,
                             sceneOf(*eng).c_str());
            if (sceneOf(*eng) != "Play") continue;
            map = nullptr;  // gone with its scene
            // The switch is made at the end of a frame: the battle is first drawn in the next.
            if (battleStart == Clock::time_point{}) {
                battleStart = frameEnd;
            } else if (firstBattleFrame == Clock::time_point{}) {
                firstBattleFrame = frameEnd;
            } else if (msBetween(firstBattleFrame, frameEnd) > 2000) {
                break;
            }
        }
        if (firstBattleFrame == Clock::time_point{}) {
            std::fprintf(stderr, "battle_entry: the battle did not start\n");
            return 1;
        }
        std::printf("run=%d after_wait_ms=%.1f click_ms=%.1f longest_ms=%.1f\n", run,
                    msBetween(waitOver, firstBattleFrame), msBetween(clicked, firstBattleFrame),
                    longest);
    }
    return 0;
}
