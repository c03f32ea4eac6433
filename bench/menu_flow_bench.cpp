#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Click.h"
#include "game/menus/UIMapManager.h"

// The menus as a player goes through them. Headless by default; with LF_BENCH_WINDOW=1 (under
// a display or xvfb-run) in a real window, drawing every frame.
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;

std::unique_ptr<engine::Engine> bootToHub(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    app::EngineSetup setup;
    setup.contentDir = LF_CONTENT_DIR;
    const char* window = std::getenv("LF_BENCH_WINDOW");
    setup.headless = !(window && std::string(window) == "1");
    // Leaving a battle asks for an interstitial; these rounds measure the menus, not the ad.
    setup.options.settings.emplace_back("localAds.fail", "interstitial");
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng || !eng->start()) {
        state.SkipWithError(error.empty() ? "cannot start" : error.c_str());
        return nullptr;
    }
    for (int i = 0; i < 150 && !(eng->activeScene() && eng->activeScene()->name() == "Home"); ++i)
        eng->step(kDt);
    for (int i = 0; i < 10; ++i) eng->step(kDt);  // the hub's art is drawn once
    return eng;
}

std::string sceneOf(engine::Engine& eng) {
    return eng.activeScene() ? eng.activeScene()->name() : "";
}

// Steps until the scene is `name` and one frame of it has been drawn; false after `frames`.
bool stepInto(engine::Engine& eng, const std::string& name, int frames) {
    for (int i = 0; i < frames; ++i) {
        eng.step(kDt);
        if (sceneOf(eng) == name) {
            eng.step(kDt);
            return true;
        }
    }
    return false;
}

long residentKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? resident * 4 : 0;
}

// From the end of the half-second wait after a level's click (the frame in which the battle's
// background load begins) to the end of the battle's first drawn frame. Each repetition goes
// back to the world map first; the first battle of the process counts like any other.
void BM_LevelClickToFirstBattleFrame(benchmark::State& state) {
    auto eng = bootToHub(state);
    if (!eng) return;
    int frames = 0;
    for (auto _ : state) {
        eng->loadScene("Level");
        if (!stepInto(*eng, "Level", 5) || !engine::click(*eng, "Canvas/World1/Level1")) {
            state.SkipWithError("no level button");
            return;
        }
        auto* map = eng->findObjectOfType<game::UIMapManager>();
        // The load begins during the sequences of the frame in which the wait ends: count from
        // the start of that frame.
        auto begun = Clock::now();
        while (map && !map->sceneLoad()) {
            begun = Clock::now();
            eng->step(kDt);
        }
        int n = 0;
        std::string times;
        while (sceneOf(*eng) != "Play" && n < 30) {
            auto t = Clock::now();
            eng->step(kDt);
            times += std::to_string(
                         std::chrono::duration<double, std::milli>(Clock::now() - t).count()) +
                     " ";
            ++n;
        }
        auto t = Clock::now();
        eng->step(kDt);  // the battle's first frame
        times +=
            std::to_string(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        if (std::getenv("LF_BENCH_FRAMES")) std::fprintf(stderr, "%s\n", times.c_str());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begun).count());
        frames = n + 2;
    }
    state.counters["frames_after_wait"] = frames;
}
BENCHMARK(BM_LevelClickToFirstBattleFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Home, world map, level 1, three seconds of battle, pause, home: fifty times. Reports the
// resident memory after the first round and after the last.
void BM_HomeMapBattleHomeFiftyTimes(benchmark::State& state) {
    auto eng = bootToHub(state);
    if (!eng) return;
    long first = 0, last = 0, highest = 0;
    for (auto _ : state) {
        for (int round = 1; round <= 50; ++round) {
            bool ok = engine::click(*eng, "Canvas/MapButton") && stepInto(*eng, "Level", 5) &&
                      engine::click(*eng, "Canvas/World1/Level1") && stepInto(*eng, "Play", 60);
            for (int i = 0; ok && i < 180; ++i) eng->step(kDt);
            ok = ok && engine::click(*eng, "Canvas/HUD/TopBar/Pause");
            eng->step(kDt);
            ok = ok && engine::click(*eng, "Canvas/PausePanel/Frame/Home") &&
                 stepInto(*eng, "Home", 5);
            if (!ok) {
                state.SkipWithError(
                    ("round " + std::to_string(round) + " lost its way on " + sceneOf(*eng))
                        .c_str());
                return;
            }
            for (int i = 0; i < 5; ++i) eng->step(kDt);
            last = residentKb();
            if (round == 1) first = last;
            if (std::getenv("LF_BENCH_FRAMES"))
                std::fprintf(stderr, "round %d: %ld kB, %zu lasting objects\n", round, last,
                             eng->persistentScene().roots().size());
            highest = std::max(highest, last);
        }
    }
    state.counters["rss_kb_round_1"] = static_cast<double>(first);
    state.counters["rss_kb_round_50"] = static_cast<double>(last);
    state.counters["rss_kb_highest"] = static_cast<double>(highest);
}
BENCHMARK(BM_HomeMapBattleHomeFiftyTimes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
