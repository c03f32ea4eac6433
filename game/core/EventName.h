#pragma once

namespace game {

/// The names of the game's broadcasts, so that both sides spell them alike.
struct EventName {
    static constexpr const char* UpdateGem = "UpdateGem";
    static constexpr const char* OpenStoreUI = "OpenStoreUI";
    static constexpr const char* CheckQuest = "CheckQuest";
    static constexpr const char* OnPlay = "OnPlay";
    static constexpr const char* GameLost = "GameLost";
    static constexpr const char* GameWin = "GameWin";
};

}  // namespace game
