/*
 * Turns trigger contacts on the fighter's body into damage, feedback and gem pickups. A contact's
 * tag picks the damage from the current Arena, the linked PlayerController takes it, and the Arena
 * then hears of the health really lost. Update and OnTriggerEnter2D share is_P_Hurt and
 * time_P_Hurt, which limit how soon the hurt sound may start again.
 */
#include "game/player/Player_Body_Checker.h"

#include <string>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/Arena.h"
#include "game/core/ContentNames.h"
#include "game/player/PlayerController.h"

namespace game {

void Player_Body_Checker::Awake() {
    ani = gameObject().getComponent<engine::Animator>();
    audi = gameObject().getComponent<engine::AudioSource>();
    time_P_Hurt = 0;
    is_P_Hurt = false;
}

void Player_Body_Checker::Update() {
    // A free-running clock: after a quiet spell the next block is released on the next frame.
    time_P_Hurt += engine().time().deltaTime;
    // The clock restarts on release, not on a hit: a hit 0.3 s after the last release blocks the
    // sound for 0.2 s more.
    if (time_P_Hurt >= 0.5f && is_P_Hurt) {
        is_P_Hurt = false;
        time_P_Hurt = 0;
    }
}

void Player_Body_Checker::OnTriggerEnter2D(engine::Collider2D& other) {
    Arena* arena = Arena::current();
    if (!arena) return;
    const std::string& t = other.gameObject().tag();
    int amount = 0;
    if (t == tags::EnemyAttack) {
        amount = arena->enemyBlowDamage();
    } else if (t == tags::BossAttack) {
        amount = arena->bossBlowDamage();
    } else if (t == tags::BossSkill || t == tags::BossSkill12) {
        amount = arena->bossSkillBlowDamage();
    } else {
        // Gems and unknown tags leave here, before the flash and the sound.
        if (t == tags::Gem) arena->gemTouched(other.transform());
        return;
    }
    if (PlayerController* p = player_Con.get()) {
        // The loss is measured rather than taken from amount: health 100 before and 88 after
        // reports 12, and unchanged health reports nothing.
        const int before = p->currentHealth;
        p->Player_Hit_Dame(amount);
        if (p->currentHealth < before)
            if (const auto* box = getComponent<engine::Collider2D>())
                arena->fighterStruck(*box, other, t, before - p->currentHealth);
    }
    if (engine::Animator* a = ani.get()) a->setTrigger(hit_anim::Active);
    if (!is_P_Hurt) {
        if (engine::AudioSource* s = audi.get()) {
            s->stop();
            s->play();
        }
        is_P_Hurt = true;
    }
}

void Player_Body_Checker::End_Hit_Player() {
    if (engine::Animator* a = ani.get()) a->setTrigger(hit_anim::Idle);
}

}  // namespace game
