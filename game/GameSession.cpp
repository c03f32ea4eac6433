#include "game/GameSession.h"

#include "engine/Engine.h"

namespace game {

bool GameSession::begin() { return engine_.start(); }

void GameSession::afterFrame() {}

}  // namespace game
