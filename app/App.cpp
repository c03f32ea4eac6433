#include "app/App.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/FramePacer.h"
#include "app/GameLoop.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/DeferredAudioBackend.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlRasterCache.h"
#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/backend/sdl/SdlVideoBackend.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebAudioDevice.h"
#endif
#include "engine/content/Content.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "game/GameTypes.h"

namespace app {

// The folder compiled in counts only if it exists at run time; otherwise the relative name is
// used, which resolves against the current directory.
std::string defaultContentDir() {
#ifdef LF_DEFAULT_CONTENT_DIR
    if (engine::fs::isDirectory(LF_DEFAULT_CONTENT_DIR)) return LF_DEFAULT_CONTENT_DIR;
#endif
    return "content";
}

std::string contentProblems(const std::string& dir,
                            const std::vector<engine::ContentError>& problems) {
    std::string text = "the content in " + dir + " has " + std::to_string(problems.size()) +
                       " problem" + (problems.size() == 1 ? "" : "s") + ":";
    for (auto& p : problems) text += "\n  " + p.text();
    return text;
}

namespace {

struct OpenedPrefs {
    std::unique_ptr<engine::PrefStore> store;
    std::string error;
    engine::SaveTrouble trouble = engine::SaveTrouble::None;
};

OpenedPrefs openPrefs(const std::string& dataDir) {
    OpenedPrefs opened;
    if (dataDir.empty())
        opened.store = std::make_unique<engine::MemoryPrefStore>();
    else
        opened.store = engine::SqlitePrefStore::open(dataDir, &opened.error, &opened.trouble);
    return opened;
}

}  // namespace

std::unique_ptr<engine::Engine> makeEngine(const EngineSetup& setup, std::string& error) {
    engine::EngineConfig config;
    config.render = setup.render;
    config.workerThreads = setup.options.workers;
    std::unique_ptr<engine::AudioBackend> audio;
    engine::DeferredAudioBackend* deferredAudio = nullptr;
    if (setup.headless) {
        if (setup.headlessAudio) audio = setup.headlessAudio();
        if (!audio) audio = std::make_unique<engine::NullAudioBackend>();
    } else {
        auto deferred = std::make_unique<engine::DeferredAudioBackend>(
            []() -> std::unique_ptr<engine::AudioBackend> {
                std::string audioError;
#ifdef __EMSCRIPTEN__
                // SDL's browser sound runs on the page's thread (a deprecated script node).
                if (engine::WebAudioDevice::supported())
                    if (auto a = engine::SdlAudioBackend::create(&audioError,
                                                                 &engine::WebAudioDevice::open))
                        return a;
#endif
                if (auto a = engine::SdlAudioBackend::create(&audioError)) return a;
                engine::Log::warning(audioError.empty() ? "no audio device: sound is off"
                                                        : audioError);
                return nullptr;
            });
        deferredAudio = deferred.get();
        audio = std::move(deferred);
    }
    // The window comes later: the engine starts on the null backend and is given it once open.
    auto eng = std::make_unique<engine::Engine>(
        config, std::make_unique<engine::NullVideoBackend>(), std::move(audio),
        std::make_unique<engine::MemoryPrefStore>(),
        std::make_unique<engine::SeededRandom>(setup.seed));
    game::registerGameTypes(eng->registry());

    // Everything that does not need the window runs on the workers while it opens: the saves,
    // the content, and the first screen's art (at the size the window is asked for).
    auto& workers = eng->workers();
    std::shared_ptr<engine::SdlRasterizer> rasterizer;
    if (!setup.headless) {
        rasterizer = std::make_shared<engine::SdlRasterizer>(workers);
        // The first screen's rasters are kept beside the saves, so the next start need not make
        // them. Not on the web: its saves folder is read whole from the browser's storage.
#ifndef __EMSCRIPTEN__
        if (!setup.dataDir.empty())
            rasterizer->useDiskCache(std::make_shared<const engine::SdlRasterCache>(
                engine::fs::join(setup.dataDir, "cache/rasters")));
#endif
    }
    auto prefs = workers.run([dir = setup.dataDir] { return openPrefs(dir); });
    const engine::Vec2 windowSize{static_cast<float>(setup.options.width),
                                  static_cast<float>(setup.options.height)};
    auto content = workers.run([e = eng.get(), dir = setup.contentDir, rasterizer, windowSize,
                                firstOnly = setup.checkFirstSceneOnly,
                                packPath = setup.contentPack] {
        // What the last start's first frame drew is read from disk while the content is read.
        if (rasterizer) rasterizer->askForLastFirstScreen();
        // Without its pack (none was made) the folder itself is read.
        std::optional<std::string> packText;
        if (!packPath.empty() && engine::fs::isRegularFile(packPath))
            packText = engine::fs::readText(packPath);
        const std::vector<uint8_t> packBytes =
            packText ? std::vector<uint8_t>(packText->begin(), packText->end())
                     : std::vector<uint8_t>();
        const std::vector<uint8_t>* pack = packText ? &packBytes : nullptr;
        auto problems = firstOnly ? e->loadContentFirstScene(dir, pack) : e->loadContent(dir, pack);
        const auto& order = e->content().sceneOrder();
        const engine::ScreenSprites* first =
            problems.empty() && !order.empty() ? e->screenSprites(order.front()) : nullptr;
        if (rasterizer && first) {
            first->forEachIn(windowSize, [&](const engine::SpriteToPrepare& s, engine::Vec2 px) {
                if (!s.hidden)
                    engine::SdlSpriteCache::prepare(*rasterizer, *s.sprite, px.x, px.y, true);
            });
            rasterizer->forgetOtherKept();
        }
        return problems;
    });

    std::unique_ptr<engine::SdlVideoBackend> window;
    std::string windowError;
    if (!setup.headless) {
        engine::SdlVideoBackend::Options vo;
        vo.width = setup.options.width;
        vo.height = setup.options.height;
        vo.fullscreen = setup.options.fullscreen;
        vo.title = "Lane Fighter";
        vo.renderer = setup.options.renderer;
        // The content's own faces, so text looks the same everywhere (and the web has no others).
        if (auto bold = engine::fs::join(setup.contentDir, "fonts/bold.ttf");
            engine::fs::exists(bold))
            vo.fontPath = bold;
        if (auto regular = engine::fs::join(setup.contentDir, "fonts/regular.ttf");
            engine::fs::exists(regular))
            vo.regularFontPath = regular;
        vo.workers = &workers;
        vo.rasterizer = rasterizer;
        window = engine::SdlVideoBackend::create(vo, &windowError);
    }

    OpenedPrefs& opened = prefs.get();
    std::unique_ptr<engine::PrefStore> store = std::move(opened.store);
    if (!store) {
        // Never a silent fresh store: this one keeps nothing, and the game says so on screen.
        engine::Log::error("cannot keep progress in " + setup.dataDir + ": " + opened.error +
                           "; progress of this run will not be saved");
        store = std::make_unique<engine::MemoryPrefStore>(opened.trouble);
    }
    if (setup.wrapPrefs) store = setup.wrapPrefs(std::move(store));
    eng->attachPrefs(std::move(store));
    const auto problems = content.get();
    if (!setup.headless && !window) {
        error = windowError;
        return nullptr;
    }
    if (!problems.empty()) {
        error = contentProblems(setup.contentDir, problems);
        return nullptr;
    }
    if (window) {
        eng->attachVideo(std::move(window));
        // Sounds are made for a real device only, and kept beside the saves between runs. Not on
        // the web: its saves folder is read whole from the browser's storage before every start.
#ifndef __EMSCRIPTEN__
        if (!setup.dataDir.empty())
            eng->audio().setCacheDir(engine::fs::join(setup.dataDir, "cache/sounds"));
#endif
    }
    if (deferredAudio) deferredAudio->openInBackground(workers);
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
        // A wrong value in settings.json is broken content; one from --setting or the
        // environment is a bad command line.
        auto fromOutside = [](const std::string& p) {
            return p.find("--setting") != std::string::npos ||
                   p.find("the environment") != std::string::npos;
        };
        const bool content = std::any_of(settingProblems.begin(), settingProblems.end(),
                                         [&](const std::string& p) { return !fromOutside(p); });
        error = (content ? "the content in " + setup.contentDir + " has broken service settings, "
                         : std::string("the service settings have ")) +
                std::to_string(settingProblems.size()) + " problem" +
                (settingProblems.size() == 1 ? "" : "s") + ":";
        for (auto& p : settingProblems) error += "\n  " + p;
        return nullptr;
    }
    eng->services().configure(std::move(settings));
    return eng;
}

namespace {
// SIGINT or SIGTERM (Ctrl-C in a terminal, a soak script's stop) end the run as a quit does:
// after the frame, with the save closed properly.
volatile std::sig_atomic_t stopRequested = 0;
// A signal handler may do little more than set a flag of this type; the loop in run reads it
// between frames.
void requestStop(int) {
    stopRequested = 1;
}
}  // namespace

int run(const Options& o, bool leaveToExit) {
    int status = 0;
    auto loop = GameLoop::start(o, status);
    if (!loop) return status;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // A window is drawn no faster than its display shows it; headless runs go flat out.
    FramePacer pacer;
    while (!stopRequested && loop->frame())
        if (!o.headless) pacer.waitForNextFrame(loop->engine().video().refreshRate());
    status = loop->finish();
    if (leaveToExit) loop->leaveToExit();
    return status;
}

}  // namespace app
