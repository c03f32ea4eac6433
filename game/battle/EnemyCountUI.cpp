#include "game/battle/EnemyCountUI.h"

#include <algorithm>

#include "game/battle/GameController.h"

namespace game {

void EnemyCountUI::LateUpdate() {
    GameController* gc = GameController::instance.get();
    engine::Text* t = countText.get();
    if (!gc || !t) return;
    // The count restarts at 0 when the quota is reached; the battle is won by then.
    const int left =
        gc->isWaitToWin && gc->isWin ? 0 : std::max(0, gc->totalCompleteEnemy - gc->deathCount());
    if (left == shown_) return;
    shown_ = left;
    t->text = label + std::to_string(left);
}

}  // namespace game
