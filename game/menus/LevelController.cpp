/*
 * Sets up one level's button from the player's progress and starts that level on a click. Awake
 * reads the progress once, so later gains do not show on a button already awake. The click stores
 * the level in the static this_Level before it raises OnPlay, so a listener can read which one was
 * chosen.
 */
#include "game/menus/LevelController.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"

namespace game {

int LevelController::this_Level = 0;

namespace {
constexpr int kLastLevel = 50;
}

void LevelController::Awake() {
    thisImage = engine::Ref<engine::Image>(gameObject().getComponent<engine::Image>());
    thisButton = engine::Ref<engine::Button>(gameObject().getComponent<engine::Button>());
    text_level = engine::Ref<engine::Text>(gameObject().getComponentInChildren<engine::Text>(true));
    PlayerData* data = PlayerData::Instance.get();
    // Without player data the level counts as locked.
    const bool unlocked = data && data->GetMaxCampaignLevel() >= level;
    engine::Image* image = thisImage.get();
    engine::Button* button = thisButton.get();
    engine::Text* label = text_level.get();
    if (image) image->sprite = unlocked ? unLockSprite : lockSprite;
    if (button) button->interactable = unlocked;
    // Once the campaign is won the last level stays the one to play.
    const bool next = data && std::min(data->GetMaxCampaignLevel(), kLastLevel) == level;
    // A maximum of 7 marks level 7; a maximum of 51 is cut to 50 and marks level 50.
    if (engine::GameObject* mark = nextMark.get()) mark->setActive(next);
    if (button && next) button->autoFocus = true;
    if (label) {
        label->setEnabled(unlocked);
        if (unlocked) label->text = std::to_string(level);
    }
}

void LevelController::OnClickButton() {
    this_Level = level;
    EventManager::TriggerEvent(EventName::OnPlay);
}

}  // namespace game
