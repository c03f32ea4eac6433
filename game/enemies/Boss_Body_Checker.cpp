#include "game/enemies/Boss_Body_Checker.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/Boss_Controller.h"
#include "game/player/PlayerController.h"

namespace game {

void Boss_Body_Checker::Awake() {
    ani = getComponent<engine::Animator>();
    engine::GameObject* parent = gameObject().parent();
    bos_Con = parent ? parent->getComponent<Boss_Controller>() : nullptr;
}

void Boss_Body_Checker::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    int damage = 0;
    if (tag == "Player_Attack")
        damage = PlayerController::currentDamage;
    else if (tag == "Player_Skill_2")
        damage = PlayerController::skill2Damage;
    else if (tag == "Player_Skill_3")
        damage = PlayerController::skill3Damage;
    else if (tag == "Player_Skill_4")
        damage = PlayerController::skill4Damage;
    else if (tag == "Player_Skill_5")
        damage = PlayerController::skill5Damage;
    else
        return;

    set_Random_Crit_dame = engine().random().range(0, 200);
    enemy_Hit_Dame =
        set_Random_Crit_dame <= PlayerController::critTimesStatic ? damage * 2 : damage;
    if (Boss_Controller* boss = bos_Con.get())
        boss->Add_Dame_Player_Attack(enemy_Hit_Dame, &other.gameObject());
}

void Boss_Body_Checker::End_Hit_Player() {
    if (ani) ani->setTrigger("Hit_Idle");
}

}  // namespace game
