/*
 * Runs a boss's fight frame by frame. Update applies any push, counts down the rest after an
 * attack, and then picks one action: return to the lane, make room in the crowd, strike, wait or
 * walk. An attack spans two calls: Update raises isAttack with the trigger, and EndAttack raises
 * isEnd_Attack, from which the rest is counted. Add_Dame_Player_Attack takes damage and, on death,
 * books BossDead to tell the Arena. OnEnable and OnDisable keep the boss in the lane crowd and in
 * the shared list that inPlay searches.
 */
#include "game/enemies/Boss_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/pool/PoolManager.h"
#include "engine/time/Scheduler.h"
#include "game/core/Arena.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/enemies/Boss_Buttlets.h"

namespace game {

namespace {
// Bosses switched on, for the HUD (one at a time in practice).
std::vector<engine::Ref<Boss_Controller>>& activeBosses() {
    static std::vector<engine::Ref<Boss_Controller>> list;
    return list;
}

// Without an arena nothing counts as frozen, so the boss acts as usual.
bool battleFrozen() {
    Arena* arena = Arena::current();
    return arena && arena->stopped();
}
}  // namespace

void Boss_Controller::Awake() {
    ani = getComponent<engine::Animator>();
    audioSource = getComponent<engine::AudioSource>();
    rb = getComponent<engine::Rigidbody2D>();
    // Measured once, so the body must stand in its rest pose here; LateUpdate and bodyPosition
    // take every shift from this value.
    if (const engine::GameObject* b = movingBody.get()) bodyRestX_ = b->transform().localPosition.x;
    followRestX_.clear();
    // An empty follower still gets an entry, which keeps the indices of both lists in step.
    for (const auto& f : followers)
        followRestX_.push_back(f ? f->transform().localPosition.x : 0.f);
    // The fight state is set by Reset_Boss, which runs on every activation, this one included.
    EventManager::StartListening(EventName::GameLost,
                                 Listener::of<&Boss_Controller::BossDead>(this));
}

void Boss_Controller::OnEnable() {
    // The reset comes before the join, so the boss enters the crowd with isBoss_Death already
    // false, which is what takesRoom reports.
    Reset_Boss();
    LaneCrowd::join(*this);
    auto& list = activeBosses();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }),
               list.end());
    list.emplace_back(this);
}

void Boss_Controller::OnDisable() {
    LaneCrowd::leave(*this);
    // Reset_Boss does not touch the push, so one left running here would carry on into the next
    // life.
    push_.stop();
    auto& list = activeBosses();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const auto& r) { return !r || r.get() == this; }),
               list.end());
}

void Boss_Controller::LateUpdate() {
    // After the animation step: the shadow and the bar go where the motion took the body.
    const engine::GameObject* b = movingBody.get();
    if (!b) return;
    // If the body rests at 0.2 and a motion has it at 0.7, the shift is 0.5, and a follower that
    // rests at 0.1 goes to 0.6.
    const float shift = b->transform().localPosition.x - bodyRestX_;
    // The second bound matters because followers is public and may have grown since Awake recorded
    // the rest places.
    for (size_t i = 0; i < followers.size() && i < followRestX_.size(); ++i)
        if (engine::GameObject* f = followers[i].get())
            f->transform().localPosition.x = followRestX_[i] + shift;
}

engine::Vec3 Boss_Controller::bodyPosition() const {
    const engine::GameObject* b = movingBody.get();
    if (!b) return transform().position();
    // The body's offset is local to the root, so the root's x scale turns it into a world
    // distance: a shift of 0.4 under a scale of -1.5 becomes -0.6.
    const float shift = (b->transform().localPosition.x - bodyRestX_) * transform().localScale.x;
    return transform().position() + engine::Vec3{shift, 0, 0};
}

void Boss_Controller::Push_Back(float distance, float seconds) {
    push_.start(distance, seconds);
}

void Boss_Controller::pushOn(float dt) {
    // During a hit-stop the push is not stepped at all, so none of its distance is lost.
    if (!push_.active() || (ani && ani->held())) return;
    LaneCrowd::push(*this, push_.step(dt));
}

Boss_Controller* Boss_Controller::inPlay() {
    for (const auto& r : activeBosses())
        if (Boss_Controller* b = r.get(); b && b->gameObject().activeInHierarchy()) return b;
    return nullptr;
}

void Boss_Controller::Reset_Boss() {
    // A pooled boss keeps the fields of its last life; the pool only switches it back on.
    isAttack = false;
    isEnd_Attack = false;
    isBoss_Death = false;
    timeAttack = 0;
    time_Wait_Attack = 0.1f;
    time_Skill = 0;
    random_Number_Skill = 0;
    score_Attack = 0;
    speed = 7;
    // health itself survives the reset, so a value given through Add_Health_Boss also fills the
    // next life.
    currentHealth = health;
    setFacing(1);
    if (rb) rb->velocity = {0, 0};
    // A BossDead still due from the last life would send the new one home.
    engine().scheduler().cancelInvoke(*this, "BossDead");
    updateHealthBar();
}

