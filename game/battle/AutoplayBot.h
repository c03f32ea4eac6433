#pragma once

#include <string>

namespace engine {
class Engine;
class Button;
}  // namespace engine

namespace game {

/// Plays a battle the way a player does: it finds the HUD buttons by the fighter operation each
/// one is bound to and presses them (walk, strike, jump, skills when ready, shuriken). It never
/// touches the fighter or the enemies directly. Call afterFrame() once after every engine step.
class AutoplayBot {
public:
    struct Options {
        /// When a result panel opens: replay a lost level, go on to the next one after a win.
        bool continueCampaign = false;
        /// Real frames to wait on a result panel before pressing on.
        int panelWaitFrames = 90;
    };

    explicit AutoplayBot(engine::Engine& engine) : AutoplayBot(engine, Options{}) {}
    AutoplayBot(engine::Engine& engine, Options options) : engine_(engine), options_(options) {}

    void afterFrame();

    /// The battle's outcome as the bot saw it: 0 running (or no battle), 1 won, -1 lost.
    [[nodiscard]] int outcome() const { return outcome_; }
    /// Buttons pressed so far (tests).
    [[nodiscard]] int presses() const { return presses_; }

private:
    engine::Engine& engine_;
    Options options_;
    int outcome_ = 0;
    int presses_ = 0;
};

}  // namespace game
