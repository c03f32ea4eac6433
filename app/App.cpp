#include "app/App.h"

#include <cstdlib>

#include "app/GameLoop.h"
#include "engine/Engine.h"
#include "engine/backend/DeferredAudioBackend.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlVideoBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "game/GameTypes.h"

namespace app {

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
        audio = std::make_unique<engine::DeferredAudioBackend>(
            []() -> std::unique_ptr<engine::AudioBackend> {
                std::string audioError;
                if (auto a = engine::SdlAudioBackend::create(&audioError)) return a;
                engine::Log::warning(audioError.empty() ? "no audio device: sound is off"
                                                        : audioError);
                return nullptr;
            });
    }

    std::unique_ptr<engine::PrefStore> prefs;
    if (!setup.dataDir.empty()) {
        std::string prefsError;
        if (auto store = engine::SqlitePrefStore::open(setup.dataDir, &prefsError))
            prefs = std::move(store);
        else {
            engine::Log::error("cannot keep progress in " + setup.dataDir + ": " + prefsError +
                               "; progress of this run will not be saved");
            prefs = std::make_unique<engine::MemoryPrefStore>();
        }
    } else {
        prefs = std::make_unique<engine::MemoryPrefStore>();
    }

    if (setup.wrapPrefs) prefs = setup.wrapPrefs(std::move(prefs));

    engine::EngineConfig config;
    config.render = setup.render;
    auto eng = std::make_unique<engine::Engine>(config, std::move(video), std::move(audio),
                                                std::move(prefs),
                                                std::make_unique<engine::SeededRandom>(setup.seed));
    game::registerGameTypes(eng->registry());
    auto problems = eng->loadContent(setup.contentDir);
    if (!problems.empty()) {
        error = "the content in " + setup.contentDir + " has " + std::to_string(problems.size()) +
                " problem" + (problems.size() == 1 ? "" : "s") + ":";
        for (auto& p : problems) error += "\n  " + p.text();
        return nullptr;
    }
    eng->setPlatformIdentity(eng->content().setting("applicationId", "com.example.app"),
                             eng->content().setting("build", "release") == "development");

    std::vector<std::string> settingProblems;
    auto settings = engine::ServiceSettings::resolve(
        eng->content().settings(),
        [](const std::string& variable) -> std::optional<std::string> {
            const char* v = std::getenv(variable.c_str());
            return v ? std::optional<std::string>(v) : std::nullopt;
        },
        setup.options.settings, settingProblems);
    if (!settingProblems.empty()) {
        error = "the service settings have " + std::to_string(settingProblems.size()) + " problem" +
                (settingProblems.size() == 1 ? "" : "s") + ":";
        for (auto& p : settingProblems) error += "\n  " + p;
        return nullptr;
    }
    eng->services().configure(std::move(settings));
    return eng;
}

int run(const Options& o) {
    int status = 0;
    auto loop = GameLoop::start(o, status);
    if (!loop) return status;
    while (loop->frame()) {
    }
    return loop->finish();
}

}  // namespace app
