#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

/// The ranged enemy: the melee enemy's walk, attack cycle, damage intake, hurt, death and reuse,
/// but it stops at its own (longer) attack distance and its attack animations fire a bullet from
/// the pool "EnemyBullet" (Add_Bullet_Enemy). Leaves play through the pool "EnemiesGuns".
class GunEnemyController final : public engine::Component {
public:
    // Designer fields (template).
    std::vector<engine::Ref<engine::SpriteRenderer>> spoting_layer_Sprite_Render;
    float time_Wait_Attack = 1.5f;
    float random_Distance_Attack_A = 5.f;
    float random_Distance_Attack_B = 7.f;
    float speed = 2.f;
    engine::TemplateRef bulletPrefab;
    engine::Ref<engine::GameObject> butllet_Position;  // the muzzle marker
    engine::Ref<engine::GameObject> hpBar;

    // Code-set state (public so the spawner, tests and tools can read it).
    engine::Ref<engine::GameObject> targetPlayer;
    float distance_Check_Poss_Fight = 0;  // kept for content compatibility; unused
    int typeEnemy = 0;
    int set_Random_Crit_dame = 0;
    int enemy_Hit_Dame = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> ani;
    bool isAttack = false;
    bool isEnd_Attack = false;
    float timeAttack = 0;
    float distance_Range_Attack = 0;
    int health = 0;
    int currentHealth = 0;
    bool isEnemy_Hurt = false;
    bool isEnemy_Death = false;
    bool isAppear = false;
    int score_Attack = 0;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Add_Begin_Enemy();
    void Add_Color_Start_Game(int m);
    void Add_Health_Enemy(int a);
    engine::GameObject* GetPlayer();

    void UpdateHpBar();
    void Set_Hurt_Enemy();
    void Set_Enemy_Death_Enemy();

    // Animation events.
    void Apprear();
    void EndAttack();
    void End_Hurt_Enemy();
    void End_Death_Enemy_2();
    /// The moment of the shot: one bullet from the muzzle towards the side the enemy faces.
    void Add_Bullet_Enemy();
    /// "Reset_Death" state and "GameLost": reports the death and returns to the pool.
    void Reset_Death();
};

}  // namespace game
