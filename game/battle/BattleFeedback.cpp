#include "game/battle/BattleFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"
#include "game/battle/BlowWeight.h"
#include "game/core/ContentNames.h"
#include "game/core/GameSettings.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/LaneEnemy.h"

namespace game {

engine::Ref<BattleFeedback> BattleFeedback::instance;

namespace {
/// The scene's feedback while it is switched on.
BattleFeedback* active() {
    BattleFeedback* f = BattleFeedback::instance.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

engine::ScreenEffects& effects(BattleFeedback& f) {
    return f.engine().renderer().effects();
}

/// A screen shake, unless the player asked for less motion.
void shake(BattleFeedback& f, float amplitude, float seconds) {
    if (!GameSettings::reduceMotion(f.engine())) effects(f).shake(amplitude, seconds);
}

/// A hit flash, paler for a player who asked for less motion.
void flash(BattleFeedback& f, const engine::GameObject& body, engine::Color color, float seconds) {
    if (GameSettings::reduceMotion(f.engine())) {
        const float k = GameSettings::kSoftFlash;
        color = {1 + (color.r - 1) * k, 1 + (color.g - 1) * k, 1 + (color.b - 1) * k, color.a};
    }
    effects(f).flash(body, color, seconds);
}

const engine::GameObject& rootOf(const engine::GameObject& o) {
    const engine::GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

/// Where a number over a struck body starts: above its health bar, clear of its face (the bar
/// goes with a boss's body wherever a motion takes it); else above the hurtbox.
engine::Vec3 numberAnchor(const engine::GameObject& body, const engine::Collider2D& hurtbox) {
    if (const auto* e = body.getComponent<LaneEnemy>())
        if (const engine::GameObject* bar = e->hpBar.get())
            return {body.transform().position().x, bar->transform().position().y + 0.45f, 0};
    if (const auto* b = body.getComponent<Boss_Controller>())
        if (const engine::GameObject* bar = b->healthBar.get())
            return {b->bodyPosition().x, bar->transform().position().y + 0.55f, 0};
    const engine::Rect box = hurtbox.worldBounds();
    return {box.center.x, box.top() + 0.25f, 0};
}
}  // namespace

void BattleFeedback::Awake() {
    instance = engine::Ref<BattleFeedback>(this);
    if (engine::GameObject* b = levelUpBanner.get()) b->setActive(false);
}

void BattleFeedback::Update() {
    engine::GameObject* banner = levelUpBanner.get();
    if (banner && banner->activeSelf() && engine().time().unscaledTime >= bannerUntil_)
        banner->setActive(false);
}

engine::Vec3 BattleFeedback::fanSlot(const engine::GameObject& body, float size, float width,
                                     bool sideways) {
    const double now = engine().time().unscaledTime;
    recent_.erase(std::remove_if(recent_.begin(), recent_.end(),
                                 [&](const Recent& r) { return now - r.at > fanSeconds; }),
                  recent_.end());
    int slot = 0;
    for (const Recent& r : recent_)
        if (r.body == body.instanceId()) slot = std::max(slot, r.slot + 1);
    slot %= 4;
    recent_.push_back({body.instanceId(), now, slot});
    if (sideways) {
        // In the middle, then right, left and further right, a number's width apart.
        const float steps[] = {0, 1, -1, 2};
        return {steps[slot] * width, 0, 0};
    }
    const float side = slot == 0 ? 0.f : (slot % 2 ? 0.45f : -0.45f);
    return {side * size * 2, static_cast<float>(slot) * size * 1.15f, 0};
}

void BattleFeedback::EnemyHit(const engine::Collider2D& hurtbox, const std::string& tag, int damage,
                              bool critical, bool boss, float hold) {
    BattleFeedback* f = active();
    if (!f) return;
    engine::ScreenEffects& fx = effects(*f);
    const engine::GameObject& body = rootOf(hurtbox.gameObject());
    engine::ScreenEffects::TextStyle style;
    style.color = critical ? f->criticalColor : f->damageColor;
    style.size = critical ? f->criticalSize : f->numberSize;
    style.pop = critical ? 1.35f : 1.15f;
    style.seconds = critical ? 1.0f : 0.75f;
    if (boss) style.rise = 0.35f;  // it starts over the boss's bar, just under the HUD's
    const std::string text = std::to_string(damage) + (critical ? "!" : "");
    // A letter is about 0.62 of its height wide; a little room either side.
    const float width = (static_cast<float>(text.size()) * 0.62f + 0.8f) * style.size * style.pop;
    fx.floatText(numberAnchor(body, hurtbox) + f->fanSlot(body, f->numberSize, width, boss), text,
                 style);
    // A boss flashes on its own (its hit flash); a regular enemy's flash comes with its hurt.
    if (!boss) flash(*f, body, f->flashColor, std::max(hold, f->flashSeconds));
    if (hold > 0) GameSettings::rumble(f->engine(), f->heavyRumble, f->heavyRumbleSeconds);
    if (critical) shake(*f, f->skillShake * 0.6f, f->skillShakeSeconds * 0.6f);
    (void)tag;
}

void BattleFeedback::FighterHit(const engine::Collider2D& hurtbox,
                                const engine::Collider2D& attacker, const std::string& tag,
                                int lost, float hold) {
    BattleFeedback* f = active();
    if (!f) return;
    engine::ScreenEffects& fx = effects(*f);
    const engine::GameObject& body = rootOf(hurtbox.gameObject());
    engine::ScreenEffects::TextStyle style;
    style.color = f->fighterColor;
    style.size = f->numberSize;
    style.seconds = 0.8f;
    const engine::Rect box = hurtbox.worldBounds();
    fx.floatText(
        // Over the fighter's head, clear of its face.
        engine::Vec3{box.center.x, box.top() + 0.8f, 0} + f->fanSlot(body, style.size, 0, false),
        "-" + std::to_string(lost), style);
    const bool bossBlow =
        tag == tags::BossAttack || tag == tags::BossSkill || tag == tags::BossSkill12;
    if (tag == tags::BossAttack)
        shake(*f, f->bossBlowShake, f->bossShakeSeconds);
    else if (bossBlow)
        shake(*f, f->bossSkillShake, f->bossShakeSeconds);
    GameSettings::rumble(f->engine(), bossBlow ? f->bossBlowRumble : f->hurtRumble,
                         bossBlow ? f->bossBlowRumbleSeconds : f->hurtRumbleSeconds);
    (void)attacker;
    (void)hold;
}

void BattleFeedback::SkillImpact() {
    if (BattleFeedback* f = active()) shake(*f, f->skillShake, f->skillShakeSeconds);
}

void BattleFeedback::BossFell() {
    BattleFeedback* f = active();
    if (!f) return;
    shake(*f, f->bossFallShake, f->bossFallShakeSeconds);
    GameSettings::rumble(f->engine(), f->bossFallRumble, f->bossFallRumbleSeconds);
}

void BattleFeedback::LevelUp(const engine::Component& fighter, int /*level*/) {
    BattleFeedback* f = active();
    if (!f) return;
    const engine::Vec3 at = fighter.transform().position();
    effects(*f).burst(at + engine::Vec3{0, 1.0f, 0}, f->levelUpRing, 1.0f, 6.0f, 0.7f,
                      f->levelUpColor);
    // The banner has its own place on the HUD, away from the numbers over the bodies.
    if (engine::GameObject* banner = f->levelUpBanner.get()) {
        banner->setActive(false);  // switching it on again restarts its animation
        banner->setActive(true);
        f->bannerUntil_ = f->engine().time().unscaledTime + f->levelUpSeconds;
    }
}

}  // namespace game
