/*
 * Registers the boss base type, the ten campaign bosses, the boss's hurtbox and its bullets, so
 * that content can build them by name. The bosses name Boss_Controller as their base and add just
 * their bullet templates and throwing methods. Nine of them have the same shape and go through one
 * helper; Boss35 is written out. Animation names, tags and pools used in code are declared beside
 * the type that uses them.
 */
#include "engine/content/Registry.h"
#include "game/core/ContentNames.h"
#include "game/enemies/Boss10.h"
#include "game/enemies/Boss15.h"
#include "game/enemies/Boss20.h"
#include "game/enemies/Boss25.h"
#include "game/enemies/Boss30.h"
#include "game/enemies/Boss35.h"
#include "game/enemies/Boss40.h"
#include "game/enemies/Boss45.h"
#include "game/enemies/Boss5.h"
#include "game/enemies/Boss50.h"
#include "game/enemies/Boss_Body_Checker.h"
#include "game/enemies/Boss_Buttlets.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/EnemyTypes.h"

namespace game {

namespace {
// Fits a boss that has one `bulletPrefab` and one throwing method. B is a template parameter, so
// base needs the `template` keyword: without it the compiler would read the < after it as
// less-than.
template <class B>
void addOneBulletBoss(engine::Registry& r, const char* name, const char* op, void (B::*fn)()) {
    r.add<B>(name)
        .template base<Boss_Controller>()
        .field("bulletPrefab", &B::bulletPrefab)
        .op(op, fn);
}
}  // namespace

void registerBossTypes(engine::Registry& r) {
    // The second sets names the hit_Ani field, so hit_anim::Active is declared for that animator
    // and kept apart from the boss_anim names. The matching return to hit_anim::Idle is declared
    // by Boss_Body_Checker below.
    r.add<Boss_Controller>("Boss_Controller")
        .sets({boss_anim::Run, boss_anim::Idle, boss_anim::Death, boss_anim::Attack1,
               boss_anim::Attack2, boss_anim::Attack3, boss_anim::Skill1, boss_anim::Skill2,
               boss_anim::Skill3})
        .sets("hit_Ani", &Boss_Controller::hit_Ani, {hit_anim::Active})
        .spawns({pools::BossBullet})
        .field("healthBar", &Boss_Controller::healthBar)
        .field("audioClip", &Boss_Controller::audioClip)
        .field("distance_Attack", &Boss_Controller::distance_Attack)
        .field("hit_Ani", &Boss_Controller::hit_Ani)
        .field("time_Need_To_Skill", &Boss_Controller::time_Need_To_Skill)
        .field("scale_A_B", &Boss_Controller::scale_A_B)
        .field("laneEnd", &Boss_Controller::laneEnd)
        .field("spacing", &Boss_Controller::spacing)
        .field("movingBody", &Boss_Controller::movingBody)
        .field("followers", &Boss_Controller::followers)
        .op("BossDead", &Boss_Controller::BossDead)
        .op("EndAttack", &Boss_Controller::EndAttack)
        .op("End_Death_Enemy_1", &Boss_Controller::End_Death_Enemy_1)
        .op("AddSoundPunch", &Boss_Controller::AddSoundPunch)
        .op("AddSoundSkill", &Boss_Controller::AddSoundSkill)
        .op("AddSoundDead", &Boss_Controller::AddSoundDead);

    // The op's text and the method pointer are passed separately, and the compiler cannot tell
    // whether they agree. Change both together: a boss whose bullet belongs to the other skill
    // needs the new name in each.
    addOneBulletBoss<Boss5>(r, "Boss5", "AddBulletSkill2", &Boss5::AddBulletSkill2);
    addOneBulletBoss<Boss10>(r, "Boss10", "AddBulletSkill2", &Boss10::AddBulletSkill2);
    addOneBulletBoss<Boss15>(r, "Boss15", "AddBulletSkill2", &Boss15::AddBulletSkill2);
    addOneBulletBoss<Boss20>(r, "Boss20", "AddBulletSkill2", &Boss20::AddBulletSkill2);
    // Unlike its neighbours, this boss throws on its first skill.
    addOneBulletBoss<Boss25>(r, "Boss25", "AddBulletSkill1", &Boss25::AddBulletSkill1);
    addOneBulletBoss<Boss30>(r, "Boss30", "AddBulletSkill2", &Boss30::AddBulletSkill2);
    // Cannot use the helper, which needs a single `bulletPrefab`. The template numbers do not
    // follow the skill numbers: AddBullet throws bulletPrefab1, AddBulletSkill1 throws
    // bulletPrefab2 and AddBulletSkill2 throws bulletPrefab3.
    r.add<Boss35>("Boss35")
        .base<Boss_Controller>()
        .field("bulletPrefab1", &Boss35::bulletPrefab1)
        .field("bulletPrefab2", &Boss35::bulletPrefab2)
        .field("bulletPrefab3", &Boss35::bulletPrefab3)
        .op("AddBulletSkill1", &Boss35::AddBulletSkill1)
        .op("AddBulletSkill2", &Boss35::AddBulletSkill2)
        .op("AddBullet", &Boss35::AddBullet);
    addOneBulletBoss<Boss40>(r, "Boss40", "AddBulletSkill1", &Boss40::AddBulletSkill1);
    addOneBulletBoss<Boss45>(r, "Boss45", "AddBulletSkill1", &Boss45::AddBulletSkill1);
    addOneBulletBoss<Boss50>(r, "Boss50", "AddBulletSkill2", &Boss50::AddBulletSkill2);

    // These tags do not appear in Boss_Body_Checker's own code: its trigger handler passes the tag
    // on to playerDamageForTag.
    r.add<Boss_Body_Checker>("Boss_Body_Checker")
        .sets({hit_anim::Idle})
        .matches({tags::PlayerAttack, tags::PlayerSkill2, tags::PlayerSkill3, tags::PlayerSkill4,
                  tags::PlayerSkill5})
        .op("End_Hit_Player", &Boss_Body_Checker::End_Hit_Player);
    // `speed` is not a field here: it starts at 0, and code has to set it before the bullet moves.
    // End_Ussop_Butllet needs its op because the trigger handler stops a bursting bullet without
    // parking it.
    r.add<Boss_Buttlets>("Boss_Buttlets")
        .sets({boss_bullet_anim::Active})
        .matches({tags::EndSuriken, tags::PlayerCollider})
        .field("is_Ussop_Nomar_Butllet", &Boss_Buttlets::is_Ussop_Nomar_Butllet)
        .op("End_Ussop_Butllet", &Boss_Buttlets::End_Ussop_Butllet);
}

}  // namespace game
