#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/LaneCrowd.h"
#include "game/enemies/LanePush.h"

namespace game {

/// What the melee and the gun enemy share: walking along x towards the fighter, attacking in
/// turn with two animations when the fighter is inside the attack distance, taking hits with a
/// critical roll, hurt, death with a gem drop, and the report that sends it back to its pool.
///
/// In a crowd it waits its turn behind the one ahead of it on the way to the fighter (LaneCrowd);
/// alone it follows the walk and attack rules above to the letter. A heavy blow pushes it back
/// along the lane, and a hit-stop holds it still, animation and motion.
///
/// Pooled: Awake runs once per object and keeps only what lasts across lives (components, the
/// rolled attack distance, the "GameLost" subscription); Add_Begin_Enemy starts each life.
class LaneEnemy : public engine::Component, public LaneCrowd::Member {
public:
    // Designer fields (template).
    std::vector<engine::Ref<engine::SpriteRenderer>> spoting_layer_Sprite_Render;
    float timeWaitAttack = 1.f;
    float rdDistanceAttack_A = 1.5f;
    float rdDistanceAttack_B = 2.f;
    float speed = 2.f;
    engine::Ref<engine::GameObject> hpBar;
    /// Beyond this |x| the enemy does not stop: it walks back into the lane first, where the
    /// fighter (kept inside ±18) can reach it and its shots reach the fighter. 0: no limit.
    float laneEnd = 0;
    /// The gap it keeps from its neighbours in the crowd (of two, the larger holds): it waits its
    /// turn that far behind the next one on its way to the fighter, stepping back when closer.
    float spacing = 0;

    // Code-set state (public so the spawner, tests and tools can read it).
    engine::Ref<engine::GameObject> targetPlayer;
    float distance_Check_Poss_Fight = 0;  // kept for content compatibility; unused
    int typeEnemy = 0;
    int set_Random_Crit_dame = 0;
    int enemy_Hit_Dame = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> ani;
    bool isAttack = false;
    bool isEndAttack = false;
    float timeAttack = 0;
    float distanceAttack = 0;
    int health = 0;
    int currentHealth = 0;
    bool isHurt = false;
    bool isDeath = false;
    bool isAppear = false;
    int score_Attack = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// Spawner: a new life at the spot it was placed.
    void Add_Begin_Enemy();
    /// Spawner: every body sprite onto the sorting layer "Enemy m".
    void Add_Color_Start_Game(int m);
    /// Spawner: full and current health.
    void Add_Health_Enemy(int a);
    /// The fighter's object, cached from GameController's MainCharacterObj.
    engine::GameObject* GetPlayer();

    void UpdateHpBar();
    void Set_Hurt_Enemy();
    void Set_Enemy_Death_Enemy();

    // Animation events.
    void Apprear();
    void EndAttack();
    void End_Hurt_Enemy();
    void End_Death_Enemy_2();
    /// "Reset_Death" state and "GameLost": reports the death and returns to the pool.
    void Reset_Death();

    /// A heavy blow: it is driven `distance` along the lane (signed: the side away from the
    /// fighter), easing out over `seconds` once any hit-stop is over.
    void Push_Back(float distance, float seconds);

    // LaneCrowd::Member
    [[nodiscard]] float crowdSpacing() const override { return spacing; }
    [[nodiscard]] bool takesRoom() const override { return !isDeath; }
    [[nodiscard]] float pushLimit() const override { return laneEnd; }
    [[nodiscard]] engine::Component& body() override { return *this; }

protected:
    /// Hands the enemy back to the spawner's pool for its kind.
    virtual void leavePlay() = 0;

private:
    /// Stands facing the fighter behind the one ahead, backing off when it is too close.
    void waitTurn(float toward, float gap, float keep, float dt);
    void walk(float dir, float dt);
    /// The push of the last heavy blow, as far as it has gone.
    void pushOn(float dt);

    LanePush push_;
};

}  // namespace game