void Boss_Controller::updateHealthBar() {
    if (engine::GameObject* bar = healthBar.get())
        bar->transform().localScale = {
            // The casts keep the fraction that integer division would drop: 30 of 120 gives 0.25.
            // A zero full health gives an empty bar instead of a division by zero.
            health != 0 ? static_cast<float>(currentHealth) / static_cast<float>(health) : 0.f, 1,
            1};
}

void Boss_Controller::setFacing(float sign) {
    // The sign goes on x alone: it mirrors the boss, while scale_A_B sets its size on both axes.
    transform().localScale = {sign * scale_A_B, scale_A_B, 1};
}

void Boss_Controller::Update() {
    updateHealthBar();
    if (battleFrozen()) return;
    const float dt = engine().time().deltaTime;
    // Ahead of the death check, so a boss felled by a heavy blow is still driven back.
    pushOn(dt);
    if (isBoss_Death) return;
    time_Skill += dt;

    // The rest starts with EndAttack, not with the trigger, so a long animation does not use it
    // up.
    if (isAttack && isEnd_Attack) {
        timeAttack += dt;
        if (timeAttack >= time_Wait_Attack) {
            isAttack = false;
            isEnd_Attack = false;
            timeAttack = 0;
        }
    }

    // A hit-stop holds it where it stands; its clocks run on.
    if (ani && ani->held()) return;
    engine::Transform* player = GetPlayer();
    if (!player) return;
    engine::Transform& me = transform();

    // Past the lane's end it may not stop: back in first, whatever the distance.
    if (laneEnd > 0 && std::abs(me.position().x) > laneEnd && !isAttack) {
        walk(me.position().x > 0 ? -1.f : 1.f, dt);
        return;
    }

    // Someone stands between it and the fighter: it waits its turn behind it, and first makes
    // room when it stands too close.
    const float px = player->position().x, bx = me.position().x;
    const float toward = px > bx ? 1.f : px < bx ? -1.f : 0.f;
    bool blocked = false;
    float gap = 0;
    if (toward != 0 && !isAttack)
        if (const LaneCrowd::Member* next =
                LaneCrowd::ahead(*this, toward, std::abs(px - bx), gap)) {
            // The gap falls into three zones: below keep * kTightShare the boss backs off, below
            // keep it waits, and from keep on it is free to walk.
            const float keep = LaneCrowd::gapBetween(*this, *next);
            if (gap < keep * LaneCrowd::kTightShare) {
                setFacing(toward);
                // It backs off at a quarter of its speed, 1.75 a second at speed 7, still facing
                // the fighter. Run follows whether the crowd let it move.
                const float moved = LaneCrowd::push(*this, -toward * speed * 0.25f * dt);
                if (ani) ani->setBool(boss_anim::Run, moved != 0);
                return;
            }
            // Being blocked does not stop a blow: the reach test below comes first, and the flag
            // counts when the fighter is out of reach.
            blocked = gap < keep;
        }

    const float dx = player->position().x - me.position().x;
    if (-distance_Attack < dx && dx < distance_Attack && !isAttack && !battleFrozen()) {
        const float bx = me.position().x;
        const float px = player->position().x;
        if (bx < px)
            setFacing(1);
        else if (bx > px)
            setFacing(-1);
        if (ani) ani->setBool(boss_anim::Run, false);

        // A skill leaves score_Attack alone, so the combo later resumes at the blow it replaced.
        if (time_Skill >= static_cast<float>(time_Need_To_Skill)) {
            // The upper bound is exclusive, so the roll is 1, 2 or 3.
            random_Number_Skill = engine().random().range(1, 4);
            if (ani) {
                if (random_Number_Skill == 1)
                    ani->setTrigger(boss_anim::Skill1);
                else if (random_Number_Skill == 2)
                    ani->setTrigger(boss_anim::Skill2);
                else
                    ani->setTrigger(boss_anim::Skill3);
            }
            // The skill clock restarts at the trigger and runs on during the skill, so the skill's
            // own length counts towards the next one.
            time_Skill = 0;
            time_Wait_Attack = 1.0f;
            isAttack = true;
            return;
        }

        // score_Attack names the next blow and cycles 0, 1, 2, 0. The pause after the third is the
        // longest.
        if (score_Attack == 0) {
            if (ani) ani->setTrigger(boss_anim::Attack1);
            score_Attack = 1;
            time_Wait_Attack = 0.3f;
        } else if (score_Attack == 1) {
            if (ani) ani->setTrigger(boss_anim::Attack2);
            score_Attack = 2;
            time_Wait_Attack = 0.3f;
        } else {
            if (ani) ani->setTrigger(boss_anim::Attack3);
            score_Attack = 0;
            time_Wait_Attack = 1.0f;
        }
        isAttack = true;
        return;
    }

    if (blocked) {
        setFacing(toward);
        if (ani) ani->setBool(boss_anim::Run, false);
        return;
    }
    if (me.position().x + distance_Attack < player->position().x && !isAttack && !battleFrozen())
        walk(1, dt);
    if (me.position().x > player->position().x + distance_Attack && !isAttack && !battleFrozen())
        walk(-1, dt);
}

