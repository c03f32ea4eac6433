/*
 * Turns HUD presses and animation events into the fighter's walking, strikes, jump and skills. The
 * walk buttons only set flags that Update reads, while the action buttons go through press, which
 * tries start at once and keeps a press that came too early. isSkill and isJump act as locks:
 * starting an action sets one, and the animation events EndSkill and EndJump release it, so an
 * animation that lacks its end event would leave the fighter busy. The cooldowns run separately
 * from these locks, in Update.
 */
#include <algorithm>

#include "engine/Engine.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "game/core/Arena.h"
#include "game/core/ContentNames.h"
#include "game/core/SoundManager.h"
#include "game/player/PlayerController.h"
#include "game/player/Suriken_Controller.h"

namespace game {

namespace {
constexpr float kLaneHalfWidth = 18;
constexpr float kShurikenOffset = 1;
constexpr float kShurikenSpeed = 20;

void moveBy(engine::Transform& t, float dx) {
    engine::Vec3 p = t.position();
    p.x += dx;
    t.setPosition(p);
}
}  // namespace

void PlayerController::Update() {
    if (battleHeld()) {
        for (auto& b : buffered_) b.left = 0;  // a stopped fight keeps no presses
        return;
    }
    // Corrects any displacement since the last frame even when a strike ends Update early; the
    // second call at the end corrects the step walked in this one.
    Make_Player_In_Zone();

    tickCooldown(isTimeSkill2, cooldownSkill2, timeSkill2, 2);
    tickCooldown(isTimeSkill3, cooldownSkill3, timeSkill3, 3);
    tickCooldown(isTimeSkill4, cooldownSkill4, timeSkill4, 4);
    tickCooldown(isTimeSkill5, cooldownSkill5, timeSkill5, 5);
    // Comes before the isSkill check, so a strike or skill started from a kept press already stops
    // the walking in this frame.
    runBufferedPress();

    // No walking during a strike or skill. The walk keys, the stick and the on-screen arrows all
    // hold the HUD's walk buttons, which write the two flags whenever they go down or up, so
    // after the strike the fighter walks the way the keys held now say.
    if (isSkill) return;

    engine::Transform& t = transform();
    // A hit-stop holds the fighter where it stands; the held inputs walk on after it.
    const float step = ani && ani->held() ? 0.f : moveSpeed * engine().time().deltaTime;
    // This also runs during a jump, which does not set isSkill. With both directions held neither
    // branch is taken, and the fighter keeps its place and facing.
    if (isMoveRight && !isMoveLeft) {
        // The sign of localScale.x is the fighter's facing, and Add_Suriken reads it to choose the
        // direction of the throw.
        t.localScale = {1, 1, 1};
        moveBy(t, step);
    } else if (isMoveLeft && !isMoveRight) {
        t.localScale = {-1, 1, 1};
        moveBy(t, -step);
    }
    if (engine::Animator* a = ani.get()) a->setBool(fighter_anim::Run, isMoveRight || isMoveLeft);
    Make_Player_In_Zone();
}

void PlayerController::tickCooldown(bool& isTimeSkill, float& cooldown, float length, int skill) {
    if (!isTimeSkill) return;
    // Progress runs from 0 to 1 over length seconds: with a length of 8, a frame of 0.02 s adds
    // 0.0025.
    cooldown += (1.0f / length) * engine().time().deltaTime;
    cooldown = std::clamp(cooldown, 0.0f, 1.0f);
    // Told before the reset below, so the last value the HUD gets for a finished cooldown is 1 and
    // not 0.
    if (Arena* arena = Arena::current()) arena->showCooldown(skill, cooldown);
    if (cooldown >= 1) {
        isTimeSkill = false;
        cooldown = 0;
    }
}

void PlayerController::Make_Player_In_Zone() {
    engine::Vec3 p = transform().position();
    p.x = std::clamp(p.x, -kLaneHalfWidth, kLaneHalfWidth);
    p.z = 0;
    transform().setPosition(p);
}

void PlayerController::Down_Move_Left() {
    isMoveLeft = true;
}
void PlayerController::Up_Move_Left() {
    isMoveLeft = false;
}
void PlayerController::Down_Move_Right() {
    isMoveRight = true;
}
void PlayerController::Up_Move_Right() {
    isMoveRight = false;
}

void PlayerController::Attack_Combo_Player() {
    press(kStrike);
}
void PlayerController::ActionSkill2() {
    press(kSkill2);
}
void PlayerController::ActionSkill3() {
    press(kSkill3);
}
void PlayerController::ActionSkill4() {
    press(kSkill4);
}
void PlayerController::ActionSkill5() {
    press(kSkill5);
}
void PlayerController::ActionJump() {
    press(kJump);
}

void PlayerController::press(Action a) {
    // Only a press refused because a strike, skill or jump is playing gets past this line; a skill
    // pressed while the fighter is free but still cooling down is dropped.
    if (start(a) || battleHeld() || !(isSkill || isJump)) return;
    // Busy with a strike, skill or jump: keep it, unless it is a skill still cooling down.
    const bool cooling[kActionCount] = {false,        false,        isTimeSkill2,
                                        isTimeSkill3, isTimeSkill4, isTimeSkill5};
    if (cooling[a]) return;
    // A repeated press of the same action replaces the kept one, which renews its time and moves
    // it behind the other actions' presses.
    buffered_[a] = {kPressBufferSeconds, ++pressCount_};
}

void PlayerController::runBufferedPress() {
    const float dt = engine().time().deltaTime;
    if (!isSkill && !isJump) {
        int first = -1;
        // Picks the oldest kept press: a jump with order 4 starts before a strike with order 7.
        // The strike stays kept and can still start if the jump ends before its time runs out.
        for (int a = 0; a < kActionCount; ++a)
            if (buffered_[a].left > 0 && (first < 0 || buffered_[a].order < buffered_[first].order))
                first = a;
        if (first >= 0) {
            buffered_[first].left = 0;
            start(static_cast<Action>(first));
        }
    }
    // Ageing comes after the choice, so a press with a little time left still counts in this
    // frame. It goes on while the fighter is busy, which is how old presses expire.
    for (auto& b : buffered_) b.left = std::max(0.f, b.left - dt);
}

bool PlayerController::start(Action a) {
    switch (a) {
        case kStrike: {
            if (battleHeld() || isJump || isSkill) return false;
            // The combo goes 1, 2, 3, 4 and back to 1, and the 0 from Awake makes the first strike
            // Attack1. Nothing resets it between strikes, so after a pause the combo continues
            // where it stopped.
            typeAttack += 1;
            if (typeAttack >= 5) typeAttack = 1;
            isSkill = true;
            stopBody();
            static constexpr engine::AnimParam kTriggers[4] = {
                fighter_anim::Attack1, fighter_anim::Attack2, fighter_anim::Attack3,
                fighter_anim::Attack4};
            if (engine::Animator* an = ani.get()) an->setTrigger(kTriggers[typeAttack - 1]);
            return true;
        }
        case kJump:
            if (battleHeld() || isJump || isSkill) return false;
            isJump = true;
            if (engine::Animator* an = ani.get()) an->setTrigger(fighter_anim::Jump);
            return true;
        case kSkill2:
            // The animator's names are one behind the skill numbers: skill 2 plays Skill1 and
            // skill 5 plays Skill4.
            return beginSkill(isTimeSkill2, fighter_anim::Skill1);
        case kSkill3:
            return beginSkill(isTimeSkill3, fighter_anim::Skill2);
        case kSkill4:
            return beginSkill(isTimeSkill4, fighter_anim::Skill3);
        case kSkill5:
            return beginSkill(isTimeSkill5, fighter_anim::Skill4);
        case kActionCount:
            break;
    }
    return false;
}

bool PlayerController::beginSkill(bool& isTimeSkill, engine::AnimParam trigger) {
    if (battleHeld() || isJump || isSkill || isTimeSkill) return false;
    stopBody();
    isSkill = true;
    // The cooldown starts with the skill and not at its end, so it already counts while isSkill
    // still blocks other actions.
    isTimeSkill = true;
    if (engine::Animator* a = ani.get()) a->setTrigger(trigger);
    return true;
}

void PlayerController::EndJump() {
    if (engine::Animator* a = ani.get()) a->setTrigger(fighter_anim::Idle);
    isJump = false;
}

void PlayerController::EndSkill() {
    if (engine::Animator* a = ani.get()) a->setTrigger(fighter_anim::Idle);
    isSkill = false;
}

void PlayerController::Add_Suriken() {
    const float s = transform().localScale.x;
    const engine::Vec3 me = transform().position();
    // Only the sign of the scale matters: a fighter at x = 5 facing left spawns the shuriken at x
    // = 4 with speed -20.
    const float side = s > 0 ? 1.0f : -1.0f;
    engine::GameObject* obj = engine().pools().spawn(pools::PlayerBullet, bulletPrefab.name,
                                                     {me.x + side * kShurikenOffset, me.y, 0});
    if (obj) {
        obj->transform().localScale = {side, 1, 1};
        if (auto* bullet = obj->getComponent<Suriken_Controller>())
            bullet->speed = side * kShurikenSpeed;
    }
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundSkill1Main(audioSource.get());
}

void PlayerController::Add_Sound_Punch_Hit() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundPunchMain(audioSource.get());
}
void PlayerController::Add_Sound_Sword_Hit() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundSwordMain(audioSource.get());
}
void PlayerController::Add_Sound_Skill_2() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundSkill2Main(audioSource.get());
    // The event has two jobs, so dropping it from an animation would lose the arena's skillLanded
    // call along with the sound.
    if (Arena* arena = Arena::current()) arena->skillLanded();
}
void PlayerController::Add_Sound_Skill_3() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundSkill3Main(audioSource.get());
    if (Arena* arena = Arena::current()) arena->skillLanded();
}
void PlayerController::Add_Sound_Skill_4() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundSkill4Main(audioSource.get());
    if (Arena* arena = Arena::current()) arena->skillLanded();
}

}  // namespace game
