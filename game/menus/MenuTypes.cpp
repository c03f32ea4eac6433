#include "engine/content/Registry.h"
#include "game/GameTypes.h"
#include "game/menus/GemValueUI.h"
#include "game/menus/HomeUI.h"

namespace game {

void registerMenuTypes(engine::Registry& r) {
    r.add<HomeUI>("HomeUI")
        .field("storeUI", &HomeUI::storeUI)
        .field("teamUI", &HomeUI::teamUI)
        .field("skillUI", &HomeUI::skillUI)
        .field("upgradeUI", &HomeUI::upgradeUI)
        .op("OpenStoreUI", &HomeUI::OpenStoreUI)
        .op("OpenQuestUI", &HomeUI::OpenQuestUI)
        .op("OpenSkillUI", &HomeUI::OpenSkillUI)
        .op("OpenUpgradeUI", &HomeUI::OpenUpgradeUI)
        .op("OpenTeamUI", &HomeUI::OpenTeamUI)
        .op("LoadMap", &HomeUI::LoadMap);
    r.add<GemValueUI>("GemValueUI")
        .field("txtValue", &GemValueUI::txtValue)
        .op("UpdateGemUI", &GemValueUI::UpdateGemUI)
        .op("OpenStoreUI", &GemValueUI::OpenStoreUI);
}

}  // namespace game
