#include "game/battle/BossHUD.h"

#include "game/battle/GameController.h"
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
    if (id != shown_) {
        shown_ = id;
        show(panel, boss != nullptr);
        for (const auto& o : hideWhileShown) show(o, boss == nullptr);
        if (boss) {
            // The spawner brings the boss of the level being played (the challenge plays its
            // boss's level too).
            const GameController* gc = GameController::instance.get();
            const BossChallengeTable::Boss* row = bosses.slot(gc ? gc->currentLevel / 5 : 0);
            const std::string name = row ? row->name : std::string();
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
