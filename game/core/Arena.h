#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// Which kind of enemy leaves play.
enum class EnemyKind { Melee, Gun, Boss };

/// The battle as the fighter, the enemies and the ads see it: whether the fight runs, whom to
/// fight, what a blow costs, and where to report what happens. The battle controller implements
/// it, with the spawner, the HUD and the hit feedback behind it, so that none of them is known
/// below the battle.
class Arena {
public:
    /// The battle of the loaded scene (the battle controller's `instance` slot), or null outside
    /// a battle. Do not keep it: the battle goes with its scene.
    [[nodiscard]] static Arena* current();

    // How the fight stands.
    /// The fight is stopped (intro, fighter fallen, victory): nobody moves, strikes or is hurt.
    [[nodiscard]] virtual bool stopped() const = 0;
    /// The victory is decided; only its presentation remains. The fighter takes no more damage.
    [[nodiscard]] virtual bool victoryDecided() const = 0;
    /// The fighter's object, which the enemies walk to; empty in a scene without one.
    [[nodiscard]] virtual engine::Ref<engine::GameObject> fighter() const = 0;
    /// What one blow of each kind takes from the fighter before its defence.
    [[nodiscard]] virtual int enemyBlowDamage() const = 0;
    [[nodiscard]] virtual int bossBlowDamage() const = 0;
    [[nodiscard]] virtual int bossSkillBlowDamage() const = 0;

    // What the fighter reports.
    /// The fighter walked over a gem lying in play.
    virtual void gemTouched(engine::Transform& gem) = 0;
    /// The fighter's fatal hit.
    virtual void fighterFell() = 0;
    /// The fighter's death became final: the lost panel.
    virtual void fighterLost() = 0;
    virtual void showHealth(int current, int max) = 0;
    virtual void showExp(int current, int max) = 0;
    virtual void showLevel(int level) = 0;
    /// `elapsed` is the share of skill `skill`'s cooldown that has passed, 0 to 1.
    virtual void showCooldown(int skill, float elapsed) = 0;

    // What the enemies report.
    /// A regular enemy or the boss left play after dying: one death toward the quota.
    virtual void enemyDied() = 0;
    /// A fallen enemy may leave a gem here.
    virtual void dropGem(engine::Vec3 at) = 0;
    /// A boss's killing hit.
    virtual void bossFell() = 0;
    /// An enemy is done and goes back to its pool.
    virtual void enemyLeft(EnemyKind kind, engine::Transform& body) = 0;

    // How blows feel (numbers, knock-back, hit-stop, shake); none of it changes the fight.
    /// The fighter's strike or skill (by the touching collider's tag) took `damage` from an
    /// enemy or boss whose hurtbox is `hurtbox`.
    virtual void enemyStruck(const engine::Collider2D& hurtbox, const std::string& tag, int damage,
                             bool critical, bool boss) = 0;
    /// The fighter lost `lost` health to a collider with this tag.
    virtual void fighterStruck(const engine::Collider2D& hurtbox,
                               const engine::Collider2D& attacker, const std::string& tag,
                               int lost) = 0;
    /// A skill of the fighter lands its blow.
    virtual void skillLanded() = 0;
    virtual void fighterLevelledUp(const engine::Component& fighter, int level) = 0;

    // What the ads report.
    /// A rewarded video doubled the battle's gems.
    virtual void doubleGems() = 0;

protected:
    Arena() = default;
    ~Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
};

}  // namespace game
