#include "game/bots/AutoplayBot.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/GameController.h"
#include "game/battle/Gem.h"
#include "game/battle/UICharacter.h"
#include "game/battle/UIPlayController.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/GunEnemyController.h"
#include "game/enemies/LaneEnemy.h"
#include "game/enemies/MeleeEnemyController.h"
#include "game/menus/LevelController.h"
#include "game/player/Suriken_Controller.h"

namespace game {

namespace {

// How close the fighter must stand to land a strike, and when it stops walking.
constexpr float kStrikeReach = 1.75f;
constexpr int kStrikeEveryFrames = 5;
constexpr float kOverlap = 0.5f;

// A boss is broad: its hurtbox is met from further off.
constexpr float kBossReach = 2.85f;
// At the end of the lane a strike still lands on an enemy standing just beyond it.
constexpr float kLaneEndReach = 2.85f;
constexpr float kLaneEnd = 17.8f;
// Frames spent walking back towards the middle to draw an enemy out from beyond the lane's end.
constexpr int kLureFrames = 50;
// A gem lying further out than this is beyond the fighter's walk: chasing it would pin the
// fighter against the lane's end for good.
constexpr float kGemReach = kLaneEnd + 0.7f;

struct Target {
    float x = 0;
    bool found = false;
    bool boss = false;
};

bool alive(const engine::GameObject& o) {
    if (auto* m = o.getComponent<MeleeEnemyController>()) return !m->isDeath;
    if (auto* g = o.getComponent<GunEnemyController>()) return !g->isEnemy_Death;
    if (auto* b = o.getComponent<Boss_Controller>()) return !b->isBoss_Death;
    return false;
}

bool namesOp(const std::vector<engine::OpBinding>& list, const char* op) {
    for (auto& b : list)
        if (b.op && b.op->name == op) return true;
    return false;
}

bool visible(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

}  // namespace

engine::Button* AutoplayBot::button(Slot s) const {
    engine::Button* first = nullptr;
    for (auto& r : buttons_[s])
        if (engine::Button* b = r.get()) {
            if (b->isActiveAndEnabled() && b->interactable) return b;
            if (!first) first = b;
        }
    return first;
}

void AutoplayBot::bindButtons() {
    static const char* const kOps[SlotCount] = {
        "Down_Move_Left", "Down_Move_Right", "Attack_Combo_Player", "ActionJump",  "ActionSkill2",
        "ActionSkill3",   "ActionSkill4",    "ActionSkill5",        "Add_Suriken", "PlayAgain",
        "LoadLevelScene", "PauseGame",       "ReturnHome"};
    for (auto& list : buttons_) list.clear();
    engine_.forEachRoot([&](engine::GameObject& root) {
        std::vector<engine::Button*> found;
        root.getComponentsInChildren<engine::Button>(found, true);
        for (engine::Button* b : found)
            for (int s = 0; s < SlotCount; ++s)
                if (namesOp(b->onPress, kOps[s]) || namesOp(b->onClick, kOps[s]))
                    buttons_[s].emplace_back(b);
    });
}

std::string AutoplayBot::padFor(Slot s) const {
    for (auto& r : buttons_[s])
        if (engine::Button* b = r.get(); b && !b->pad.empty()) return b->pad;
    return {};
}

void AutoplayBot::sendPad(const std::string& pad, bool down) {
    using E = engine::InputEvent;
    if (pad == "Left" || pad == "Right") {
        engine_.queueEvent(E::gamepadAxis("LeftX", down ? (pad == "Left" ? -1.f : 1.f) : 0.f));
    } else if (pad == "Up" || pad == "Down") {
        engine_.queueEvent(E::gamepadButton("Dpad" + pad, down));
    } else if (pad == "LeftTrigger" || pad == "RightTrigger") {
        engine_.queueEvent(E::gamepadAxis(pad, down ? 1.f : 0.f));
    } else {
        engine_.queueEvent(E::gamepadButton(pad, down));
    }
}

bool AutoplayBot::tap(Slot s) {
    engine::Button* b = button(s);
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    leftBattle_ = leftBattle_ || s == PlayAgain || s == Next || s == Home;
    if (options_.viaGamepad) {
        const std::string pad = padFor(s);
        if (pad.empty()) return false;
        sendPad(pad, true);
        sendPad(pad, false);
        ++presses_;
        return true;
    }
    b->press();
    b->release(true);
    ++presses_;
    return true;
}

void AutoplayBot::hold(Slot s, bool down) {
    bool& h = held_[s == Left ? 0 : 1];
    if (h == down) return;
    engine::Button* b = button(s);
    if (!b || !b->isActiveAndEnabled()) {
        h = false;
        return;
    }
    if (options_.viaGamepad) {
        const std::string pad = padFor(s);
        if (pad.empty()) {
            h = false;
            return;
        }
        sendPad(pad, down);
        if (down) ++presses_;
    } else if (down) {
        b->press();
        ++presses_;
    } else {
        b->release(false);
    }
    h = down;
}

bool AutoplayBot::skillReady(int n) const {
    GameController* gc = GameController::instance.get();
    UICharacter* hud = gc ? gc->UICharacter.get() : nullptr;
    if (!hud) return true;
    const engine::Ref<engine::Image>* img[] = {&hud->skill_2_Image, &hud->skill_3_Image,
                                               &hud->skill_4_Image, &hud->skill_5_Image};
    engine::Image* i = img[n - 2]->get();
    return !i || i->fillAmount >= 0.999f;
}

void AutoplayBot::afterFrame() {
    ++frame_;
    // An ad that the bot's own press brought up (leaving a battle shows one): close it as soon
    // as it lets us. One that something else opened (a script's rewarded video) is left to it.
    if (engine_.services().coversGame()) {
        if (leftBattle_) engine_.services().pressButton("ads.close");
        return;
    }
    leftBattle_ = false;
    GameController* gc = GameController::instance.get();
    if (!gc || !gc->isActiveAndEnabled()) return;
    if (gc->instanceId() != battleId_) {
        battleId_ = gc->instanceId();
        held_[0] = held_[1] = false;
        outcome_ = 0;
        panelFrames_ = 0;
        deaths_ = gc->deathCount();
        damage_ = 0;
        idleSeconds_ = 0;
        battleSeconds_ = 0;
        bindButtons();
    }
    battleSeconds_ += engine_.time().deltaTime;
    if (outcome_ == kGivenUp) return;
    UIPlayController* panels = gc->UIPlayController.get();
    const int shown = panels && visible(panels->winUIObject.get())    ? 1
                      : panels && visible(panels->lostUIObject.get()) ? -1
                                                                      : 0;
    if (shown != 0 && outcome_ == 0)
        engine::Log::info("autoplay: level " + std::to_string(LevelController::this_Level) +
                          (shown > 0 ? " won" : " lost") + " after " +
                          std::to_string(static_cast<int>(battleSeconds_)) + " s (frame " +
                          std::to_string(frame_) + ")");
    outcome_ = shown != 0 ? shown : outcome_;
    if (outcome_ != 0) {
        onPanel();
        return;
    }
    if (gc->isWin) {
        hold(Left, false);
        hold(Right, false);
        return;
    }
    if (progressed(*gc))
        idleSeconds_ = 0;
    else
        idleSeconds_ += engine_.time().deltaTime;
    // Once the victory is decided the pause is refused: the bot fights on to the last enemy.
    if (idleSeconds_ >= options_.giveUpSeconds && !gc->isWaitToWin) {
        giveUp();
        return;
    }
    fight();
}

bool AutoplayBot::progressed(const GameController& gc) {
    long long damage = 0;
    engine_.forEachRoot([&](engine::GameObject& o) {
        if (!o.activeInHierarchy() || std::abs(o.transform().position().x) > 50) return;
        if (auto* e = o.getComponent<LaneEnemy>()) damage += e->health - e->currentHealth;
        if (auto* b = o.getComponent<Boss_Controller>()) damage += b->health - b->currentHealth;
    });
    // A fallen enemy takes its damage along, but its death counts.
    const bool moved = gc.deathCount() != deaths_ || damage > damage_;
    deaths_ = gc.deathCount();
    damage_ = damage;
    return moved;
}

void AutoplayBot::giveUp() {
    hold(Left, false);
    hold(Right, false);
    UIPlayController* panels = GameController::instance->UIPlayController.get();
    if (!panels || !visible(panels->pauseUIObject.get())) {
        tap(Pause);
        return;
    }
    engine::Log::info("autoplay: level " + std::to_string(LevelController::this_Level) +
                      " given up after " + std::to_string(static_cast<int>(battleSeconds_)) +
                      " s: nothing was hurt for " +
                      std::to_string(static_cast<int>(options_.giveUpSeconds)) + " s (frame " +
                      std::to_string(frame_) + ")");
    outcome_ = kGivenUp;
    tap(options_.continueCampaign ? PlayAgain : Home);
}

void AutoplayBot::onPanel() {
    hold(Left, false);
    hold(Right, false);
    if (!options_.continueCampaign || ++panelFrames_ < options_.panelWaitFrames) return;
    const Slot press = outcome_ == 1 ? Next : PlayAgain;
    if (!button(press)) bindButtons();
    tap(press);
    panelFrames_ = -1000000;  // one press per panel
}

void AutoplayBot::fight() {
    GameController* gc = GameController::instance.get();
    engine::GameObject* fighter = gc->MainCharacterObj.get();
    if (!fighter) return;
    const float px = fighter->transform().position().x;
    const float facing = fighter->transform().localScale.x > 0 ? 1.f : -1.f;

    // The nearest living enemy, and the nearest enemy bullet flying at the fighter.
    Target best, gem;
    float bestDist = 1e9f, bulletDist = 1e9f, gemDist = 1e9f;
    engine_.forEachRoot([&](engine::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* s = o.getComponent<Suriken_Controller>()) {
            float dx = o.transform().position().x - px;
            if (!s->is_Suriken_Player && s->speed != 0 && dx * s->speed < 0)
                bulletDist = std::min(bulletDist, std::abs(dx));
            return;
        }
        if (o.getComponent<Gem>()) {
            float x = o.transform().position().x;
            if (std::abs(x) <= kGemReach && std::abs(x - px) < gemDist) {
                gemDist = std::abs(x - px);
                gem = {x, true};
            }
            return;
        }
        if (!alive(o)) return;
        float x = o.transform().position().x;
        if (std::abs(x) > 50) return;  // parked after death
        if (std::abs(x - px) < bestDist) {
            bestDist = std::abs(x - px);
            best = {x, true, o.getComponent<Boss_Controller>() != nullptr};
        }
    });

