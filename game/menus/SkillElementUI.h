#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// One row of the skill panel: the skill's level, a star for every ten levels, the damage bonus
/// and the price of the next level, with a button that buys it. While the row is shown it
/// follows "UpdateGem", so a lower balance disables its button at once.
class SkillElementUI final : public engine::Component {
public:
    int skillId = 1;
    std::vector<engine::Ref<engine::Image>> skillStarsImgs;
    /// Element 0: an earned star; element 1: a star still to earn.
    std::vector<engine::SpriteRef> starStates;
    engine::Ref<engine::Text> skillLevelTxt;
    engine::Ref<engine::Text> skillAblityTxt;
    engine::Ref<engine::Text> gemUpgradeTxt;
    engine::Ref<engine::Button> upgradeBtn;

    /// As of the last refresh; the price is 99999999 at the cap.
    int skillLevel = 1;
    int gemUpgrade = 0;

    void OnEnable() override;
    void OnDisable() override;

    void LoadUISkillInfo();
    void CheckGem();
    void UpgradeSkill();
};

}  // namespace game
