/*
 * Stateless helpers for enemy hits and display; the damage figures and the critical threshold are
 * read from PlayerController's static members at the time of the call.
 */
#include "game/enemies/EnemyCombat.h"

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "game/core/ContentNames.h"
#include "game/player/PlayerController.h"

namespace game::enemy_combat {

// On false, damage keeps whatever the caller had in it, so the result must be checked first.
bool playerDamageForTag(const std::string& tag, int& damage) {
    if (tag == tags::PlayerAttack)
        damage = PlayerController::currentDamage;
    else if (tag == tags::PlayerSkill2)
        damage = PlayerController::skill2Damage;
    else if (tag == tags::PlayerSkill3)
        damage = PlayerController::skill3Damage;
    else if (tag == tags::PlayerSkill4)
        damage = PlayerController::skill4Damage;
    else if (tag == tags::PlayerSkill5)
        damage = PlayerController::skill5Damage;
    else
        return false;
    return true;
}

int rollHit(engine::Engine& engine, int damage, int& roll) {
    roll = engine.random().range(0, 200);
    // The comparison includes the threshold: with critTimesStatic at 19, the rolls 0 to 19 double
    // the damage, 20 of 200 or one in ten. At 0, a roll of 0 still does.
    return roll <= PlayerController::critTimesStatic ? damage * 2 : damage;
}

std::string sortingLayerName(int m) {
    return "Enemy " + std::to_string(m);
}

void scaleBar(const engine::Ref<engine::GameObject>& bar, int current, int full) {
    engine::GameObject* b = bar.get();
    if (!b) return;
    // A zero full health (not yet set up) would divide by zero; show an empty bar.
    float f = full != 0 ? static_cast<float>(current) / static_cast<float>(full) : 0.f;
    b->transform().localScale = {f, 1, 1};
}

}  // namespace game::enemy_combat
