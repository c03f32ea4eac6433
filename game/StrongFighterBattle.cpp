/*
 * Prepares and steps a battle for measuring: the constructor writes the fighter's levels to the
 * prefs before begin() opens the battle, and frame() then advances it.
 */
#include "game/StrongFighterBattle.h"

#include "engine/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/ContentNames.h"

namespace game {

StrongFighterBattle::StrongFighterBattle(engine::Engine& engine, int level)
    : engine_(engine), session_(engine, {level, false}), bot_(engine) {
    for (engine::PrefKey k : {keys::BaseDefLevel, keys::BaseHealthLevel})
        engine.prefs().setInt(k, 100);
    engine.prefs().setInt(keys::PlayerLevel, 60);
}

bool StrongFighterBattle::begin(bool withBot) {
    if (!session_.begin()) return false;
    // 300 frames of 1/60 s make five seconds of game time.
    for (int i = 0; i < 300; ++i) frame(withBot);
    return true;
}

void StrongFighterBattle::frame(bool withBot) {
    engine_.step(kDt);
    if (withBot) bot_.afterFrame();
}

}  // namespace game
