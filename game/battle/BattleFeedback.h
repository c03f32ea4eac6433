#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider2D;
}

namespace game {

/// How hits look and feel: floating damage numbers (over the struck body's bar, fanned out when
/// several land on one body at once), a flash of the struck body for its hit-stop and a little
/// after, screen shake on skills and boss blows (for a player who asked for less motion no shake
/// and a paler flash), the level-up burst with its banner on the HUD, and
/// the rumble of the player's gamepad or phone on heavy blows, hits taken and a boss's fall
/// (unless the player turned vibration off). All of it is drawn by the renderer's screen effects
/// or shown on the HUD and none of it changes the fight, so a battle plays the same with or
/// without it (the blow's own weight, the hit-stop and the push, is BlowWeight's). The values are
/// designer-set on the battle scene.
class BattleFeedback final : public engine::Component {
public:
    static engine::Ref<BattleFeedback> instance;

    // Shake (world units, seconds).
    float skillShake = 0.14f;
    float skillShakeSeconds = 0.25f;
    float bossBlowShake = 0.2f;
    float bossSkillShake = 0.32f;
    float bossShakeSeconds = 0.3f;
    // The flash of a struck body: at least this long, fading out over as long again.
    engine::Color flashColor = engine::Color::rgba8(255, 120, 110);
    float flashSeconds = 0.06f;
    // Rumble: strength 0 to 1, seconds.
    float heavyRumble = 0.45f;
    float heavyRumbleSeconds = 0.08f;
    float hurtRumble = 0.6f;
    float hurtRumbleSeconds = 0.12f;
    float bossBlowRumble = 0.9f;
    float bossBlowRumbleSeconds = 0.2f;
    float bossFallRumble = 1.f;
    float bossFallRumbleSeconds = 0.5f;
    float bossFallShake = 0.4f;
    float bossFallShakeSeconds = 0.6f;
    // Damage numbers: letter height in world units; a number landing on a body whose last one
    // is younger than fanSeconds takes the next place of the fan over it.
    engine::Color damageColor = engine::Color::rgba8(255, 255, 255);
    engine::Color criticalColor = engine::Color::rgba8(255, 210, 63);
    engine::Color fighterColor = engine::Color::rgba8(255, 90, 74);
    float numberSize = 0.5f;
    float criticalSize = 0.62f;
    float fanSeconds = 0.45f;
    // Level-up: the ring round the fighter, and the HUD's banner, shown for levelUpSeconds.
    engine::SpriteRef levelUpRing;
    engine::Color levelUpColor = engine::Color::rgba8(255, 226, 122);
    engine::Ref<engine::GameObject>
        levelUpBanner;  ///< beside the HUD's "Lv N", which shows the new level
    float levelUpSeconds = 1.6f;

    void Awake() override;
    void Update() override;

    /// The fighter's strike or skill (by the touching collider's tag) took `damage` from an
    /// enemy or boss whose hurtbox is `hurtbox`; `hold` is the blow's hit-stop.
    static void EnemyHit(const engine::Collider2D& hurtbox, const std::string& tag, int damage,
                         bool critical, bool boss, float hold);
    /// The fighter lost `lost` health to a collider with this tag; `hold` is the blow's hit-stop.
    static void FighterHit(const engine::Collider2D& hurtbox, const engine::Collider2D& attacker,
                           const std::string& tag, int lost, float hold);
    /// A skill of the fighter lands its blow (its sound cue).
    static void SkillImpact();
    /// The fighter reached level `level`.
    static void LevelUp(const engine::Component& fighter, int level);
    /// A boss took its killing hit.
    static void BossFell();

private:
    /// Where the next number over this body goes, relative to its anchor: up a row for each
    /// number still rising there, a little to either side; over a boss, whose numbers keep below
    /// the HUD's bar, only sideways, a number's width (`width`, world units) apart.
    engine::Vec3 fanSlot(const engine::GameObject& body, float size, float width, bool sideways);

    struct Recent {
        uint64_t body;
        double at;  // real time
        int slot;
    };
    std::vector<Recent> recent_;
    double bannerUntil_ = 0;
};

}  // namespace game
