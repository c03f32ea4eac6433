// Contact finding from 6 to 500 trigger boxes, each moving a little every frame so contacts
// start and end. Characters and strikes: about a unit wide and two tall, on the lane's floor.
//   BM_Contacts             as many boxes to a unit of lane at every count (the lane grows with
//                           them): the work should grow about linearly
//   BM_ContactsCrowdedLane  all on the game's 36-unit lane: the overlapping pairs themselves
//                           grow with the square of the count, and so must their bookkeeping
// The counter "pairs" is the number of boxes overlapping one another in a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefStore.h"

namespace {

void contacts(benchmark::State& state, float laneLength) {
    engine::Log::setEchoToStderr(false);
    engine::Engine eng(engine::EngineConfig{}, std::make_unique<engine::NullVideoBackend>(),
                       std::make_unique<engine::NullAudioBackend>(),
                       std::make_unique<engine::MemoryPrefStore>(),
                       std::make_unique<engine::SeededRandom>(1));
    engine::SeededRandom random(3);
    const int n = static_cast<int>(state.range(0));
    const float half = laneLength * 0.5f;
    std::vector<engine::Collider2D*> boxes;
    std::vector<float> speed;
    for (int i = 0; i < n; ++i) {
        auto& o = eng.createObject("Box");
        o.transform().localPosition = {random.range(-half, half), random.range(-3.8f, -2.f), 0};
        auto& c = o.addComponent<engine::Collider2D>();
        c.size = {random.range(0.5f, 1.5f), random.range(1.f, 2.5f)};
        boxes.push_back(&c);
        speed.push_back(random.range(-0.05f, 0.05f));
    }
    for (auto _ : state) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            auto& p = boxes[i]->transform().localPosition;
            p.x += speed[i];
            if (p.x < -half || p.x > half) speed[i] = -speed[i];
        }
        eng.physics().step();
    }
    long pairs = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            pairs += boxes[i]->worldBounds().overlaps(boxes[j]->worldBounds());
    state.counters["pairs"] = static_cast<double>(pairs);
    state.SetComplexityN(n);
}

void BM_Contacts(benchmark::State& state) {
    contacts(state, 36.f * static_cast<float>(state.range(0)) / 12.f);
}
void BM_ContactsCrowdedLane(benchmark::State& state) {
    contacts(state, 36.f);
}

BENCHMARK(BM_Contacts)
    ->Arg(6)
    ->Arg(12)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ContactsCrowdedLane)
    ->Arg(6)
    ->Arg(12)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(192)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