    if (bulletDist < 2.5f && frame_ - lastJumpFrame_ > 40 && tap(Jump)) lastJumpFrame_ = frame_;
    // Gems lying close by are worth a detour while no enemy is at hand.
    if (gem.found && gemDist < 7.f && (!best.found || bestDist > 3.f) && gemDist > 0.3f) best = gem;
    if (!best.found) {
        hold(Left, false);
        hold(Right, false);
        return;
    }
    const bool forGem = gem.found && best.x == gem.x;
    const float dx = best.x - px;
    const float side = dx >= 0 ? 1.f : -1.f;
    const bool atLaneEnd = std::abs(px) > kLaneEnd && px * side > 0;
    float reach = best.boss ? kBossReach : kStrikeReach;
    if (atLaneEnd) reach = std::max(reach, kLaneEndReach);
    // Beyond the lane's end and out of reach (a gun enemy keeping its distance): walk back
    // towards the middle for a moment, and it follows into the lane.
    if (!forGem && atLaneEnd && std::abs(dx) > reach) lureUntil_ = frame_ + kLureFrames;
    if (frame_ < lureUntil_ && std::abs(dx) > reach) {
        hold(px > 0 ? Right : Left, false);
        hold(px > 0 ? Left : Right, true);
        return;
    }
    // Right on top of it, turning would only step past it: strike as we stand.
    const bool turned = side == facing || std::abs(dx) < kOverlap;
    if (forGem || std::abs(dx) > reach || !turned) {
        // Walk towards it (a step also turns the fighter round).
        hold(side > 0 ? Left : Right, false);
        hold(side > 0 ? Right : Left, true);
        // Far off: throw from here when it can.
        if (!forGem && side == facing && std::abs(dx) > 4.f) {
            if (button(Shuriken) && frame_ - lastStrikeFrame_ > 60 && tap(Shuriken))
                lastStrikeFrame_ = frame_;
            else if (skillReady(2) && tap(Skill2))
                lastStrikeFrame_ = frame_;
        }
        return;
    }
    hold(Left, false);
    hold(Right, false);
    for (int n = 5; n >= 2; --n)
        if (skillReady(n) && tap(static_cast<Slot>(Skill2 + n - 2))) {
            lastStrikeFrame_ = frame_;
            return;
        }
    if (frame_ - lastStrikeFrame_ >= kStrikeEveryFrames && tap(Strike)) lastStrikeFrame_ = frame_;
}

}  // namespace game
