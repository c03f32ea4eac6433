// Frame time of a drawn battle at the enemy caps, in a real window (run it under xvfb-run), with
// vsync off: level 50 with the bot playing a fighter too strong to fall, so the spawner keeps the
// caps full. Prints the median, 99th percentile and longest frame (the whole step: update,
// drawing and present) and the CPU time per frame across all of the process's threads.
// --scene Level measures the world map at rest instead (from the hub, as a player opens it).
// --whole 1 has every frame drawn whole, as if the window had lost its picture (a software
// renderer otherwise draws only what changed, and nothing at all when nothing moved).
//   battle_render [--renderer auto|gl|software] [--size WxH] [--frames N] [--level N] [--seed S]
//                 [--scene Play|Level] [--whole 0|1]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlVideoBackend.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/Scene.h"
#include "game/StrongFighterBattle.h"

namespace {

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1,
                      static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    app::EngineSetup setup;
    setup.contentDir = app::defaultContentDir();
    setup.headless = false;
    int frames = 1800, level = 50;
    std::string scene = "Play";
    bool whole = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--renderer")
            setup.options.renderer = v;
        else if (a == "--frames")
            frames = std::atoi(v.c_str());
        else if (a == "--level")
            level = std::atoi(v.c_str());
        else if (a == "--seed")
            setup.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--scene")
            scene = v;
        else if (a == "--whole")
            whole = v == "1";
        else if (a == "--size" && std::sscanf(v.c_str(), "%dx%d", &setup.options.width,
                                              &setup.options.height) != 2) {
            std::fprintf(stderr, "battle_render: --size takes WIDTHxHEIGHT\n");
            return 1;
        }
    }
    const bool battle = scene == "Play";
    setenv("SDL_RENDER_VSYNC", "0", 1);
    engine::Log::setEchoToStderr(false);
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng) {
        std::fprintf(stderr, "battle_render: %s\n", error.c_str());
        return 1;
    }
    // The map is opened from the hub (level 0), as a player opens it; nothing plays there.
    game::StrongFighterBattle run(*eng, battle ? level : 0);
    auto step = [&] {
        if (whole) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            SDL_PushEvent(&e);
        }
        run.frame(battle);
    };
    if (!run.begin(battle)) return 1;
    if (!battle) {
        for (int i = 0; i < 600 && !(eng->activeScene() && eng->activeScene()->name() == "Home");
             ++i)
            step();
        if (!eng->loadScene(engine::SceneName(scene))) return 1;
        for (int i = 0; i < 300; ++i) step();  // the map's arrival
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    long enemies = 0;
    const double cpu0 = cpuMs();
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        enemies +=
            eng->pools().activeCount("EnemiesMelees") + eng->pools().activeCount("EnemiesGuns");
    }
    const double cpu = cpuMs() - cpu0;
    auto* sdl = dynamic_cast<engine::SdlVideoBackend*>(&eng->video());
    std::printf(
        "scene=%s size=%dx%d whole=%d renderer=%s frames=%d median_ms=%.2f p99_ms=%.2f max_ms=%.2f "
        "cpu_per_frame_ms=%.2f "
        "enemies=%.1f\n",
        scene.c_str(), setup.options.width, setup.options.height, whole ? 1 : 0,
        sdl ? sdl->rendererName().c_str() : "?", frames, percentile(ms, 0.5), percentile(ms, 0.99),
        percentile(ms, 1.0), cpu / frames, static_cast<double>(enemies) / frames);
    return 0;
}
