#pragma once

#include <memory>

#include "game/bots/AutoplayBot.h"
#include "game/bots/MenuBot.h"

namespace engine {
class Engine;
}

namespace game {

/// How a run starts: the normal boot, or straight into one battle, optionally with the bot.
struct SessionOptions {
    int level = 0;  ///< 0: boot to the home hub
    bool autoplay = false;
    /// With autoplay: also walk the menus (off when an input script walks them).
    bool autoplayMenus = true;
    /// With autoplay: the battle bot only fights; the script leaves the result panels and
    /// answers the ads (a script's "autoplay fights").
    bool botFightsOnly = false;
};

/// The game's side of the app's frame loop.
class GameSession {
public:
    GameSession(engine::Engine& engine, SessionOptions options)
        : engine_(engine), options_(options) {}

    /// Loads the boot scene (and the chosen battle, when one was asked for).
    bool begin();
    void afterFrame();
    /// The run cannot go on as asked (a level the campaign does not have); the reason is logged.
    [[nodiscard]] bool failed() const { return failed_; }
    /// Whether the active scene is a battle (the web page applies an update only outside one).
    [[nodiscard]] bool inBattle() const;

private:
    engine::Engine& engine_;
    SessionOptions options_;
    bool failed_ = false;
    bool levelChecked_ = false;
    // --autoplay: one plays the battles, the other walks the menus between them.
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<MenuBot> menus_;
};

}  // namespace game
