#include "game/battle/BattleFeedback.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"
#include "game/battle/GameController.h"
#include "game/core/ContentNames.h"
#include "game/core/GameSettings.h"
#include "game/player/PlayerController.h"

namespace game {

engine::Ref<BattleFeedback> BattleFeedback::instance;

namespace {
/// The scene's feedback while it is switched on.
BattleFeedback* active() {
    BattleFeedback* f = BattleFeedback::instance.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

/// A screen shake, unless the player asked for less motion.
void shake(BattleFeedback& f, float amplitude, float seconds) {
    if (!GameSettings::reduceMotion(f.engine()))
        f.engine().renderer().effects().shake(amplitude, seconds);
}

engine::ScreenEffects* effects(BattleFeedback& f) {
    return &f.engine().renderer().effects();
}

float fighterX() {
    GameController* gc = GameController::instance.get();
    engine::GameObject* p = gc ? gc->MainCharacterObj.get() : nullptr;
    return p ? p->transform().position().x : 0.f;
}

/// Heavy: the last two strikes of the combo and every skill but the thrown stars.
bool heavy(const std::string& tag) {
    if (tag == tags::PlayerAttack) {
        GameController* gc = GameController::instance.get();
        engine::GameObject* p = gc ? gc->MainCharacterObj.get() : nullptr;
        auto* pc = p ? p->getComponent<PlayerController>() : nullptr;
        return pc && pc->typeAttack >= 3;
    }
    return tag != tags::PlayerSkill2;
}

engine::Vec3 above(const engine::Collider2D& c) {
    const engine::Rect b = c.worldBounds();
    return {b.center.x, b.top() + 0.25f, 0};
}
}  // namespace

void BattleFeedback::Awake() {
    instance = engine::Ref<BattleFeedback>(this);
}

void BattleFeedback::EnemyHit(const engine::Collider2D& hurtbox, const std::string& tag, int damage,
                              bool critical, bool boss) {
    BattleFeedback* f = active();
    if (!f) return;
    engine::ScreenEffects& fx = *effects(*f);
    engine::ScreenEffects::TextStyle style;
    style.color = critical ? f->criticalColor : f->damageColor;
    style.size = critical ? f->criticalSize : f->numberSize;
    style.pop = critical ? 1.7f : 1.2f;
    style.seconds = critical ? 1.0f : 0.75f;
    // Numbers of a crowd spread a little, so two at once stay readable.
    const float spread =
        static_cast<float>(static_cast<unsigned>(damage * 7 + hurtbox.instanceId()) % 5) * 0.12f -
        0.24f;
    fx.floatText(above(hurtbox) + engine::Vec3{spread, 0, 0},
                 std::to_string(damage) + (critical ? "!" : ""), style);

    const float away = hurtbox.transform().position().x >= fighterX() ? 1.f : -1.f;
    fx.recoil(hurtbox.gameObject(), {away * (boss ? f->bossRecoil : f->recoil), 0},
              f->recoilSeconds);
    if (heavy(tag)) fx.hold(tag == tags::PlayerAttack ? f->heavyHold : f->skillHold);
    if (critical) shake(*f, f->skillShake * 0.6f, f->skillShakeSeconds * 0.6f);
}

void BattleFeedback::FighterHit(const engine::Collider2D& hurtbox,
                                const engine::Collider2D& attacker, const std::string& tag,
                                int lost) {
    BattleFeedback* f = active();
    if (!f) return;
    engine::ScreenEffects& fx = *effects(*f);
    engine::ScreenEffects::TextStyle style;
    style.color = f->fighterColor;
    style.size = f->numberSize;
    style.seconds = 0.8f;
    fx.floatText(above(hurtbox), "-" + std::to_string(lost), style);
    const float away =
        hurtbox.transform().position().x >= attacker.transform().position().x ? 1.f : -1.f;
    fx.recoil(hurtbox.gameObject(), {away * f->recoil * 0.6f, 0}, f->recoilSeconds);
    if (tag == tags::BossAttack) {
        shake(*f, f->bossBlowShake, f->bossShakeSeconds);
        fx.hold(f->bossBlowHold);
    } else if (tag == tags::BossSkill || tag == tags::BossSkill12) {
        shake(*f, f->bossSkillShake, f->bossShakeSeconds);
        fx.hold(f->bossBlowHold);
    }
}

void BattleFeedback::SkillImpact() {
    if (BattleFeedback* f = active()) shake(*f, f->skillShake, f->skillShakeSeconds);
}

void BattleFeedback::LevelUp(const engine::Component& fighter, int level) {
    BattleFeedback* f = active();
    if (!f) return;
    engine::ScreenEffects& fx = *effects(*f);
    const engine::Vec3 at = fighter.transform().position();
    fx.burst(at + engine::Vec3{0, 0.6f, 0}, f->levelUpRing, 1.0f, 6.0f, 0.7f, f->levelUpColor);
    engine::ScreenEffects::TextStyle big;
    big.color = f->levelUpColor;
    big.size = 0.85f;
    big.rise = 1.6f;
    big.seconds = 1.6f;
    big.pop = 1.6f;
    fx.floatText(at + engine::Vec3{0, 2.6f, 0}, "LEVEL UP!", big);
    engine::ScreenEffects::TextStyle small = big;
    small.size = 0.55f;
    small.pop = 1.0f;
    small.color = f->damageColor;
    fx.floatText(at + engine::Vec3{0, 1.9f, 0}, "Lv " + std::to_string(level), small);
}

}  // namespace game
