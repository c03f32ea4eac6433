#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// The home hub's way into the boss challenge: shown once the first campaign boss has fallen.
/// A player who opens it for the first time starts at boss 1.
class BossChallengeEntry final : public engine::Component {
public:
    /// The campaign level of the first boss: the entry shows once it is won.
    int firstBossLevel = 5;
    std::string challengeScene = "BossChallenge";

    void Start() override;
    void OpenBossChallenge();
};

}  // namespace game
