/*
 * Polls for the boss in play and compares its instance id with the one on show. Panel, names and
 * banner are touched only when that id changes, while the health bar is refreshed on each frame
 * with a boss.
 */
#include "game/battle/BossHUD.h"

#include "game/enemies/BossTitle.h"
#include "game/enemies/Boss_Controller.h"

namespace game {

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void BossHUD::Start() {
    // Hidden matches shown_ = 0, so nothing needs switching until a boss arrives.
    show(panel, false);
    show(warning, false);
}

void BossHUD::LateUpdate() {
    Boss_Controller* boss = Boss_Controller::inPlay();
    const uint64_t id = boss ? boss->instanceId() : 0;
    // Comparing ids also catches one boss directly replacing another, which a plain
    // present-or-absent check would miss.
    if (id != shown_) {
        shown_ = id;
        show(panel, boss != nullptr);
        if (boss) {
            const BossTitle* t = boss->gameObject().getComponent<BossTitle>();
            // A boss without a title clears the previous boss's name.
            const std::string name = t ? t->title : std::string();
            if (engine::Text* n = nameText.get()) n->text = name;
            if (engine::Text* n = warningName.get()) n->text = name;
            // Switching the banner on restarts its animation from the entry state.
            show(warning, false);
            show(warning, true);
        }
    }
    if (boss)
        if (engine::Slider* s = healthSlider.get()) {
            s->maxValue = static_cast<float>(boss->health);
            s->value = static_cast<float>(boss->currentHealth);
        }
}

}  // namespace game
