// How the crowd shares the lane: plays battles headless with the bot, for a fighter with the
// new player's blows but who cannot fall (so every battle runs its full length with the spawner's
// caps full), and every half second of the fight looks at where the bodies stand along the lane:
// whether any two enemies (regular ones and the boss) stand closer than 0.75 units, or than 0.3,
// and whether any enemy stands inside the fighter (closer than 0.3). Prints the share of samples
// with each, per level over the seeds, and the fighter's height as a share of the view's.
//   crowd_probe [--levels 1,12,27,48] [--seeds 10] [--seconds 120]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameSession.h"
#include "game/battle/GameController.h"
#include "game/bots/AutoplayBot.h"
#include "game/core/ContentNames.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/LaneEnemy.h"

namespace {

struct Tally {
    long samples = 0, near = 0, onTop = 0, inFighter = 0;
    void add(const Tally& o) {
        samples += o.samples, near += o.near, onTop += o.onTop, inFighter += o.inFighter;
    }
};

double share(long n, long of) {
    return of ? 100.0 * static_cast<double>(n) / static_cast<double>(of) : 0;
}

/// The fighter's drawn height (every sprite of it, as placed at rest) over the view's height.
double heightShare(engine::Engine& eng, engine::GameObject& fighter) {
    std::vector<engine::SpriteRenderer*> parts;
    fighter.getComponentsInChildren<engine::SpriteRenderer>(parts);
    float lo = 1e9f, hi = -1e9f;
    for (engine::SpriteRenderer* r : parts) {
        if (!r->sprite || !r->enabled()) continue;
        const engine::Vec2 size = r->size.x > 0 ? r->size : r->sprite.asset->worldSize();
        const engine::Vec3 s = r->transform().lossyScale();
        const float h = std::abs(size.y * s.y), w = std::abs(size.x * s.x);
        // A turned part reaches as far as its turned box does.
        const float a = r->transform().rotation() * 3.14159265f / 180.f;
        const float reach = 0.5f * (std::abs(h * std::cos(a)) + std::abs(w * std::sin(a)));
        const float y = r->transform().position().y;
        lo = std::min(lo, y - reach), hi = std::max(hi, y + reach);
    }
    const engine::Camera* cam = engine::Camera::main(eng);
    return cam && hi > lo ? (hi - lo) / (2 * cam->orthographicSize) : 0;
}

Tally probe(int level, uint64_t seed, double seconds, double* height) {
    app::EngineSetup setup;
    setup.contentDir = app::defaultContentDir();
    setup.render = false;
    setup.seed = seed;
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng) {
        std::fprintf(stderr, "crowd_probe: %s\n", error.c_str());
        std::exit(1);
    }
    for (engine::PrefKey k : {game::keys::BaseDefLevel, game::keys::BaseHealthLevel})
        eng->prefs().setInt(k, 100);
    game::GameSession session(*eng, {level, false});
    session.begin();
    game::AutoplayBot bot(*eng);
    const float dt = 1.f / 60.f;
    Tally t;
    double fought = 0, sinceSample = 0;
    for (long frame = 0; frame < static_cast<long>((seconds + 10) * 60); ++frame) {
        eng->step(dt);
        bot.afterFrame();
        game::GameController* gc = game::GameController::instance.get();
        if (!gc) continue;
        engine::GameObject* fighter = gc->MainCharacterObj.get();
        if (height && *height == 0 && fighter) *height = heightShare(*eng, *fighter);
        if (gc->isWin) {
            if (fought > 0) break;  // the battle is over
            continue;               // the intro
        }
        fought += dt;
        sinceSample += dt;
        if (fought > seconds) break;
        if (sinceSample < 0.5) continue;
        sinceSample -= 0.5;
        std::vector<float> xs;
        eng->forEachRoot([&](engine::GameObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* e = o.getComponent<game::LaneEnemy>(); e && !e->isDeath)
                xs.push_back(o.transform().position().x);
            if (auto* b = o.getComponent<game::Boss_Controller>(); b && !b->isBoss_Death)
                xs.push_back(o.transform().position().x);
        });
        std::sort(xs.begin(), xs.end());
        float closest = 1e9f;
        for (size_t i = 1; i < xs.size(); ++i) closest = std::min(closest, xs[i] - xs[i - 1]);
        const float px = fighter ? fighter->transform().position().x : 0.f;
        bool inside = false;
        for (float x : xs) inside = inside || std::abs(x - px) < 0.3f;
        ++t.samples;
        t.near += closest < 0.75f;
        t.onTop += closest < 0.3f;
        t.inFighter += inside;
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels = {1, 12, 27, 48};
    int seeds = 10;
    double seconds = 120;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--levels") {
            levels.clear();
            std::stringstream in(v);
            for (std::string item; std::getline(in, item, ',');)
                levels.push_back(std::atoi(item.c_str()));
            ++i;
        } else if (a == "--seeds") {
            seeds = std::atoi(v.c_str()), ++i;
        } else if (a == "--seconds") {
            seconds = std::atof(v.c_str()), ++i;
        } else {
            std::printf("usage: crowd_probe [--levels 1,12,27,48] [--seeds N] [--seconds T]\n");
            return a == "--help" ? 0 : 1;
        }
    }
    engine::Log::setEchoToStderr(false);
    double height = 0;
    Tally all;
    std::printf(
        "level  samples  pair < 0.75  pair < 0.3  in the fighter  (share of samples; worst "
        "seed)\n");
    for (int level : levels) {
        Tally sum;
        double worstNear = 0;
        for (int s = 1; s <= seeds; ++s) {
            const Tally t = probe(level, static_cast<uint64_t>(s), seconds, &height);
            worstNear = std::max(worstNear, share(t.near, t.samples));
            sum.add(t);
        }
        all.add(sum);
        std::printf("%5d  %7ld  %10.2f%%  %9.2f%%  %13.2f%%  (%.1f%%)\n", level, sum.samples,
                    share(sum.near, sum.samples), share(sum.onTop, sum.samples),
                    share(sum.inFighter, sum.samples), worstNear);
    }
    std::printf("  all  %7ld  %10.2f%%  %9.2f%%  %13.2f%%\n", all.samples,
                share(all.near, all.samples), share(all.onTop, all.samples),
                share(all.inFighter, all.samples));
    std::printf("fighter's height: %.3f of the view's\n", height);
    return 0;
}
