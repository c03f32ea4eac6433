#pragma once

#include "game/GameSession.h"
#include "game/bots/AutoplayBot.h"

namespace engine {
class Engine;
}

namespace game {

/// The battle that frame benchmarks measure: one level with the bot playing a fighter too strong
/// to fall (defence and health at level 100, fighter level 60), so the spawner keeps its caps
/// full for as long as it runs. The levels are written into the engine's save.
class StrongFighterBattle {
public:
    static constexpr float kDt = 1.f / 60.f;

    StrongFighterBattle(engine::Engine& engine, int level);

    /// Opens the battle and plays 300 frames: past the intro, with the caps filled. The bot
    /// plays them too when withBot. False when the battle cannot open.
    bool begin(bool withBot = true);
    /// One frame of kDt, the bot pressing after it when withBot.
    void frame(bool withBot = true);

private:
    engine::Engine& engine_;
    GameSession session_;
    AutoplayBot bot_;
};

}  // namespace game
