#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

/// The fighter: its fighting values loaded from the progress store, experience and level-up,
/// the damage it takes and its death (PlayerController.cpp), and its controls, combo, jump,
/// skills with cooldowns, shuriken and sound cues (PlayerControls.cpp).
///
/// The class-wide values are what every enemy and boss reads at the moment one of the fighter's
/// colliders touches it; they outlive the fighter and are overwritten by the next one.
class PlayerController final : public engine::Component {
public:
    // Instance state is public so tests and the HUD-less fixtures can read it; only code writes it.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Rigidbody2D> rb;
    float moveSpeed = 8;
    engine::TemplateRef bulletPrefab;  // designer: the shuriken template
    bool isSkill = false;
    bool isJump = false;
    bool isTimeSkill2 = false;
    bool isTimeSkill3 = false;
    bool isTimeSkill4 = false;
    bool isTimeSkill5 = false;
    float timeSkill2 = 8;
    float timeSkill3 = 12;
    float timeSkill4 = 18;
    float timeSkill5 = 21;
    int typeAttack = 0;
    bool isMoveRight = false;
    bool isMoveLeft = false;
    static int skill1Damage;
    static int skill2Damage;
    static int skill3Damage;
    static int skill4Damage;
    static int skill5Damage;
    int expLevel = 0;
    int currentExp = 0;
    int expToUpLevel = 0;
    static int currentDamage;
    int currentDef = 0;
    int startHealth = 0;
    int currentHealth = 0;
    float critTimes = 0;
    static int critTimesStatic;
    int healthLost = 0;
    float cooldownSkill2 = 0;
    float cooldownSkill3 = 0;
    float cooldownSkill4 = 0;
    float cooldownSkill5 = 0;

    void Awake() override;
    void Update() override;

    // Stats and experience.
    /// Adds 5 experience; bound in content to a strike that lands on an enemy.
    void AddExp();
    /// Applies a hit of `a` through defence (at least 2 health); ignored while the fight is held.
    void Player_Hit_Dame(int a);
    /// Stops time, opens the lost panel and broadcasts "GameLost" (3 s after the fatal hit).
    void Set_Lost_Game();

    // HUD buttons. A press while a strike, skill or jump plays is kept for a moment and starts
    // its action at the first frame the fighter is free (see kPressBufferSeconds).
    void Down_Move_Left();
    void Up_Move_Left();
    void Down_Move_Right();
    void Up_Move_Right();
    void Attack_Combo_Player();
    void ActionSkill2();
    void ActionSkill3();
    void ActionSkill4();
    void ActionSkill5();
    void ActionJump();

    // Animation events.
    void EndSkill();
    void EndJump();
    void Add_Suriken();
    void Add_Sound_Punch_Hit();
    void Add_Sound_Sword_Hit();
    void Add_Sound_Skill_2();
    void Add_Sound_Skill_3();
    void Add_Sound_Skill_4();

    /// How long a press made while the fighter is busy is kept, seconds of game time.
    static constexpr float kPressBufferSeconds = 0.4f;

private:
    enum Action { kStrike, kJump, kSkill2, kSkill3, kSkill4, kSkill5, kActionCount };
    /// A press that came while a strike, skill or jump played: it starts the action at the first
    /// frame the fighter is free again, unless it has grown too old by then. One per action.
    struct BufferedPress {
        float left = 0;  // seconds it is still kept; 0: none
        int order = 0;   // earlier presses start first
    };

    /// A press of an action's button: starts it, keeps it for later while busy, or drops it.
    void press(Action a);
    /// Starts the action as its operation says; false when it may not start now.
    bool start(Action a);
    void runBufferedPress();
    void LoadBaseCharacterInfo(bool isReloadHealth);
    void LoadAbilityInfo();
    void Make_Player_In_Zone();
    /// Common start of skills 2..5; false when the skill may not start now.
    bool beginSkill(bool& isTimeSkill, engine::AnimParam trigger);
    /// Advances one running cooldown and tells the HUD.
    void tickCooldown(bool& isTimeSkill, float& cooldown, float length, int skill);
    [[nodiscard]] bool battleHeld() const;
    void stopBody();

    BufferedPress buffered_[kActionCount];
    int pressCount_ = 0;
};

}  // namespace game
