#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

/// The weight of a blow beyond its damage, as part of the fight: a hit-stop that holds the
/// striker and the struck where they are (their animations and their steps; every clock runs on)
/// and, for the combo's last strike and the skills, a push that drives the struck body back along
/// the lane, passing down a queue behind it and never past the lane's end. It runs in game time,
/// so a seed plays the same fight on every run. How a blow looks beyond that (numbers, flash,
/// shake, rumble) is BattleFeedback's. The values are designer-set on the battle scene.
class BlowWeight final : public engine::Component {
public:
    static engine::Ref<BlowWeight> instance;

    // Hit-stops, seconds of game time.
    float heavyHold = 0.07f;     ///< the combo's last two strikes
    float skillHold = 0.05f;     ///< the skills but the thrown stars
    float bossBlowHold = 0.06f;  ///< a boss's own blow on the fighter (not its bullets)
    // Pushes, world units over pushSeconds.
    float finisherPush = 1.2f;  ///< the combo's last strike
    float skillPush = 1.5f;
    float bossPushShare = 0.3f;  ///< a boss is heavy: it takes this share of a push
    float pushSeconds = 0.18f;

    void Awake() override;

    /// The fighter's blow (by the tag of its collider) landed on the body whose hurtbox this is:
    /// holds both, pushes the body. Returns the hold (0 for a light blow).
    static float Landed(const engine::Collider2D& hurtbox, const std::string& tag);
    /// A blow from `attacker` landed on the fighter: a boss's own blow holds both. Returns the
    /// hold.
    static float Taken(const engine::Collider2D& attacker, const std::string& tag);
    /// Heavy: the combo's last two strikes and every skill but the thrown stars.
    [[nodiscard]] static bool IsHeavy(const std::string& tag);
};

}  // namespace game
