#include "game/enemies/GunEnemyController.h"

#include "engine/Engine.h"
#include "game/battle/EnemySpawnController.h"
#include "game/battle/GameController.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyCombat.h"
#include "game/player/Suriken_Controller.h"

namespace game {

void GunEnemyController::Awake() {
    ani = engine::Ref<engine::Animator>(gameObject().getComponent<engine::Animator>());
    rb = engine::Ref<engine::Rigidbody2D>(gameObject().getComponent<engine::Rigidbody2D>());
    isEnemy_Hurt = isEnemy_Death = isAttack = isEnd_Attack = false;
    // One distance per object, kept for all of its lives.
    distance_Range_Attack =
        engine().random().range(random_Distance_Attack_A, random_Distance_Attack_B);
    score_Attack = 0;
    EventManager::StartListening(EventName::GameLost,
                                 Listener::of<&GunEnemyController::Reset_Death>(this));
}

void GunEnemyController::Add_Begin_Enemy() {
    currentHealth = health;
    if (engine::GameObject* bar = hpBar.get()) bar->transform().localScale = {1, 1, 1};
    isEnemy_Hurt = isEnemy_Death = isAttack = isEnd_Attack = false;
    // The cooldown clock and the shot alternation carry over from the previous life.
    typeEnemy = engine().random().range(0, 3);
    if (typeEnemy == 0 || typeEnemy == 1) {
        if (ani) ani->setBool("E_Idle", true);
        isAppear = true;
    } else {
        isAppear = false;  // the entrance animation calls Apprear
    }
}

void GunEnemyController::Add_Color_Start_Game(int m) {
    const std::string layer = enemy_combat::sortingLayerName(m);
    for (auto& r : spoting_layer_Sprite_Render)
        if (engine::SpriteRenderer* s = r.get()) s->setSortingLayer(layer);
}

void GunEnemyController::Add_Health_Enemy(int a) {
    health = a;
    currentHealth = a;
}

engine::GameObject* GunEnemyController::GetPlayer() {
    if (!targetPlayer)
        if (GameController* gc = GameController::instance.get())
            targetPlayer = gc->MainCharacterObj;
    return targetPlayer.get();
}

void GunEnemyController::UpdateHpBar() {
    enemy_combat::scaleBar(hpBar, currentHealth, health);
}

void GunEnemyController::Update() {
    UpdateHpBar();
    GameController* gc = GameController::instance.get();
    if (!gc || gc->isWin || isEnemy_Death || !isAppear || isEnemy_Hurt) return;

    const float dt = engine().time().deltaTime;
    if (isAttack && isEnd_Attack) {
        timeAttack += dt;
        if (timeAttack >= time_Wait_Attack) {
            isAttack = false;
            isEnd_Attack = false;
            timeAttack = 0;
        }
    }

    engine::GameObject* player = GetPlayer();
    if (!player) return;
    engine::Transform& self = transform();
    auto playerX = [&] { return player->transform().position().x; };
    auto selfX = [&] { return self.position().x; };

    const float dx = playerX() - selfX();
    if (-distance_Range_Attack < dx && dx < distance_Range_Attack && !isAttack && !gc->isWin) {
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
    if (selfX() + distance_Range_Attack < playerX() && !isAttack && !gc->isWin) {
        if (ani) ani->setBool("E_Run", true);
        self.localScale = {1, 1, 1};
        self.setPosition(self.position() + engine::Vec3{1, 0, 0} * (speed * dt));
    }
    if (selfX() > playerX() + distance_Range_Attack && !isAttack && !gc->isWin) {
        if (ani) ani->setBool("E_Run", true);
        self.localScale = {-1, 1, 1};
        self.setPosition(self.position() + engine::Vec3{-1, 0, 0} * (speed * dt));
    }
}

void GunEnemyController::OnTriggerEnter2D(engine::Collider2D& other) {
    GameController* gc = GameController::instance.get();
    if (!gc || gc->isWin || isEnemy_Death) return;
    int damage = 0;
    if (!enemy_combat::playerDamageForTag(other.gameObject().tag(), damage)) return;

    if (ani) ani->setBool("E_Run", false);
    isAttack = true;  // a hit cancels a pending shot: hurt first, then the cooldown
    enemy_Hit_Dame = enemy_combat::rollHit(engine(), damage, set_Random_Crit_dame);
    currentHealth -= enemy_Hit_Dame;
    if (currentHealth > 0) {
        Set_Hurt_Enemy();
    } else {
        currentHealth = 0;
        isEnemy_Death = true;
        Set_Enemy_Death_Enemy();
    }
}

void GunEnemyController::Set_Hurt_Enemy() {
    if (ani) ani->setTrigger("E_Hurt");
    isEnemy_Hurt = true;
}

void GunEnemyController::Set_Enemy_Death_Enemy() {
    if (ani) ani->setTrigger("E_Death_2");
    if (SoundManager* s = SoundManager::instance.get()) s->PlaySoundDeath();
}

void GunEnemyController::Apprear() {
    isAppear = true;
    if (ani) ani->setTrigger("E_Idle");
}

void GunEnemyController::EndAttack() {
    if (ani) ani->setTrigger("E_Idle");
    isEnd_Attack = true;
    if (isEnemy_Death) {
        if (rb) rb->velocity = {0, 0};
        End_Death_Enemy_2();
    }
}

void GunEnemyController::End_Hurt_Enemy() {
    if (ani) ani->setTrigger("E_Idle");
    isEnemy_Hurt = false;
    isEnd_Attack = true;
    timeAttack = time_Wait_Attack * 0.5f;
}

void GunEnemyController::End_Death_Enemy_2() {
    if (GameController* gc = GameController::instance.get())
        gc->SpawnGem(transform().position() - engine::Vec3{0, 1, 0});
    transform().setPosition({enemy_combat::kParkX, enemy_combat::kParkY, 0});
    if (ani) ani->setTrigger("Reset_Death");
}

void GunEnemyController::Add_Bullet_Enemy() {
    const float sx = transform().localScale.x;
    engine::GameObject* muzzle = butllet_Position.get();
    const engine::Vec3 from = muzzle ? muzzle->transform().position() : transform().position();
    engine::GameObject* bullet = engine().pools().spawn("EnemyBullet", bulletPrefab.name, from);
    if (!bullet) return;
    bullet->transform().setPosition(from);
    Suriken_Controller* shot = bullet->getComponent<Suriken_Controller>();
    // Left or right only, by facing; a zero scale counts as facing left.
    if (sx > 0) {
        bullet->transform().localScale = {1, 1, 1};
        if (shot) shot->speed = 20;
    } else {
        bullet->transform().localScale = {-1, 1, 1};
        if (shot) shot->speed = -20;
    }
}

void GunEnemyController::Reset_Death() {
    if (!gameObject().activeInHierarchy()) return;  // parked in the pool
    isEnemy_Hurt = isEnemy_Death = isAttack = isEnd_Attack = isAppear = false;
    if (GameController* gc = GameController::instance.get()) gc->EnemyDead();
    if (EnemySpawnController* sp = EnemySpawnController::instance.get())
        sp->DeSpawnGunEnemy(transform());
}

}  // namespace game
