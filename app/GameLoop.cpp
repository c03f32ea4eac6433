#include "app/GameLoop.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#else
#include <sys/resource.h>
#endif

#include "app/App.h"
#include "app/OutputPaths.h"
#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/input/Input.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/GameSession.h"
#include "game/bots/BattleStateHash.h"
#include "game/core/GameSettings.h"

namespace app {

namespace {

// Taken while the program is still being set up, before main runs.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

long peakMemoryKb() {
#ifdef __EMSCRIPTEN__
    // The browser's heap only grows: its size is its peak.
    return static_cast<long>(emscripten_get_heap_size() / 1024);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

// A script is a few thousand lines; more than this is not a script.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;

/// What a script says about the run fills in what the command line left open.
Options withScriptSetup(Options o, const ScriptPlayer& script) {
    if (auto seed = script.seed()) {
        if (!o.seedGiven) {
            o.seed = *seed;
            o.seedGiven = true;
        } else if (o.seed != *seed) {
            engine::Log::warning("the script was recorded with seed " + std::to_string(*seed) +
                                 "; --seed " + std::to_string(o.seed) + " plays another run");
        }
    }
    if (auto step = script.fixedStep(); step && !o.fixedStepGiven) {
        o.fixedDt = true;
        o.fixedStep = *step;
    }
    if (auto level = script.level(); level && o.level == 0) o.level = *level;
    if (script.botFightsOnly()) {
        o.autoplay = true;
        o.botFightsOnly = true;
    }
    // The command line's settings come after the script's, so they win.
    auto settings = script.settings();
    settings.insert(settings.end(), o.settings.begin(), o.settings.end());
    o.settings = settings;
    return o;
}

}  // namespace

std::unique_ptr<GameLoop> GameLoop::start(const Options& given, int& status) {
    std::unique_ptr<GameLoop> loop(new GameLoop());
    if (!given.script.empty()) {
        std::string err;
        auto text = engine::fs::readText(given.script, &err, kMaxScriptBytes);
        if (!text || !loop->script_.load(*text, err)) {
            std::fprintf(stderr, "lanefighter: %s\n", err.c_str());
            status = 1;
            return nullptr;
        }
    }
    Options o = withScriptSetup(given, loop->script_);
    // A recording replays exactly only when every frame is the same length.
    if (!o.record.empty()) o.fixedDt = true;
    loop->options_ = o;

    EngineSetup setup;
    setup.contentDir = o.contentDir.empty() ? defaultContentDir() : o.contentDir;
    setup.dataDir = o.dataDir.empty() ? engine::fs::defaultDataDir("lanefighter") : o.dataDir;
    setup.headless = o.headless;
    // A seed from the clock stays within what --seed and a recorded script accept.
    setup.seed = o.seedGiven ? o.seed
                             : static_cast<uint64_t>(Clock::now().time_since_epoch().count()) &
                                   ((uint64_t{1} << 62) - 1);
    setup.options = o;
#ifdef __EMSCRIPTEN__
    // A browser shows nothing until main returns: the splash first, the rest checked behind it.
    setup.checkFirstSceneOnly = !o.headless;
    // The build packs its own content (web/CMakeLists.txt): no text to parse before the splash.
    if (o.contentDir.empty()) setup.contentPack = setup.contentDir + ".pack";
#endif

    // Nothing the run writes may land in the save folder or over a save, whatever the address or
    // command line says.
    struct Output {
        const char* what;
        std::string path;
    };
    std::vector<Output> outputs = {
        {"--record", o.record}, {"--frame-log", o.frameLog}, {"--screenshot", o.screenshot}};
    for (auto& [line, path] : loop->script_.screenshots())
        outputs.push_back({"the script's screenshot", path});
    for (const Output& out : outputs) {
        if (out.path.empty()) continue;
        if (const std::string problem = outputProblem(out.path, setup.dataDir); !problem.empty()) {
            std::fprintf(stderr, "lanefighter: %s: %s\n", out.what, problem.c_str());
            status = 1;
            return nullptr;
        }
        if (o.headless && out.what != std::string("--record") &&
            out.what != std::string("--frame-log")) {
            std::fprintf(stderr,
                         "lanefighter: %s %s: screenshots need a window (run without "
                         "--headless, e.g. under xvfb-run)\n",
                         out.what, out.path.c_str());
            status = 1;
            return nullptr;
        }
    }

    if (!o.frameLog.empty() && !loop->frameLog_.open(o.frameLog)) {
        std::fprintf(stderr, "lanefighter: cannot write %s\n", o.frameLog.c_str());
        status = 1;
        return nullptr;
    }

    std::string error;
    loop->engine_ = makeEngine(setup, error);
    if (!loop->engine_) {
        std::fprintf(stderr, "lanefighter: %s\n", error.c_str());
        status = error.rfind("the content", 0) == 0 ? 2 : 1;
        return nullptr;
    }
    engine::Log::info("saved progress lives in " + setup.dataDir);
    loop->contentDir_ = setup.contentDir;
    if (setup.checkFirstSceneOnly) loop->contentCheck_ = loop->engine_->checkRestOfContent();

    if (!o.record.empty()) {
        std::string err;
        if (!loop->recorder_.open(
                o.record, {setup.seed, o.fixedStep, o.level, o.autoplay, o.settings}, err)) {
            std::fprintf(stderr, "lanefighter: cannot record: %s\n", err.c_str());
            status = 1;
            return nullptr;
        }
        loop->recorder_.attach(*loop->engine_);
        InputRecorder* recorder = &loop->recorder_;
        loop->script_.onPress = [recorder](const std::string& line) { recorder->scripted(line); };
        engine::Log::info("recording input to " + o.record);
    }

    loop->session_ = std::make_unique<game::GameSession>(
        *loop->engine_,
        game::SessionOptions{o.level, o.autoplay, o.script.empty(), o.botFightsOnly});
    if (!loop->session_->begin()) {
        status = 1;
        return nullptr;
    }
    loop->last_ = Clock::now();
    status = 0;
    return loop;
}

// Defined here because unique_ptr needs the full Engine and GameSession types to delete them.
// Members are destroyed in reverse order, so the session goes before the engine it was built on.
GameLoop::~GameLoop() = default;

bool GameLoop::frame() {
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    ++frame_;
    recorder_.beginFrame(frame_);
    if (!options_.script.empty()) {
        std::string err;
        auto r = script_.beforeFrame(*engine_, err);
        if (r == ScriptPlayer::Result::Failed) {
            std::fprintf(stderr, "lanefighter: %s\n", err.c_str());
            status_ = 3;
            return false;
        }
        if (r == ScriptPlayer::Result::Quit) return false;
    }

    float dt = options_.fixedStep;
    auto now = Clock::now();
    if (!options_.fixedDt) dt = std::min(0.1f, std::chrono::duration<float>(now - last_).count());
    last_ = now;
    auto stepStart = Clock::now();
    engine_->step(dt);
    session_->afterFrame();
    if (session_->failed()) {
        status_ = 1;
        return false;
    }
    const auto stepEnd = Clock::now();
    stepSeconds_ += std::chrono::duration<double>(stepEnd - stepStart).count();
    ++steps_;
    frameLog_.frame(static_cast<int>(frame_),
                    engine_->activeScene() ? engine_->activeScene()->name() : "", stepStart,
                    stepEnd, script_.lastAction());

    if (firstFrameMs_ < 0) {
        auto drawn = engine_->renderer().firstPresent();
        if (drawn == Clock::time_point{}) drawn = Clock::now();
        firstPresent_ = drawn;
        firstFrameMs_ = std::chrono::duration<double, std::milli>(drawn - kProgramStart).count();
        engine::Log::info("first frame drawn after " +
                          std::to_string(static_cast<int>(firstFrameMs_)) + " ms");
        engine_->workers().yieldToFrames();
    }
    // Remembered like the settings panel's choice.
    if (engine_->input().getKeyDown("F11"))
        game::GameSettings::setFullScreen(*engine_, !engine_->video().fullscreen());

    if (contentCheck_ && contentCheck_->ready()) {
        const auto problems = std::move(contentCheck_->get());
        contentCheck_.reset();
        if (!problems.empty()) {
            std::fprintf(stderr, "lanefighter: %s\n",
                         contentProblems(contentDir_, problems).c_str());
            status_ = 2;
            return false;
        }
    }
    if (auto req = script_.takeScreenshotRequest(); !req.empty()) shoot(req);
    if (!options_.screenshot.empty() && frame_ == options_.frames) shoot(options_.screenshot);
    script_.afterFrame(dt);
    if (engine_->quitRequested()) return false;
    return options_.frames < 0 || frame_ < options_.frames;
}

void GameLoop::shoot(const std::string& path) {
    std::string err;
    if (engine_->video().saveScreenshot(path, err)) {
        engine::Log::info("screenshot " + path);
    } else {
        std::fprintf(stderr, "lanefighter: cannot save screenshot %s: %s\n", path.c_str(),
                     err.c_str());
        // The run goes on after a failed screenshot; the status shows it at the end unless a
        // script failure replaces it with 3.
        status_ = 1;
    }
}

double GameLoop::meanStepMs() const {
    // Half a second over 100 steps gives 5 ms; without steps the answer is 0 rather than a
    // division by zero.
    return steps_ ? 1000.0 * stepSeconds_ / static_cast<double>(steps_) : 0.0;
}

int GameLoop::finish() {
    // Every frame that began also stepped, but for one a script ended before its step.
    if (recorder_.isOpen()) recorder_.close(steps_);
    // A file the run was asked to write and could not (a full disk) is a failed run.
    if (!recorder_.failure().empty()) {
        std::fprintf(stderr, "lanefighter: the recording is incomplete: %s\n",
                     recorder_.failure().c_str());
        status_ = 1;
    }
    if (!frameLog_.close()) {
        std::fprintf(stderr,
                     "lanefighter: the frame log %s is incomplete: it could not be written\n",
                     options_.frameLog.c_str());
        status_ = 1;
    }
    // first_present_at_ns is the steady clock (CLOCK_MONOTONIC), for a starting process to compare;
    // the state hash tells whether a replay ended where its recording did.
    if (options_.stats)
        std::printf(
            "first_frame_ms=%.1f first_present_at_ns=%lld peak_rss_kb=%ld frames=%ld "
            "frames_shown=%ld avg_frame_ms=%.3f state_hash=%016llx\n",
            std::max(0.0, firstFrameMs_),
            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       firstPresent_.time_since_epoch())
                                       .count()),
            peakMemoryKb(), steps_, engine_->video().framesShown(), meanStepMs(),
            static_cast<unsigned long long>(game::battleStateHash(*engine_)));
    if (options_.dumpPrefs)
        for (auto& [k, v] : engine_->prefs().entries()) std::printf("%s=%d\n", k.c_str(), v);
    std::fflush(stdout);
    return status_;
}

void GameLoop::leaveToExit() {
    engine_->prefs().save();
    // Swapping in an empty store makes the engine give up the real one now, because the released
    // engine's destructor will not run.
    engine_->attachPrefs(std::make_unique<engine::MemoryPrefStore>());
    (void)engine_.release();
    (void)session_.release();
}

}  // namespace app
