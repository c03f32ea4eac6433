#include "game/enemies/LaneEnemy.h"

#include "engine/Engine.h"
#include "game/battle/GameController.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyCombat.h"

namespace game {

void LaneEnemy::Awake() {
    ani = engine::Ref<engine::Animator>(gameObject().getComponent<engine::Animator>());
    rb = engine::Ref<engine::Rigidbody2D>(gameObject().getComponent<engine::Rigidbody2D>());
    isHurt = isDeath = isAttack = isEndAttack = false;
    // One distance per object, kept for all of its lives.
    distanceAttack = engine().random().range(rdDistanceAttack_A, rdDistanceAttack_B);
    score_Attack = 0;
    EventManager::StartListening(EventName::GameLost,
                                 Listener::of<&LaneEnemy::Reset_Death>(this));
}

void LaneEnemy::Add_Begin_Enemy() {
    currentHealth = health;
    if (engine::GameObject* bar = hpBar.get()) bar->transform().localScale = {1, 1, 1};
    isHurt = isDeath = isAttack = isEndAttack = false;
    // The cooldown clock and the attack alternation carry over from the previous life.
    typeEnemy = engine().random().range(0, 3);
    if (typeEnemy == 0 || typeEnemy == 1) {
        if (ani) ani->setBool("E_Idle", true);
        isAppear = true;
    } else {
        isAppear = false;  // the entrance animation calls Apprear
    }
}

void LaneEnemy::Add_Color_Start_Game(int m) {
    const std::string layer = enemy_combat::sortingLayerName(m);
    for (auto& r : spoting_layer_Sprite_Render)
        if (engine::SpriteRenderer* s = r.get()) s->setSortingLayer(layer);
}

void LaneEnemy::Add_Health_Enemy(int a) {
    health = a;
    currentHealth = a;
}

engine::GameObject* LaneEnemy::GetPlayer() {
    if (!targetPlayer)
        if (GameController* gc = GameController::instance.get())
            targetPlayer = gc->MainCharacterObj;
    return targetPlayer.get();
}

void LaneEnemy::UpdateHpBar() {
    enemy_combat::scaleBar(hpBar, currentHealth, health);
}

void LaneEnemy::Update() {
    UpdateHpBar();
    GameController* gc = GameController::instance.get();
    if (!gc || gc->isWin || isDeath || !isAppear || isHurt) return;

    const float dt = engine().time().deltaTime;
    if (isAttack && isEndAttack) {
        timeAttack += dt;
        if (timeAttack >= timeWaitAttack) {
            isAttack = false;
            isEndAttack = false;
            timeAttack = 0;
        }
    }

    engine::GameObject* player = GetPlayer();
    if (!player) return;
    engine::Transform& self = transform();
    auto playerX = [&] { return player->transform().position().x; };
    auto selfX = [&] { return self.position().x; };

    const float dx = playerX() - selfX();
    if (-distanceAttack < dx && dx < distanceAttack && !isAttack && !gc->isWin) {
        if (selfX() < playerX())
            self.localScale = {1, 1, 1};
        else if (selfX() > playerX())
            self.localScale = {-1, 1, 1};
        if (ani) {
            ani->setBool("E_Run", false);
            if (score_Attack == 1) {
                ani->setTrigger("E_Attack_2");
                score_Attack = 0;
            } else if (score_Attack == 0) {
                ani->setTrigger("E_Attack_1");
                score_Attack = 1;
            }
        }
        isAttack = true;
        return;
    }
    if (selfX() + distanceAttack < playerX() && !isAttack && !gc->isWin) {
        if (ani) ani->setBool("E_Run", true);
        self.localScale = {1, 1, 1};
        self.setPosition(self.position() + engine::Vec3{1, 0, 0} * (speed * dt));
    }
    if (selfX() > playerX() + distanceAttack && !isAttack && !gc->isWin) {
        if (ani) ani->setBool("E_Run", true);
        self.localScale = {-1, 1, 1};
        self.setPosition(self.position() + engine::Vec3{-1, 0, 0} * (speed * dt));
    }
}

void LaneEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    GameController* gc = GameController::instance.get();
    if (!gc || gc->isWin || isDeath) return;
    int damage = 0;
    if (!enemy_combat::playerDamageForTag(other.gameObject().tag(), damage)) return;

    if (ani) ani->setBool("E_Run", false);
    isAttack = true;  // a hit cancels a pending attack: hurt first, then the cooldown
    enemy_Hit_Dame = enemy_combat::rollHit(engine(), damage, set_Random_Crit_dame);
    currentHealth -= enemy_Hit_Dame;
    if (currentHealth > 0) {
        Set_Hurt_Enemy();
    } else {
        currentHealth = 0;
        isDeath = true;
        Set_Enemy_Death_Enemy();
    }
}

void LaneEnemy::Set_Hurt_Enemy() {
    if (ani) ani->setTrigger("E_Hurt");
    isHurt = true;
}

void LaneEnemy::Set_Enemy_Death_Enemy() {
    if (ani) ani->setTrigger("E_Death_2");
    if (SoundManager* s = SoundManager::instance.get()) s->PlaySoundDeath();
}

void LaneEnemy::Apprear() {
    isAppear = true;
    if (ani) ani->setTrigger("E_Idle");
}

void LaneEnemy::EndAttack() {
    if (ani) ani->setTrigger("E_Idle");
    isEndAttack = true;
    if (isDeath) {
        if (rb) rb->velocity = {0, 0};
        End_Death_Enemy_2();
    }
}

void LaneEnemy::End_Hurt_Enemy() {
    if (ani) ani->setTrigger("E_Idle");
    isHurt = false;
    isEndAttack = true;
    timeAttack = timeWaitAttack * 0.5f;
}

void LaneEnemy::End_Death_Enemy_2() {
    if (GameController* gc = GameController::instance.get())
        gc->SpawnGem(transform().position() - engine::Vec3{0, 1, 0});
    transform().setPosition({enemy_combat::kParkX, enemy_combat::kParkY, 0});
    if (ani) ani->setTrigger("Reset_Death");
}

void LaneEnemy::Reset_Death() {
    if (!gameObject().activeInHierarchy()) return;  // parked in the pool
    isHurt = isDeath = isAttack = isEndAttack = isAppear = false;
    if (GameController* gc = GameController::instance.get()) gc->EnemyDead();
    leavePlay();
}

}  // namespace game
