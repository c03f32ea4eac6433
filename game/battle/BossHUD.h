#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/BossChallengeTable.h"

namespace game {

/// Stages a boss on the HUD: when one comes into play its warning banner plays with the boss's
/// name, and a large health bar with the name stays up until the boss has left.
class BossHUD final : public engine::Component {
public:
    /// The bosses' names, in campaign order: the boss of level 5k is row k.
    BossChallengeTable bosses;
    engine::Ref<engine::GameObject> panel;     ///< the bar's frame, shown while a boss is in play
    engine::Ref<engine::Text> nameText;        ///< the name over the bar
    engine::Ref<engine::Slider> healthSlider;  ///< the boss's health
    /// The banner: switched on at each arrival, which restarts its animation (it plays once and
    /// ends out of sight).
    engine::Ref<engine::GameObject> warning;
    engine::Ref<engine::Text> warningName;  ///< the name on the banner
    /// What the bar takes the place of while it is up (the count of enemies to fall).
    std::vector<engine::Ref<engine::GameObject>> hideWhileShown;

    void Start() override;
    void LateUpdate() override;

private:
    uint64_t shown_ = 0;  // instance id of the boss on the bar, 0 for none
};

}  // namespace game
