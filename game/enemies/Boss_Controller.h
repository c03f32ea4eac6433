#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

/// The boss's brain, shared by all ten bosses: walks to the fighter, plays a three-blow combo
/// (0.3 / 0.3 / 1.0 s of rest after the blows), swaps a blow for one of three skills whenever the
/// skill timer has run out, and on death marks the battle as won and leaves one second later.
/// The object is pooled: every activation starts a fresh life (see Reset_Boss).
class Boss_Controller : public engine::Component {
public:
    engine::Ref<engine::GameObject> healthBar;
    engine::Ref<engine::Transform> targetPlayer;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::ClipRef> audioClip;  // 0 blow, 1 skill, 2 death
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> ani;
    bool isAttack = false;
    bool isEnd_Attack = false;
    float timeAttack = 0;
    float time_Wait_Attack = 0.1f;
    float distance_Attack = 3;
    float speed = 7;
    int health = 1;
    int currentHealth = 1;
    engine::Ref<engine::Animator> hit_Ani;
    float time_Skill = 0;
    int time_Need_To_Skill = 10;
    bool isBoss_Death = false;
    int random_Number_Skill = 0;
    float scale_A_B = 1;
    int score_Attack = 0;
    /// Beyond this |x| the boss does not stop: it walks back into the lane first, where the
    /// fighter can reach it and its throws reach the fighter. 0: no limit (designer).
    float laneEnd = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The boss in play (active, with its fight not yet over), or nullptr. The HUD shows it.
    static Boss_Controller* inPlay();

    void Add_Health_Boss(int a);
    void Add_Dame_Player_Attack(int x, engine::GameObject* a = nullptr);
    /// The fighter's placement, cached on first use; nullptr when there is no battle.
    engine::Transform* GetPlayer();
    void BossDead();
    void EndAttack();
    void End_Death_Enemy_1();
    void AddSoundPunch();
    void AddSoundSkill();
    void AddSoundDead();

    /// Clears what a previous life left behind (death, attack flags, timers, skill timer, combo
    /// position, facing) so a reused boss fights like a new one. Runs on every activation.
    void Reset_Boss();

protected:
    /// Plays a clip on the boss's own source, cutting off the boss sound still playing.
    void playClip(int slot);
    /// Spawns a boss bullet from the "BossBullet" pool. Returns the bullet's root, or nullptr.
    /// Side: +1 throws right, -1 left. The bullet starts at (x + side * offset, y) with local scale
    /// (side * scale, scale, 1) and speed side * speed.
    engine::GameObject* throwBullet(const engine::TemplateRef& prefab, float side, float offset,
                                    float y, float scale, float speed);
    /// +1 when the boss faces right (positive x scale), else -1.
    [[nodiscard]] float sideByFacing() const;
    /// +1 when the boss stands at a positive world x, else -1.
    [[nodiscard]] float sideByWorldX() const;

private:
    void updateHealthBar();
    void setFacing(float sign);
    void walk(float dir, float dt);
};

}  // namespace game