void Boss_Controller::walk(float dir, float dt) {
    // At the lane's end it waits rather than step out after a target beyond it.
    const float next = transform().position().x + dir * speed * dt;
    // The last test lets inward steps through. With laneEnd 8, a step from 7.95 to 8.05 is
    // refused, but one from 9 to 8.9 with dir -1 gives a negative product and goes ahead.
    if (laneEnd > 0 && std::abs(next) > laneEnd && next * dir > 0) {
        if (ani) ani->setBool(boss_anim::Run, false);
        setFacing(dir);
        return;
    }
    if (ani) ani->setBool(boss_anim::Run, true);
    setFacing(dir);
    transform().localPosition += engine::Vec3(dir, 0, 0) * (speed * dt);
}

void Boss_Controller::Add_Health_Boss(int a) {
    health = a;
    currentHealth = a;
}

void Boss_Controller::Add_Dame_Player_Attack(int x, engine::GameObject* /*a*/) {
    // The death test makes a boss fall once: later hits can neither report bossFell again nor book
    // a second BossDead.
    if (battleFrozen() || isBoss_Death) return;
    currentHealth -= x;
    if (currentHealth > 0) {
        if (hit_Ani) hit_Ani->setTrigger(hit_anim::Active);
    } else {
        if (rb) rb->velocity = {0, 0};
        // A hit of 8 on 5 health leaves -3; clamping to 0 keeps the bar from being drawn mirrored.
        currentHealth = 0;
        isBoss_Death = true;
        if (ani) ani->setTrigger(boss_anim::Death);
        if (Arena* arena = Arena::current()) arena->bossFell();
        // Reset_Boss cancels this call by the same name, so the two strings must stay equal.
        engine().scheduler().invoke(*this, "BossDead", 1.0f);
    }
    updateHealthBar();
}

engine::Transform* Boss_Controller::GetPlayer() {
    // The arena is asked again whenever the cached reference is empty, so a missing fighter is not
    // remembered.
    if (!targetPlayer) {
        Arena* arena = Arena::current();
        if (engine::GameObject* fighter = arena ? arena->fighter().get() : nullptr)
            targetPlayer = &fighter->transform();
    }
    return targetPlayer.get();
}

void Boss_Controller::BossDead() {
    // A boss switched off in the meantime reports nothing to the arena.
    if (!gameObject().activeInHierarchy()) return;
    if (Arena* arena = Arena::current()) {
        arena->enemyLeft(EnemyKind::Boss, transform());
        arena->enemyDied();
    }
}

void Boss_Controller::EndAttack() {
    if (ani) ani->setTrigger(boss_anim::Idle);
    isEnd_Attack = true;
}

void Boss_Controller::End_Death_Enemy_1() {
    if (rb) rb->velocity = {0, 0};
    AddSoundDead();
}

void Boss_Controller::playClip(int slot) {
    engine::AudioSource* src = audioSource.get();
    // A missing source or a slot without a clip is passed over silently, so a boss may have fewer
    // than three clips.
    if (!src || slot < 0 || slot >= static_cast<int>(audioClip.size())) return;
    src->clip = audioClip[static_cast<size_t>(slot)];
    src->stop();
    src->play();
}

void Boss_Controller::AddSoundPunch() {
    playClip(0);
}
void Boss_Controller::AddSoundSkill() {
    playClip(1);
}
void Boss_Controller::AddSoundDead() {
    playClip(2);
}

float Boss_Controller::sideByFacing() const {
    // A zero scale counts as facing left, and in sideByWorldX a zero x counts as the left side.
    return transform().localScale.x > 0 ? 1.f : -1.f;
}
float Boss_Controller::sideByWorldX() const {
    return transform().position().x > 0 ? 1.f : -1.f;
}

engine::GameObject* Boss_Controller::throwBullet(const engine::TemplateRef& prefab, float side,
                                                 float offset, float y, float scale,
                                                 float speedValue) {
    // For x 4, side -1 and offset 1.5 the bullet starts at 2.5; a scale of 2 becomes -2 on x, and
    // a speedValue of 10 becomes -10. y is used as given, not added to the boss's own height.
    const float x = transform().position().x;
    engine::GameObject* bullet =
        engine().pools().spawn(pools::BossBullet, prefab.name, {x + side * offset, y, 0});
    if (!bullet) return nullptr;
    bullet->transform().localScale = {side * scale, scale, 1};
    if (auto* b = bullet->getComponent<Boss_Buttlets>()) b->speed = side * speedValue;
    return bullet;
}

}  // namespace game
