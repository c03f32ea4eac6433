/*
 * Turns the player's hits on the hurtbox into damage for the parent boss. A hit passes from tag to
 * base damage, through the critical roll, to the boss, and then to the arena if it took health.
 */
#include "game/enemies/Boss_Body_Checker.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Arena.h"
#include "game/core/ContentNames.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/EnemyCombat.h"

namespace game {

void Boss_Body_Checker::Awake() {
    ani = getComponent<engine::Animator>();
    engine::GameObject* parent = gameObject().parent();
    // Looks at the direct parent alone, so the hurtbox has to sit right under the boss.
    bos_Con = parent ? parent->getComponent<Boss_Controller>() : nullptr;
}

void Boss_Body_Checker::OnTriggerEnter2D(engine::Collider2D& other) {
    int damage = 0;
    if (!enemy_combat::playerDamageForTag(other.gameObject().tag(), damage)) return;
    enemy_Hit_Dame = enemy_combat::rollHit(engine(), damage, set_Random_Crit_dame);
    if (Boss_Controller* boss = bos_Con.get()) {
        // Health is compared around the call so that a hit the boss did not lose health to is not
        // reported: 100 to 70 is, 100 to 100 is not.
        const int before = boss->currentHealth;
        boss->Add_Dame_Player_Attack(enemy_Hit_Dame, &other.gameObject());
        if (boss->currentHealth < before)
            if (const auto* box = getComponent<engine::Collider2D>())
                if (Arena* arena = Arena::current())
                    arena->enemyStruck(*box, other.gameObject().tag(), enemy_Hit_Dame,
                                       enemy_Hit_Dame != damage, true);
    }
}

void Boss_Body_Checker::End_Hit_Player() {
    if (ani) ani->setTrigger(hit_anim::Idle);
}

}  // namespace game
