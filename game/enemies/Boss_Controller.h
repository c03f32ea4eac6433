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
#include "game/enemies/LaneCrowd.h"
#include "game/enemies/LanePush.h"

namespace game {

/// The boss's brain, shared by all ten bosses: walks to the fighter, plays a three-blow combo
/// (0.3 / 0.3 / 1.0 s of rest after the blows), swaps a blow for one of three skills whenever the
/// skill timer has run out, and on death marks the battle as won and leaves one second later.
/// In a crowd it waits its turn behind whoever stands between it and the fighter (LaneCrowd);
/// alone it follows the rules above to the letter. A heavy blow pushes it back a little, and a
/// hit-stop holds it still, animation and motion. Its shadow and bar stay under and over its
/// body while a motion carries the body away from its root.
/// The object is pooled: every activation starts a fresh life (see Reset_Boss).
class Boss_Controller : public engine::Component, public LaneCrowd::Member {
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
    /// The gap it keeps from its neighbours in the crowd (designer).
    float spacing = 0;
    /// The body that its motions move, and what stays under or over it wherever the body goes
    /// (the shadow, the bar), keeping their own places relative to it (designer).
    engine::Ref<engine::GameObject> movingBody;
    std::vector<engine::Ref<engine::GameObject>> followers;

    void Awake() override;
    void LateUpdate() override;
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

    /// A heavy blow: it is driven `distance` along the lane (signed: away from the fighter),
    /// easing out over `seconds` once any hit-stop is over.
    void Push_Back(float distance, float seconds);
    /// Where its body stands now (its root, plus how far a motion has carried the body).
    [[nodiscard]] engine::Vec3 bodyPosition() const;

    // LaneCrowd::Member
    [[nodiscard]] float crowdSpacing() const override { return spacing; }
    [[nodiscard]] bool takesRoom() const override { return !isBoss_Death; }
    [[nodiscard]] float pushLimit() const override { return laneEnd; }
    [[nodiscard]] engine::Component& body() override { return *this; }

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
    void pushOn(float dt);

    LanePush push_;
    float bodyRestX_ = 0;
    std::vector<float> followRestX_;
};

}  // namespace game
