/*
 * Turns the player's highest unlocked campaign level into a won count for one run of levels, and
 * sets the bar, text and marks from it when the component is enabled.
 */
#include "game/menus/WorldProgressUI.h"

#include <algorithm>
#include <string>

#include "game/core/PlayerData.h"

namespace game {

namespace {
void setShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (engine::GameObject* o = obj.get()) o->setActive(shown);
}
}  // namespace

int WorldProgressUI::levelsWon() const {
    PlayerData* data = PlayerData::Instance.get();
    // The highest unlocked level is one past the last one won.
    const int unlocked = data ? data->GetMaxCampaignLevel() : 1;
    // With firstLevel 11 and levelCount 10, unlocked 14 gives 3, 5 gives 0 and 25 gives 10.
    // levelCount must not be negative, as std::clamp needs ordered bounds.
    return std::clamp(unlocked - firstLevel, 0, levelCount);
}

void WorldProgressUI::OnEnable() {
    const int won = levelsWon();
    PlayerData* data = PlayerData::Instance.get();
    // won is 0 both before the run and at its first level, so reaching it needs a test of its own.
    const bool reached = data && data->GetMaxCampaignLevel() >= firstLevel;
    if (engine::Slider* s = progressBar.get()) {
        s->maxValue = static_cast<float>(levelCount);
        s->value = static_cast<float>(won);
    }
    if (engine::Text* t = progressTxt.get())
        t->text = std::to_string(won) + " / " + std::to_string(levelCount);
    setShown(lockedMark, !reached);
    setShown(currentMark, reached && won < levelCount);
    setShown(clearedMark, won >= levelCount);
}

}  // namespace game
