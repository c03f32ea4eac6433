/*
 * Runs one lane enemy through its lives: entrance, approach, attack, hurt, death and return to the
 * pool. Update first moves any push on, then, if the enemy is neither dead, hurt nor still
 * entering, runs the cooldown and picks one action for the frame: back into the lane, wait behind
 * a neighbour, attack or walk. The flags tie this to the animations: Update and OnTriggerEnter2D
 * set isAttack, the animation events EndAttack and End_Hurt_Enemy set isEndAttack, and only with
 * both set does the cooldown run and free the enemy to act again.
 */
#include "game/enemies/LaneEnemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "game/core/Arena.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyCombat.h"

namespace game {

void LaneEnemy::OnEnable() {
    LaneCrowd::join(*this);
}

void LaneEnemy::OnDisable() {
    LaneCrowd::leave(*this);
    // The object is reused, so a push cut short here would otherwise carry on when it is next
    // enabled.
    push_.stop();
}

void LaneEnemy::waitTurn(float toward, float gap, float keep, float dt) {
    transform().localScale = {toward, 1, 1};
    // Too close behind: it steps back to make room, as far as the lane's end and the queue
    // behind it let it.
    const bool backOff = keep > 0 && gap < keep * LaneCrowd::kTightShare;
    const float moved = backOff ? LaneCrowd::push(*this, -toward * speed * 0.5f * dt) : 0.f;
    // Run follows the distance really covered: pinned against the lane's end, it gets 0 back from
    // push and stands.
    if (ani) ani->setBool(enemy_anim::Run, moved != 0);
}

void LaneEnemy::Push_Back(float distance, float seconds) {
    push_.start(distance, seconds);
}

void LaneEnemy::pushOn(float dt) {
    // LanePush ages only in step, so skipping it during a hit-stop loses none of the distance. A
    // push of 2 units over 0.5 s has covered 1.5 after 0.25 s, as 1 - 0.5 * 0.5 = 0.75.
    if (!push_.active() || (ani && ani->held())) return;
    LaneCrowd::push(*this, push_.step(dt));
}

void LaneEnemy::walk(float dir, float dt) {
    engine::Transform& self = transform();
    // The product next * dir is positive only for a step that leads outward. With laneEnd 10, an
    // enemy at 12 is stopped when dir is 1 but may walk back in when dir is -1.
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
    // These two kinds can act at once; for the rest Update returns early until isAppear is set.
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
    // An empty reference is looked up again on the next call, so the result can be null while
    // there is no arena or fighter.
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
    if (!arena || arena->stopped()) return;
    const float dt = engine().time().deltaTime;
    // Comes before the state check below, so that a hurt or dying enemy is still driven along by
    // the blow.
    pushOn(dt);
    if (isDeath || !isAppear || isHurt) return;

    // The clock starts when the animation has ended, not when the attack begins: with
    // timeWaitAttack 1 the enemy is free one second after EndAttack.
    if (isAttack && isEndAttack) {
        timeAttack += dt;
        if (timeAttack >= timeWaitAttack) {
            isAttack = false;
            isEndAttack = false;
            timeAttack = 0;
        }
    }

    // A hit-stop holds it where it stands; its clock runs on.
    if (ani && ani->held()) return;
    engine::GameObject* player = GetPlayer();
    if (!player) return;
    engine::Transform& self = transform();
    auto playerX = [&] { return player->transform().position().x; };
    auto selfX = [&] { return self.position().x; };

    // Past the lane's end it may not stop: back in first, whatever the distance (behind whoever
    // is in the way).
    if (laneEnd > 0 && std::abs(selfX()) > laneEnd && !isAttack) {
        const float in = selfX() > 0 ? -1.f : 1.f;
        float gap = 0;
        // The way in has no target point, so the search has no distance limit; the gap alone
        // decides between waiting and walking.
        const LaneCrowd::Member* next =
            LaneCrowd::ahead(*this, in, std::numeric_limits<float>::infinity(), gap);
        if (next && gap < LaneCrowd::gapBetween(*this, *next))
            waitTurn(in, gap, LaneCrowd::gapBetween(*this, *next), dt);
        else
            walk(in, dt);
        return;
    }

    // Someone stands between it and the fighter: it waits its turn behind it, and first makes
    // room when it stands too close.
    const float toward = playerX() > selfX() ? 1.f : playerX() < selfX() ? -1.f : 0.f;
    // Closeness has two grades. With keep 1, a gap of 0.7 is under the 0.8 share, so it steps back
    // and the frame ends; a gap of 0.9 only marks it blocked, and it may still attack below.
    bool blocked = false;
    if (toward != 0 && !isAttack) {
        float gap = 0;
        if (const LaneCrowd::Member* next =
                LaneCrowd::ahead(*this, toward, std::abs(playerX() - selfX()), gap)) {
            const float keep = LaneCrowd::gapBetween(*this, *next);
            if (gap < keep * LaneCrowd::kTightShare) {
                waitTurn(toward, gap, keep, dt);
                return;
            }
            blocked = gap < keep;
        }
    }

    const float dx = playerX() - selfX();
    // Tested before blocked, so an enemy in the queue still strikes over the one ahead when the
    // fighter is within its own distance.
    if (-distanceAttack < dx && dx < distanceAttack && !isAttack && !arena->stopped()) {
        if (selfX() < playerX())
            self.localScale = {1, 1, 1};
        else if (selfX() > playerX())
            self.localScale = {-1, 1, 1};
        if (ani) {
            ani->setBool(enemy_anim::Run, false);
            // score_Attack names the next blow and flips with each attack; Awake sets it to 0, so
            // an object's first is Attack1.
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
    if (blocked) {
        // A keep of 0 switches the back-off off: it just faces the fighter and stops running.
        waitTurn(toward, 0, 0, dt);
        return;
    }
    if (selfX() + distanceAttack < playerX() && !isAttack && !arena->stopped()) walk(1, dt);
    if (selfX() > playerX() + distanceAttack && !isAttack && !arena->stopped()) walk(-1, dt);
}

void LaneEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    Arena* arena = Arena::current();
    // A dying enemy takes no further hits, so its death is not started a second time.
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
        // A blow of 30 on 10 health would otherwise leave -20 for the health bar to scale.
        currentHealth = 0;
        isDeath = true;
        Set_Enemy_Death_Enemy();
    }
}

void LaneEnemy::Set_Hurt_Enemy() {
    if (ani) ani->setTrigger(enemy_anim::Hurt);
    // Holds Update back from moving or attacking until End_Hurt_Enemy clears it.
    isHurt = true;
}

void LaneEnemy::Set_Enemy_Death_Enemy() {
    if (ani) ani->setTrigger(enemy_anim::Death2);
    if (SoundManager* s = SoundManager::instance.get()) s->PlaySoundDeath(transform().position());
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
    // The hit set isAttack, so the cooldown applies here too, but half of it counts as served:
    // with a wait of 1.5 the enemy is free 0.75 s after the hurt ends.
    timeAttack = timeWaitAttack * 0.5f;
}

void LaneEnemy::End_Death_Enemy_2() {
    // The gem goes first, because its place is taken from the body's position, which the next step
    // moves to the parking spot.
    if (Arena* arena = Arena::current())
        arena->dropGem(transform().position() - engine::Vec3{0, 1, 0});
    transform().setPosition({enemy_combat::kParkX, enemy_combat::kParkY, 0});
    if (ani) ani->setTrigger(enemy_anim::ResetDeath);
}

void LaneEnemy::Reset_Death() {
    // A pooled object still hears GameLost; without this test it would be reported as a death and
    // handed back again.
    if (!gameObject().activeInHierarchy()) return;  // parked in the pool
    isHurt = isDeath = isAttack = isEndAttack = isAppear = false;
    if (Arena* arena = Arena::current()) arena->enemyDied();
    leavePlay();
}

}  // namespace game
