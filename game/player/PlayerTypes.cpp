/*
 * Describes three component types to the engine's registry: the names content uses for each type,
 * its fields and its operations, and the animator parameters, tags and pools its code touches. The
 * lists restate what the classes do in their own sources, so both have to change together. Fields
 * and operations pair a text with a member pointer: renaming the member breaks the build, while
 * changing only the text compiles and cuts off content that uses the old name.
 */
#include "game/player/PlayerTypes.h"

#include "engine/content/Registry.h"
#include "game/core/ContentNames.h"
#include "game/player/PlayerController.h"
#include "game/player/Player_Body_Checker.h"
#include "game/player/Suriken_Controller.h"

namespace game {

// Only the fighter states an execution order; the other two leave it to the registry.
void registerPlayerTypes(engine::Registry& r) {
    // After the battle controller (-50 and below): the fighter reaches the HUD through it.
    r.add<PlayerController>("PlayerController")
        .sets({fighter_anim::Run, fighter_anim::Idle, fighter_anim::Jump, fighter_anim::Death,
               fighter_anim::Attack1, fighter_anim::Attack2, fighter_anim::Attack3,
               fighter_anim::Attack4, fighter_anim::Skill1, fighter_anim::Skill2,
               fighter_anim::Skill3, fighter_anim::Skill4})
        .spawns({pools::PlayerBullet})
        .executionOrder(10)
        .field("bulletPrefab", &PlayerController::bulletPrefab)
        .op("AddExp", &PlayerController::AddExp)
        .op("Set_Lost_Game", &PlayerController::Set_Lost_Game)
        .op("Down_Move_Left", &PlayerController::Down_Move_Left)
        .op("Up_Move_Left", &PlayerController::Up_Move_Left)
        .op("Down_Move_Right", &PlayerController::Down_Move_Right)
        .op("Up_Move_Right", &PlayerController::Up_Move_Right)
        .op("Attack_Combo_Player", &PlayerController::Attack_Combo_Player)
        .op("ActionSkill2", &PlayerController::ActionSkill2)
        .op("ActionSkill3", &PlayerController::ActionSkill3)
        .op("ActionSkill4", &PlayerController::ActionSkill4)
        .op("ActionSkill5", &PlayerController::ActionSkill5)
        .op("ActionJump", &PlayerController::ActionJump)
        .op("EndSkill", &PlayerController::EndSkill)
        .op("EndJump", &PlayerController::EndJump)
        .op("Add_Suriken", &PlayerController::Add_Suriken)
        .op("Add_Sound_Punch_Hit", &PlayerController::Add_Sound_Punch_Hit)
        .op("Add_Sound_Sword_Hit", &PlayerController::Add_Sound_Sword_Hit)
        .op("Add_Sound_Skill_2", &PlayerController::Add_Sound_Skill_2)
        .op("Add_Sound_Skill_3", &PlayerController::Add_Sound_Skill_3)
        .op("Add_Sound_Skill_4", &PlayerController::Add_Sound_Skill_4);
    // The five tags are the ones OnTriggerEnter2D compares, so a new kind of attack needs a branch
    // there and its tag here. End_Hit_Player is reached by its text name from an animation event.
    r.add<Player_Body_Checker>("Player_Body_Checker")
        .sets({hit_anim::Active, hit_anim::Idle})
        .matches(
            {tags::EnemyAttack, tags::BossAttack, tags::BossSkill, tags::BossSkill12, tags::Gem})
        .field("player_Con", &Player_Body_Checker::player_Con)
        .op("End_Hit_Player", &Player_Body_Checker::End_Hit_Player);
    // The Explode trigger is tied to is_Bullets_exploy because Awake fetches the animator only for
    // that kind. Both pools are listed since Reset picks one of them by is_Suriken_Player.
    r.add<Suriken_Controller>("Suriken_Controller")
        .setsIf("is_Bullets_exploy", &Suriken_Controller::is_Bullets_exploy,
                {shuriken_anim::Explode})
        .matches({tags::PlayerCollider, tags::EndSuriken})
        .spawns({pools::PlayerBullet, pools::EnemyBullet})
        .field("is_Suriken_Player", &Suriken_Controller::is_Suriken_Player)
        .field("is_Bullets_exploy", &Suriken_Controller::is_Bullets_exploy)
        .op("Reset", &Suriken_Controller::Reset);
}

}  // namespace game
