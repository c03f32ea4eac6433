#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

/// The home hub: opens one of its four panels at a time and loads the world map.
class HomeUI final : public engine::Component {
public:
    engine::Ref<engine::GameObject> storeUI;
    engine::Ref<engine::GameObject> teamUI;
    engine::Ref<engine::GameObject> skillUI;
    engine::Ref<engine::GameObject> upgradeUI;

    void Awake() override;
    void Start() override;

    void OpenStoreUI();
    void OpenQuestUI();
    void OpenSkillUI();
    void OpenUpgradeUI();
    void OpenTeamUI();
    void LoadMap();
};

}  // namespace game
