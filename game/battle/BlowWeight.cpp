#include "game/battle/BlowWeight.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/battle/GameController.h"
#include "game/core/ContentNames.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/LaneEnemy.h"
#include "game/player/PlayerController.h"

namespace game {

engine::Ref<BlowWeight> BlowWeight::instance;

namespace {

BlowWeight* active() {
    BlowWeight* w = BlowWeight::instance.get();
    return w && w->isActiveAndEnabled() ? w : nullptr;
}

engine::GameObject* fighter() {
    GameController* gc = GameController::instance.get();
    return gc ? gc->MainCharacterObj.get() : nullptr;
}

int comboStep() {
    engine::GameObject* f = fighter();
    const auto* pc = f ? f->getComponent<PlayerController>() : nullptr;
    return pc ? pc->typeAttack : 0;
}

engine::GameObject& rootOf(engine::GameObject& o) {
    engine::GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

void holdObject(engine::GameObject* o, float seconds) {
    if (engine::Animator* a = o ? o->getComponent<engine::Animator>() : nullptr) a->hold(seconds);
}

}  // namespace

void BlowWeight::Awake() {
    instance = engine::Ref<BlowWeight>(this);
}

bool BlowWeight::IsHeavy(const std::string& tag) {
    if (tag == tags::PlayerAttack) return comboStep() >= 3;
    return tag != tags::PlayerSkill2;
}

float BlowWeight::Landed(const engine::Collider2D& hurtbox, const std::string& tag) {
    BlowWeight* w = active();
    if (!w || !IsHeavy(tag)) return 0;
    engine::GameObject& struck = rootOf(hurtbox.gameObject());
    const float hold = tag == tags::PlayerAttack ? w->heavyHold : w->skillHold;
    holdObject(fighter(), hold);
    holdObject(&struck, hold);

    const bool finisher = tag == tags::PlayerAttack && comboStep() >= 4;
    const float push = finisher ? w->finisherPush : tag == tags::PlayerAttack ? 0.f : w->skillPush;
    if (push > 0) {
        engine::GameObject* f = fighter();
        const float fx = f ? f->transform().position().x : 0.f;
        const float x = struck.transform().position().x;
        const float facing = f && f->transform().localScale.x < 0 ? -1.f : 1.f;
        const float away = x > fx ? 1.f : x < fx ? -1.f : facing;
        if (auto* e = struck.getComponent<LaneEnemy>())
            e->Push_Back(away * push, w->pushSeconds);
        else if (auto* b = struck.getComponent<Boss_Controller>())
            b->Push_Back(away * push * w->bossPushShare, w->pushSeconds);
    }
    return hold;
}

float BlowWeight::Taken(const engine::Collider2D& attacker, const std::string& tag) {
    BlowWeight* w = active();
    if (!w) return 0;
    // Only a boss's own blow weighs: its bullets and the regular enemies' strikes do not hold.
    engine::GameObject& from = rootOf(attacker.gameObject());
    const bool bossBlow =
        (tag == tags::BossAttack || tag == tags::BossSkill || tag == tags::BossSkill12) &&
        from.getComponent<Boss_Controller>() != nullptr;
    if (!bossBlow) return 0;
    holdObject(fighter(), w->bossBlowHold);
    holdObject(&from, w->bossBlowHold);
    return w->bossBlowHold;
}

}  // namespace game
