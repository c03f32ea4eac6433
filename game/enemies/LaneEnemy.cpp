#include "game/enemies/LaneEnemy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "game/core/Arena.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyCombat.h"

namespace game {

namespace {
// Enemies in play, for the spacing test (a handful at a time).
std::vector<engine::Ref<LaneEnemy>>& inPlay() {
    static std::vector<engine::Ref<LaneEnemy>> list;
    return list;
}
}  // namespace

void LaneEnemy::OnEnable() {
    auto& list = inPlay();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }),
               list.end());
    list.emplace_back(this);
}

void LaneEnemy::OnDisable() {
    auto& list = inPlay();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const auto& r) { return !r || r.get() == this; }),
               list.end());
}

float LaneEnemy::gapAhead(float dir) const {
    float gap = std::numeric_limits<float>::infinity();
    if (spacing <= 0) return gap;
    const float x = transform().position().x;
    for (const auto& r : inPlay()) {
        const LaneEnemy* o = r.get();
        if (!o || o == this || o->isDeath || typeid(*o) != typeid(*this) ||
            !o->gameObject().activeInHierarchy())
            continue;
        const float ahead = (o->transform().position().x - x) * dir;
        // Two on one spot: the one that came into play first is the one ahead.
        if (ahead > 0 || (ahead == 0 && o->instanceId() < instanceId())) gap = std::min(gap, ahead);
    }
    return gap;
}

void LaneEnemy::waitTurn(float toward, float gap, float dt) {
    engine::Transform& self = transform();
    self.localScale = {toward, 1, 1};
    // Too close behind: it steps back to make room (never out past the lane's end).
    const float next = self.position().x - toward * speed * 0.5f * dt;
    const bool roomBehind = laneEnd <= 0 || std::abs(next) <= laneEnd;
    const bool backOff = gap < spacing * 0.8f && roomBehind;
    if (ani) ani->setBool(enemy_anim::Run, backOff);
    if (backOff) self.setPosition({next, self.position().y, self.position().z});
}

void LaneEnemy::walk(float dir, float dt) {
    engine::Transform& self = transform();
    const float next = self.position().x + dir * speed * dt;
    // At the lane's end with the fighter beyond it, it waits there.
    if (laneEnd > 0 && std::abs(next) > laneEnd && next * dir > 0) {
        if (ani) ani->setBool(enemy_anim::Run, false);
        self.localScale = {dir, 1, 1};
        return;
    }
    if (ani) ani->setBool(enemy_anim::Run, true);
    self.localScale = {dir, 1, 1};
    self.setPosition(self.position() + engine::Vec3{dir, 0, 0} * (speed * dt));
}

void LaneEnemy::Awake() {
    ani = engine::Ref<engine::Animator>(gameObject().getComponent<engine::Animator>());
    rb = engine::Ref<engine::Rigidbody2D>(gameObject().getComponent<engine::Rigidbody2D>());
    isHurt = isDeath = isAttack = isEndAttack = false;
    // One distance per object, kept for all of its lives.
    distanceAttack = engine().random().range(rdDistanceAttack_A, rdDistanceAttack_B);
    score_Attack = 0;
    EventManager::StartListening(EventName::GameLost, Listener::of<&LaneEnemy::Reset_Death>(this));
}

