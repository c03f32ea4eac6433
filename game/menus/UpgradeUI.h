#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

/// The hub's upgrade panel: one row per base stat (damage, defence, health, critical damage)
/// with its level, value, percentage and price, and a button that buys the next level.
/// Each row's texts, in order: "Lv.3", "Dame: +90", "+1.5% Dame", the price ("Max" at the cap).
class UpgradeUI final : public engine::Component {
public:
    engine::Ref<engine::Button> btnUpgradeBaseDamage;
    engine::Ref<engine::Button> btnUpgradeBaseDef;
    engine::Ref<engine::Button> btnUpgradeBaseHealth;
    engine::Ref<engine::Button> btnUpgradeBaseCritDamage;
    std::vector<engine::Ref<engine::Text>> txtBaseDamageInfos;
    std::vector<engine::Ref<engine::Text>> txtBaseDefInfos;
    std::vector<engine::Ref<engine::Text>> txtBaseHealthInfos;
    std::vector<engine::Ref<engine::Text>> txtBaseCritDamageInfos;

    /// Prices of the next levels as of the last refresh (99999999 at the cap).
    int gemUpgradeBaseDamage = 0;
    int gemUpgradeBaseDef = 0;
    int gemUpgradeBaseHealth = 0;
    int gemUpgradeBaseCritDamage = 0;

    void OnEnable() override;

    void ReloadUpgradeUIInfo();
    void UpdateBaseDamageInfo();
    void UpdateBaseDefInfo();
    void UpdateBaseHealthInfo();
    void UpdateBaseCritDamageInfo();
    void UpgradeBaseDamage();
    void UpgradeBaseDef();
    void UpgradeBaseHealth();
    void UpgradeBaseCritDamage();
    void Close();

    /// A percentage in its shortest general form: 1 → "1", 1.5 → "1.5".
    [[nodiscard]] static std::string percentText(float percent);
};

}  // namespace game
