/*
 * Loads the fighter's stats, counts its experience and applies the damage it takes. PlayerData
 * supplies the stored values, and the results go to the current Arena for display when there is
 * one. AddExp stores a level-up first and then runs both loaders again, so the fields follow the
 * store. A fatal hit in Player_Hit_Dame leads to Set_Lost_Game after a delay, which ends the
 * battle.
 */
#include "game/player/PlayerController.h"

#include "engine/Engine.h"
#include "engine/time/Scheduler.h"
#include "game/core/Arena.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"

namespace game {

int PlayerController::skill1Damage = 0;
int PlayerController::skill2Damage = 0;
int PlayerController::skill3Damage = 0;
int PlayerController::skill4Damage = 0;
int PlayerController::skill5Damage = 0;
int PlayerController::currentDamage = 0;
int PlayerController::critTimesStatic = 0;

void PlayerController::Awake() {
    ani = gameObject().getComponent<engine::Animator>();
    rb = gameObject().getComponent<engine::Rigidbody2D>();
    audioSource = gameObject().getComponent<engine::AudioSource>();
    LoadBaseCharacterInfo(true);
    // Has to follow the stats: both loaders write currentDamage, and the value that should remain
    // is skill1Damage with its skill bonus.
    LoadAbilityInfo();
    typeAttack = 0;
    isTimeSkill2 = isTimeSkill3 = isTimeSkill4 = isTimeSkill5 = false;
    cooldownSkill2 = cooldownSkill3 = cooldownSkill4 = cooldownSkill5 = 0;
    moveSpeed = 8;
    isMoveRight = isMoveLeft = isSkill = isJump = false;
}

bool PlayerController::battleHeld() const {
    Arena* arena = Arena::current();
    // Without a battle (a bare test scene) nothing holds the fighter.
    return arena && arena->stopped();
}

void PlayerController::stopBody() {
    if (engine::Rigidbody2D* body = rb.get()) body->velocity = {0, 0};
}

void PlayerController::LoadBaseCharacterInfo(bool isReloadHealth) {
    PlayerData* data = PlayerData::Instance.get();
    if (!data) return;
    const int p = data->GetExpLevel();
    expLevel = p;
    currentExp = data->GetExp();
    // Level 3 needs 300 experience, which is 60 calls of AddExp at 5 each.
    expToUpLevel = p * 100;
    currentDamage = data->GetDamage();
    currentDef = data->GetDef();
    const int h = data->GetHealth();
    // A level-up passes false, so the fighter keeps its present health and only the maximum
    // changes.
    if (isReloadHealth) currentHealth = h;
    startHealth = h;
    // The crit formula is computed here rather than through GetCrit: critTimes is twice it.
    const int c =
        static_cast<int>(static_cast<float>(p - 1) * 0.5f) + data->GetBaseCritDamageLevel();
    // At level 6 with a base crit level of 3, 5 * 0.5 is cut to 2, c becomes 5 and critTimes 10.
    critTimes = static_cast<float>(c) + static_cast<float>(c);
    critTimesStatic = static_cast<int>(critTimes);
    if (Arena* arena = Arena::current()) {
        arena->showLevel(expLevel);
        arena->showExp(currentExp, expToUpLevel);
        arena->showHealth(currentHealth, startHealth);
    }
}

void PlayerController::LoadAbilityInfo() {
    if (PlayerData* data = PlayerData::Instance.get()) {
        int* targets[5] = {&skill1Damage, &skill2Damage, &skill3Damage, &skill4Damage,
                           &skill5Damage};
        for (int id = 1; id <= 5; ++id) {
            const int d = data->GetDamage();
            float bonus = static_cast<float>(d) * static_cast<float>(data->GetSkillLevel(id));
            // Each skill level adds one percent of the damage, rounded down: damage 250 at skill
            // level 7 gives a bonus of 17.5, stored as 250 + 17 = 267.
            bonus = bonus / 100.0f;
            *targets[id - 1] = d + static_cast<int>(bonus);
        }
        currentDamage = skill1Damage;
    }
    timeSkill2 = 8;
    timeSkill3 = 12;
    timeSkill4 = 18;
    timeSkill5 = 21;
}

void PlayerController::AddExp() {
    PlayerData* data = PlayerData::Instance.get();
    if (!data) return;
    currentExp += 5;
    if (currentExp < expToUpLevel) {
        data->SaveExp(currentExp);
        if (Arena* arena = Arena::current()) arena->showExp(currentExp, expToUpLevel);
        return;
    }
    // The new level and the emptied experience together: a kill between them would keep the
    // full bar for the next level.
    data->Keep([&] {
        data->UpExpLevel();
        data->SaveExp(0);
        return true;
    });
    currentExp = 0;  // the surplus over the threshold is dropped
    // Rereads the level from PlayerData, so expLevel and expToUpLevel are up to date when the
    // arena is told below.
    LoadBaseCharacterInfo(false);
    LoadAbilityInfo();
    if (Arena* arena = Arena::current()) arena->fighterLevelledUp(*this, expLevel);
}

void PlayerController::Player_Hit_Dame(int a) {
    Arena* arena = Arena::current();
    // Once victory is decided, a late hit can no longer take it away.
    if (arena && (arena->stopped() || arena->victoryDecided())) return;
    // With defence 30, a hit of 100 costs 70 and a hit of 31 costs the minimum of 2. With defence
    // -10, a hit of 100 would cost 110 and is capped at 100.
    healthLost = a - currentDef;
    if (healthLost < 2) {
        healthLost = 2;
    } else if (healthLost > a) {
        healthLost = a;
    }
    currentHealth -= healthLost;
    if (currentHealth < 0) {
        currentHealth = 0;
    } else if (currentHealth > startHealth) {
        currentHealth = startHealth;
    }
    if (arena) arena->showHealth(currentHealth, startHealth);
    if (currentHealth <= 0) {
        stopBody();
        currentHealth = 0;
        if (engine::Animator* a2 = ani.get()) a2->setTrigger(fighter_anim::Death);
        // The delayed call goes by name, so this string must follow if the method is renamed.
        engine().scheduler().invoke(*this, "Set_Lost_Game", 3.0f);
        if (arena) arena->fighterFell();
    }
}

void PlayerController::Set_Lost_Game() {
    // The lost panel stops time before "GameLost" clears the field.
    if (Arena* arena = Arena::current()) arena->fighterLost();
    EventManager::TriggerEvent(EventName::GameLost);
}

}  // namespace game