void LaneEnemy::Add_Begin_Enemy() {
    currentHealth = health;
    if (engine::GameObject* bar = hpBar.get()) bar->transform().localScale = {1, 1, 1};
    isHurt = isDeath = isAttack = isEndAttack = false;
    // The cooldown clock and the attack alternation carry over from the previous life.
    typeEnemy = engine().random().range(0, 3);
    if (typeEnemy == 0 || typeEnemy == 1) {
        if (ani) ani->setBool(enemy_anim::Idle, true);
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
        if (Arena* arena = Arena::current()) targetPlayer = arena->fighter();
    return targetPlayer.get();
}

void LaneEnemy::UpdateHpBar() {
    enemy_combat::scaleBar(hpBar, currentHealth, health);
}

void LaneEnemy::Update() {
    UpdateHpBar();
    Arena* arena = Arena::current();
    if (!arena || arena->stopped() || isDeath || !isAppear || isHurt) return;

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

    // Past the lane's end it may not stop: back in first, whatever the distance.
    if (laneEnd > 0 && std::abs(selfX()) > laneEnd && !isAttack) {
        walk(selfX() > 0 ? -1.f : 1.f, dt);
        return;
    }

    // Another of its kind stands between it and the fighter, too close: it waits its turn there.
    const float toward = playerX() > selfX() ? 1.f : playerX() < selfX() ? -1.f : 0.f;
    if (toward != 0 && !isAttack) {
        const float gap = gapAhead(toward);
        if (gap < spacing) {
            waitTurn(toward, gap, dt);
            return;
        }
    }

    const float dx = playerX() - selfX();
    if (-distanceAttack < dx && dx < distanceAttack && !isAttack && !arena->stopped()) {
        if (selfX() < playerX())
            self.localScale = {1, 1, 1};
        else if (selfX() > playerX())
            self.localScale = {-1, 1, 1};
        if (ani) {
            ani->setBool(enemy_anim::Run, false);
            if (score_Attack == 1) {
                ani->setTrigger(enemy_anim::Attack2);
                score_Attack = 0;
            } else if (score_Attack == 0) {
                ani->setTrigger(enemy_anim::Attack1);
                score_Attack = 1;
            }
        }
        isAttack = true;
        return;
    }
    if (selfX() + distanceAttack < playerX() && !isAttack && !arena->stopped()) walk(1, dt);
    if (selfX() > playerX() + distanceAttack && !isAttack && !arena->stopped()) walk(-1, dt);
}

void LaneEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    Arena* arena = Arena::current();
    if (!arena || arena->stopped() || isDeath) return;
    int damage = 0;
    if (!enemy_combat::playerDamageForTag(other.gameObject().tag(), damage)) return;

    if (ani) ani->setBool(enemy_anim::Run, false);
    isAttack = true;  // a hit cancels a pending attack: hurt first, then the cooldown
    enemy_Hit_Dame = enemy_combat::rollHit(engine(), damage, set_Random_Crit_dame);
    currentHealth -= enemy_Hit_Dame;
    if (const auto* box = gameObject().getComponent<engine::Collider2D>())
        arena->enemyStruck(*box, other.gameObject().tag(), enemy_Hit_Dame, enemy_Hit_Dame != damage,
                           false);
    if (currentHealth > 0) {
        Set_Hurt_Enemy();
    } else {
        currentHealth = 0;
        isDeath = true;
        Set_Enemy_Death_Enemy();
    }
}

void LaneEnemy::Set_Hurt_Enemy() {
    if (ani) ani->setTrigger(enemy_anim::Hurt);
    isHurt = true;
}

void LaneEnemy::Set_Enemy_Death_Enemy() {
    if (ani) ani->setTrigger(enemy_anim::Death2);
    if (SoundManager* s = SoundManager::instance.get()) s->PlaySoundDeath();
}

void LaneEnemy::Apprear() {
    isAppear = true;
    if (ani) ani->setTrigger(enemy_anim::Idle);
}

void LaneEnemy::EndAttack() {
    if (ani) ani->setTrigger(enemy_anim::Idle);
    isEndAttack = true;
    if (isDeath) {
        if (rb) rb->velocity = {0, 0};
        End_Death_Enemy_2();
    }
}

void LaneEnemy::End_Hurt_Enemy() {
    if (ani) ani->setTrigger(enemy_anim::Idle);
    isHurt = false;
    isEndAttack = true;
    timeAttack = timeWaitAttack * 0.5f;
}

void LaneEnemy::End_Death_Enemy_2() {
    if (Arena* arena = Arena::current())
        arena->dropGem(transform().position() - engine::Vec3{0, 1, 0});
    transform().setPosition({enemy_combat::kParkX, enemy_combat::kParkY, 0});
    if (ani) ani->setTrigger(enemy_anim::ResetDeath);
}

void LaneEnemy::Reset_Death() {
    if (!gameObject().activeInHierarchy()) return;  // parked in the pool
    isHurt = isDeath = isAttack = isEndAttack = isAppear = false;
    if (Arena* arena = Arena::current()) arena->enemyDied();
    leavePlay();
}

}  // namespace game
