#pragma once

#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Click.h"

namespace testsupport {

/// An engine with null backends and nothing loaded: build small scenes in code.
inline std::unique_ptr<engine::Engine> bareEngine(
    std::unique_ptr<engine::Random> random = nullptr) {
    engine::Log::setEchoToStderr(false);
    return std::make_unique<engine::Engine>(
        engine::EngineConfig{}, std::make_unique<engine::NullVideoBackend>(),
        std::make_unique<engine::NullAudioBackend>(), std::make_unique<engine::MemoryPrefStore>(),
        random ? std::move(random) : std::make_unique<engine::SeededRandom>(1));
}

/// The real game, headless, with the shipped content (or another folder) and in-memory
/// progress unless a data folder is given.
class TestGame {
public:
    explicit TestGame(const std::string& contentDir = LF_CONTENT_DIR,
                      const std::string& dataDir = "", uint64_t seed = 1) {
        engine::Log::setEchoToStderr(false);
        app::EngineSetup setup;
        setup.contentDir = contentDir;
        setup.dataDir = dataDir;
        setup.seed = seed;
        setup.headless = true;
        engine_ = app::makeEngine(setup, error_);
    }

    [[nodiscard]] bool ok() const { return engine_ != nullptr; }
    [[nodiscard]] const std::string& error() const { return error_; }
    engine::Engine& engine() { return *engine_; }
    const engine::LogCapture& log() const { return log_; }

    void start() { engine_->start(); }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine_->step(dt);
    }
    /// Steps whole frames until at least `seconds` of real time passed.
    void seconds(float s, float dt = 1.f / 60.f) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    [[nodiscard]] std::string scene() const {
        return engine_->activeScene() ? engine_->activeScene()->name() : "";
    }
    [[nodiscard]] engine::GameObject* find(const std::string& path) const {
        return engine_->find(path);
    }
    /// Presses and releases a button as a pointer would; false when there is no such active button.
    bool click(const std::string& path) { return engine::click(*engine_, path); }
    engine::PrefStore& prefs() { return engine_->prefs(); }

private:
    engine::LogCapture log_;
    std::string error_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
