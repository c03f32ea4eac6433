#include "game/GameSession.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Scheduler.h"
#include "game/battle/GameController.h"
#include "game/core/ContentNames.h"
#include "game/core/SoundManager.h"
#include "game/menus/LevelController.h"

namespace game {

bool GameSession::begin() {
    // The boot scene always loads first: it creates the long-lived managers.
    if (!engine_.start()) return false;
    if (options_.autoplay) {
        // The bots play on from battle to battle: a loss is tried again; after a win the world
        // map is opened and the next level chosen there, with the gems spent on the way.
        AutoplayBot::Options bot;
        bot.continueCampaign = !options_.botFightsOnly;
        bot_ = std::make_unique<AutoplayBot>(engine_, bot);
        if (options_.autoplayMenus) menus_ = std::make_unique<MenuBot>(engine_);
    }
    if (options_.level > 0) {
        // Straight into a battle, as if the level had been chosen on the map.
        if (SoundManager* sound = SoundManager::instance.get())
            engine_.scheduler().cancelInvoke(*sound, "LoadSceneHome");
        LevelController::this_Level = options_.level;
        engine::Log::info("opening the battle of level " + std::to_string(options_.level));
        return engine_.loadScene(scenes::Play);
    }
    return true;
}

void GameSession::afterFrame() {
    // The battle asked for is checked against the level table once the battle is there, before
    // a level the campaign does not have can play as another one.
    if (options_.level > 0 && !levelChecked_)
        if (GameController* gc = GameController::instance.get()) {
            levelChecked_ = true;
            if (options_.level > gc->levelCount()) {
                engine::Log::error("there is no level " + std::to_string(options_.level) +
                                   ": the campaign has levels 1 to " +
                                   std::to_string(gc->levelCount()));
                failed_ = true;
                return;
            }
        }
    if (bot_) bot_->afterFrame();
    if (menus_) menus_->afterFrame();
}

bool GameSession::inBattle() const {
    return static_cast<bool>(GameController::instance);
}

}  // namespace game
