#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/enemies/BossChallengeTable.h"

namespace game {

/// Makes a battle scene the boss challenge's fight: the boss of the slot that "BOSS_LV" names,
/// alone, at the strength of its campaign level. A win pays the slot's prize and moves
/// "BOSS_LV" on by one; the campaign does not advance. Any stored value is safe: one below 1
/// fights the first boss, one above 10 the last.
class Boss_Challenge_Battle final : public engine::Component {
public:
    BossChallengeTable table;
    /// Where the result panels lead instead of the world map.
    std::string challengeScene = "BossChallenge";

    static constexpr int kBosses = 10;
    static constexpr int kLevelsPerBoss = 5;

    void Awake() override;
    void OnDestroy() override;

    /// 1 to 10.
    [[nodiscard]] int slot() const { return slot_; }
    [[nodiscard]] int bossLevel() const { return slot_ * kLevelsPerBoss; }
    /// From the victory: pays the prize to the balance and moves on to the next boss, together,
    /// and returns the prize for the battle's gems (0 when the save could not keep it).
    int Won();
    /// The result panels' way back to the challenge screen (with an interstitial, as every way
    /// out of a battle asks for one).
    void OpenChallengeScreen();

private:
    int slot_ = 1;
    int campaignChoice_ = 0;
};

}  // namespace game
