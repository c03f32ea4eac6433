#pragma once

#include <string>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

/// How hits feel: floating damage numbers, a knock-back of whoever is struck, a short hit-stop on
/// heavy blows and skills, screen shake on skills and boss blows (none when the player asked for
/// less motion), and the level-up burst. All of
/// it is drawn by the renderer's screen effects; none of it changes positions or game time, so a
/// battle plays the same with or without it. The values are designer-set on the battle scene.
class BattleFeedback final : public engine::Component {
public:
    static engine::Ref<BattleFeedback> instance;

    // Hit-stop (seconds of real time) and shake (world units, seconds).
    float heavyHold = 0.07f;
    float skillHold = 0.05f;
    float bossBlowHold = 0.06f;
    float skillShake = 0.14f;
    float skillShakeSeconds = 0.25f;
    float bossBlowShake = 0.2f;
    float bossSkillShake = 0.32f;
    float bossShakeSeconds = 0.3f;
    // Knock-back of the struck body, world units over seconds.
    float recoil = 0.28f;
    float bossRecoil = 0.1f;
    float recoilSeconds = 0.16f;
    // Damage numbers.
    engine::Color damageColor = engine::Color::rgba8(255, 255, 255);
    engine::Color criticalColor = engine::Color::rgba8(255, 210, 63);
    engine::Color fighterColor = engine::Color::rgba8(255, 90, 74);
    float numberSize = 0.5f;
    float criticalSize = 0.8f;
    // Level-up.
    engine::SpriteRef levelUpRing;
    engine::Color levelUpColor = engine::Color::rgba8(255, 226, 122);

    void Awake() override;

    /// The fighter's strike or skill (by the touching collider's tag) took `damage` from an
    /// enemy or boss whose hurtbox is `hurtbox`.
    static void EnemyHit(const engine::Collider2D& hurtbox, const std::string& tag, int damage,
                         bool critical, bool boss);
    /// The fighter lost `lost` health to a collider with this tag.
    static void FighterHit(const engine::Collider2D& hurtbox, const engine::Collider2D& attacker,
                           const std::string& tag, int lost);
    /// A skill of the fighter lands its blow (its sound cue).
    static void SkillImpact();
    /// The fighter reached level `level`.
    static void LevelUp(const engine::Component& fighter, int level);
};

}  // namespace game
