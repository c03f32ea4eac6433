#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
class Button;
class GameObject;
}  // namespace engine

namespace game {

class GameController;

/// Plays a battle the way a player does: it finds the HUD buttons by the fighter operation each
/// one is bound to and presses them (walk, strike, jump, skills when their fill shows ready,
/// shuriken). It reads only what the screen shows (where the fighter, the enemies and the bullets
/// are) and never calls into the fighter or the enemies. Call afterFrame() after every engine step.
class AutoplayBot {
public:
    struct Options {
        /// When a result panel opens: TRY AGAIN after a loss, NEXT (to the world map) after a win.
        bool continueCampaign = false;
        /// Frames to wait on a result panel before pressing on.
        int panelWaitFrames = 90;
        /// Play the fight with a gamepad: every press goes in as the controller event of the
        /// pad button bound to that on-screen button (walking on the left stick), so the whole
        /// road from the controller to the fighter is played.
        bool viaGamepad = false;
        /// A battle in which no enemy is hurt or falls for this long (game time) cannot be
        /// finished (an enemy out of reach): the bot leaves it through the pause panel, to a
        /// replay when it plays on, else to the home screen.
        float giveUpSeconds = 45;
    };

    explicit AutoplayBot(engine::Engine& engine) : AutoplayBot(engine, Options{}) {}
    AutoplayBot(engine::Engine& engine, Options options) : engine_(engine), options_(options) {}

    void afterFrame();

    /// The battle's outcome as the panels show it: 0 running (or no battle), 1 won, -1 lost,
    /// -2 given up.
    [[nodiscard]] int outcome() const { return outcome_; }
    static constexpr int kGivenUp = -2;
    /// Buttons pressed so far.
    [[nodiscard]] int presses() const { return presses_; }

private:
    enum Slot {
        Left,
        Right,
        Strike,
        Jump,
        Skill2,
        Skill3,
        Skill4,
        Skill5,
        Shuriken,
        PlayAgain,
        Next,
        Pause,
        Home,
        SlotCount
    };

    void bindButtons();
    /// The gamepad button bound to one of the slot's on-screen buttons, or empty.
    [[nodiscard]] std::string padFor(Slot s) const;
    void sendPad(const std::string& pad, bool down);
    [[nodiscard]] engine::Button* button(Slot s) const;
    bool tap(Slot s);
    void hold(Slot s, bool down);
    [[nodiscard]] bool skillReady(int n) const;
    void fight();
    void onPanel();
    /// Whether an enemy was hurt or fell since the last frame.
    [[nodiscard]] bool progressed(const GameController& gc);
    void giveUp();

    engine::Engine& engine_;
    Options options_;
    uint64_t battleId_ = 0;  // the battle controller the bindings belong to
    // Every button bound to a slot's operation; the first one on screen is pressed.
    std::vector<std::vector<engine::Ref<engine::Button>>> buttons_ =
        std::vector<std::vector<engine::Ref<engine::Button>>>(SlotCount);
    bool held_[2] = {false, false};
    int outcome_ = 0;
    int presses_ = 0;
    bool leftBattle_ = false;  // pressed a way out of the battle, which may show an ad
    int frame_ = 0;
    int lastStrikeFrame_ = -100;
    int lastJumpFrame_ = -100;
    int lureUntil_ = 0;
    int panelFrames_ = 0;
    // Progress of the battle: deaths counted and damage seen on the enemies in play.
    int deaths_ = 0;
    long long damage_ = 0;
    float idleSeconds_ = 0;
    float battleSeconds_ = 0;
};

}  // namespace game
