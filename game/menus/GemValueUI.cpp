/*
 * Shows the gem total as text, at the start and again on each UpdateGem event.
 */
#include "game/menus/GemValueUI.h"

#include <string>

#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"

namespace game {

void GemValueUI::Start() {
    // Drawn once by hand, since the event only brings later updates.
    UpdateGemUI();
    EventManager::StartListening(EventName::UpdateGem,
                                 Listener::of<&GemValueUI::UpdateGemUI>(this));
}

void GemValueUI::UpdateGemUI() {
    engine::Text* t = txtValue.get();
    PlayerData* data = PlayerData::Instance.get();
    if (t && data) t->text = std::to_string(data->GetTotalGem());
}

void GemValueUI::OpenStoreUI() {
    EventManager::TriggerEvent(EventName::OpenStoreUI);
}

}  // namespace game
