#pragma once

#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/GameSession.h"
#include "game/battle/GameController.h"
#include "game/bots/AutoplayBot.h"
#include "game/core/PlayerData.h"
#include "game/player/PlayerController.h"

namespace bottest {

/// The real game, headless and seeded, opened straight into a battle as `--level N` does, with
/// the bot at the controls.
class BotBattle {
public:
    /// contentPack: the content taken from a pack of the shipped folder, as the page takes it.
    explicit BotBattle(uint64_t seed = 7, const std::string& contentPack = "") {
        engine::Log::setEchoToStderr(false);
        app::EngineSetup setup;
        setup.contentDir = LF_CONTENT_DIR;
        setup.contentPack = contentPack;
        setup.headless = true;
        setup.render = false;
        setup.seed = seed;
        engine_ = app::makeEngine(setup, error_);
    }
    [[nodiscard]] bool ok() const { return engine_ != nullptr; }
    [[nodiscard]] const std::string& error() const { return error_; }
    engine::Engine& engine() { return *engine_; }
    engine::PrefStore& prefs() { return engine_->prefs(); }

    /// Boots and opens the battle of `level`.
    void open(int level, game::AutoplayBot::Options options = {}) {
        game::GameSession session(*engine_, {level, false});
        session.begin();
        bot_ = std::make_unique<game::AutoplayBot>(*engine_, options);
        engine_->step(kDt);
    }
    /// Steps with the bot until a result panel shows or the time runs out; returns the outcome.
    int play(float maxSeconds = 300) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt) && bot_->outcome() == 0; ++i) {
            engine_->step(kDt);
            bot_->afterFrame();
            if (engine_->time().timeScale > 0) gameSeconds_ += kDt * engine_->time().timeScale;
        }
        return bot_->outcome();
    }
    [[nodiscard]] float gameSeconds() const { return gameSeconds_; }
    game::AutoplayBot& bot() { return *bot_; }

    static constexpr float kDt = 1.f / 60.f;

private:
    engine::LogCapture log_;
    std::string error_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::AutoplayBot> bot_;
    float gameSeconds_ = 0;
};

}  // namespace bottest
