/*
 * Polls the scene load held by UIMapManager on each update and draws its progress as a bar and a
 * rounded percentage, while the level name is written when the overlay is enabled.
 */
#include "game/menus/LoadingBarUI.h"

#include <string>

#include "game/menus/LevelController.h"
#include "game/menus/UIMapManager.h"

namespace game {

void LoadingBarUI::OnEnable() {
    if (engine::Text* t = levelTxt.get())
        t->text = "LEVEL " + std::to_string(LevelController::this_Level);
    show(0);
}

void LoadingBarUI::Update() {
    // A missing map or a load not yet begun counts as zero progress.
    const UIMapManager* m = map.get();
    const engine::AsyncLoad* load = m ? m->sceneLoad() : nullptr;
    show(load ? load->progress() : 0);
}

// Expects progress from 0 to 1; 0.456 becomes 46.1 after scaling and adding a half, and is cut to
// 46%.
void LoadingBarUI::show(float progress) {
    if (engine::Slider* s = bar.get()) {
        s->maxValue = 1;
        s->value = progress;
    }
    if (engine::Text* t = percentTxt.get())
        t->text = std::to_string(static_cast<int>(progress * 100 + 0.5f)) + "%";
}

}  // namespace game
