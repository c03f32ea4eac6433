#include "app/App.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "app/ScriptPlayer.h"
#include "engine/Engine.h"
#include "engine/backend/DeferredAudioBackend.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlVideoBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "game/GameTypes.h"
#include "game/GameSession.h"

namespace app {

using Clock = std::chrono::steady_clock;

namespace {
// Taken while the program is still being set up, before main runs.
const Clock::time_point kProgramStart = Clock::now();
}  // namespace

std::string defaultContentDir() {
#ifdef LF_DEFAULT_CONTENT_DIR
    if (engine::fs::isDirectory(LF_DEFAULT_CONTENT_DIR)) return LF_DEFAULT_CONTENT_DIR;
#endif
    return "content";
}

std::unique_ptr<engine::Engine> makeEngine(const EngineSetup& setup, std::string& error) {
    std::unique_ptr<engine::VideoBackend> video;
    std::unique_ptr<engine::AudioBackend> audio;
    if (setup.headless) {
        video = std::make_unique<engine::NullVideoBackend>();
        audio = std::make_unique<engine::NullAudioBackend>();
    } else {
        engine::SdlVideoBackend::Options vo;
        vo.width = setup.options.width;
        vo.height = setup.options.height;
        vo.fullscreen = setup.options.fullscreen;
        auto sdl = engine::SdlVideoBackend::create(vo, &error);
        if (!sdl) return nullptr;
        video = std::move(sdl);
        audio = std::make_unique<engine::DeferredAudioBackend>([]() -> std::unique_ptr<engine::AudioBackend> {
            std::string audioError;
            if (auto a = engine::SdlAudioBackend::create(&audioError)) return a;
            engine::Log::warning(audioError.empty() ? "no audio device: sound is off" : audioError);
            return nullptr;
        });
    }

    std::unique_ptr<engine::PrefStore> prefs;
    if (!setup.dataDir.empty()) {
        std::string prefsError;
        if (auto store = engine::SqlitePrefStore::open(setup.dataDir, &prefsError)) prefs = std::move(store);
        else {
            engine::Log::error("cannot keep progress in " + setup.dataDir + ": " + prefsError +
                               "; progress of this run will not be saved");
            prefs = std::make_unique<engine::MemoryPrefStore>();
        }
    } else {
        prefs = std::make_unique<engine::MemoryPrefStore>();
    }

    engine::EngineConfig config;
    config.render = setup.render;
    auto eng = std::make_unique<engine::Engine>(config, std::move(video), std::move(audio), std::move(prefs),
                                                std::make_unique<engine::SeededRandom>(setup.seed));
    game::registerGameTypes(eng->registry());
    auto problems = eng->loadContent(setup.contentDir);
    if (!problems.empty()) {
        error = "the content in " + setup.contentDir + " has " + std::to_string(problems.size()) + " problem" +
                (problems.size() == 1 ? "" : "s") + ":";
        for (auto& p : problems) error += "\n  " + p.text();
        return nullptr;
    }
    eng->setPlatformIdentity(eng->content().setting("applicationId", "com.example.app"),
                             eng->content().setting("build", "release") == "development");
    return eng;
}

int run(const Options& o) {
    const auto processStart = kProgramStart;
    EngineSetup setup;
    setup.contentDir = o.contentDir.empty() ? defaultContentDir() : o.contentDir;
    setup.dataDir = o.dataDir.empty() ? engine::fs::defaultDataDir("lanefighter") : o.dataDir;
    setup.headless = o.headless;
    setup.seed = o.seedGiven ? o.seed : static_cast<uint64_t>(Clock::now().time_since_epoch().count());
    setup.options = o;

    ScriptPlayer script;
    if (!o.script.empty()) {
        std::string err;
        auto text = engine::fs::readText(o.script, &err);
        if (!text || !script.load(*text, err)) {
            std::fprintf(stderr, "lanefighter: %s\n", err.c_str());
            return 1;
        }
    }

    std::string error;
    auto eng = makeEngine(setup, error);
    if (!eng) {
        std::fprintf(stderr, "lanefighter: %s\n", error.c_str());
        return error.rfind("the content", 0) == 0 ? 2 : 1;
    }
    engine::Log::info("saved progress lives in " + setup.dataDir);

    game::GameSession session(*eng, {o.level, o.autoplay});
    if (!session.begin()) return 1;

    int status = 0;
    auto last = Clock::now();
    bool reportedFirstFrame = false;
    double firstFrameMs = 0;
    double stepSeconds = 0;
    long steps = 0;
    for (int frame = 1; o.frames < 0 || frame <= o.frames; ++frame) {
        if (!o.script.empty()) {
            std::string err;
            auto r = script.beforeFrame(*eng, err);
            if (r == ScriptPlayer::Result::Failed) {
                std::fprintf(stderr, "lanefighter: %s\n", err.c_str());
                status = 3;
                break;
            }
            if (r == ScriptPlayer::Result::Quit) break;
        }

        float dt = o.fixedStep;
        auto now = Clock::now();
        if (!o.fixedDt) dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        auto stepStart = Clock::now();
        eng->step(dt);
        session.afterFrame();
        stepSeconds += std::chrono::duration<double>(Clock::now() - stepStart).count();
        ++steps;

        if (!reportedFirstFrame) {
            reportedFirstFrame = true;
            auto drawn = eng->renderer().firstPresent();
            if (drawn == Clock::time_point{}) drawn = Clock::now();
            firstFrameMs = std::chrono::duration<double, std::milli>(drawn - processStart).count();
            engine::Log::info("first frame drawn after " + std::to_string(static_cast<int>(firstFrameMs)) + " ms");
        }
        if (eng->input().getKeyDown("F11")) eng->video().setFullscreen(!eng->video().fullscreen());

        auto shoot = [&](const std::string& path) {
            std::string err;
            if (eng->video().saveScreenshot(path, err)) engine::Log::info("screenshot " + path);
            else {
                std::fprintf(stderr, "lanefighter: cannot save screenshot %s: %s\n", path.c_str(), err.c_str());
                status = 1;
            }
        };
        if (auto req = script.takeScreenshotRequest(); !req.empty()) shoot(req);
        if (!o.screenshot.empty() && frame == o.frames) shoot(o.screenshot);
        script.afterFrame(dt);
        if (eng->quitRequested()) break;
    }

    if (o.stats) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("first_frame_ms=%.1f peak_rss_kb=%ld frames=%ld avg_frame_ms=%.3f\n", firstFrameMs, usage.ru_maxrss,
                    steps, steps ? 1000.0 * stepSeconds / static_cast<double>(steps) : 0.0);
    }
    if (o.dumpPrefs)
        for (auto& [k, v] : eng->prefs().entries()) std::printf("%s=%d\n", k.c_str(), v);
    return status;
}

}  // namespace app
