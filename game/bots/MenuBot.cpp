/*
 * Drives the menus one step per frame: afterFrame() notices a change of scene, waits out the pause
 * and hands over to the step for the hub, the world map or the journey screen. Each step looks its
 * buttons up afresh and presses them through tap(), which starts the next pause. The flags carry
 * the plan between frames: the hub sets shopped_ on leaving for the map, and the other two screens
 * turn back to the hub while it is unset.
 */
#include "game/bots/MenuBot.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/core/ContentNames.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneLink.h"
#include "game/menus/LevelController.h"
#include "game/menus/SkillElementUI.h"
#include "game/menus/UIMapManager.h"
#include "game/menus/UpgradeUI.h"

namespace game {

namespace {

// A level at its cap asks this much: it is never bought.
constexpr int kPriceAtCap = 99999999;
// Enough for a long save's worth of cheap levels, and a stop should a button never disable.
constexpr int kMostBuysPerVisit = 400;

template <class T>
std::vector<T*> everywhere(const engine::Engine& engine) {
    std::vector<T*> found;
    engine.forEachRoot(
        [&](engine::GameObject& root) { root.getComponentsInChildren<T>(found, true); });
    return found;
}

bool onScreen(const engine::Button* b) {
    return b && b->isActiveAndEnabled();
}

// A binding without an operation is skipped; one match among several bindings is enough.
bool calls(const engine::Button& b, const char* op) {
    for (auto& binding : b.onClick)
        if (binding.op && binding.op->name == op) return true;
    return false;
}

}  // namespace

engine::Button* MenuBot::boundTo(const char* op) const {
    for (engine::Button* b : everywhere<engine::Button>(engine_))
        if (onScreen(b) && calls(*b, op)) return b;
    return nullptr;
}

// Finds a button by where it leads: the cast gives null for targets that are not a SceneLink, and
// those are passed over.
engine::Button* MenuBot::linkTo(engine::SceneName scene) const {
    for (engine::Button* b : everywhere<engine::Button>(engine_)) {
        if (!onScreen(b)) continue;
        for (auto& binding : b->onClick)
            if (auto* link = dynamic_cast<SceneLink*>(binding.target.get());
                link && scene == link->scene)
                return b;
    }
    return nullptr;
}

// Presses and releases within one call. A refused tap changes neither the count nor the pause, so
// the caller may try another button in the same frame. With pauseFrames at 20, the next 20
// uncovered frames only count down and the 21st acts.
bool MenuBot::tap(engine::Button* b) {
    if (!onScreen(b) || !b->interactable) return false;
    b->press();
    b->release(true);
    ++presses_;
    wait_ = options_.pauseFrames;
    return true;
}

// While the game is covered, neither the scene check nor the countdown runs, so the pause resumes
// where it stood.
void MenuBot::afterFrame() {
    // An ad covers the screen (one comes on leaving a battle): close it once it lets us.
    if (engine_.services().coversGame()) {
        engine_.services().pressButton("ads.close");
        return;
    }
    engine::Scene* scene = engine_.activeScene();
    const std::string name = scene ? scene->name() : "";
    if (name != scene_) {
        scene_ = name;
        wait_ = options_.pauseFrames;  // let the new screen settle, as eyes would
        seenUpgrades_ = seenSkills_ = levelChosen_ = false;
        buysThisVisit_ = spentThisVisit_ = 0;
        // Only the Play scene clears this; clearing it on each change of scene would send the bot
        // from the world map back to the hub without end.
        if (name == scenes::Play) shopped_ = false;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (name == scenes::Home)
        onHub();
    else if (name == scenes::Level)
        onWorldMap();
    else if (name == scenes::Map)
        onJourney();
}

std::vector<MenuBot::Offer> MenuBot::offers() const {
    std::vector<Offer> out;
    // Each panel's prices are those of its last refresh, so a panel counts once it has been open.
    if (seenUpgrades_)
        for (UpgradeUI* u : everywhere<UpgradeUI>(engine_)) {
            out.push_back({u->btnUpgradeBaseDamage, u->gemUpgradeBaseDamage, false});
            out.push_back({u->btnUpgradeBaseDef, u->gemUpgradeBaseDef, false});
            out.push_back({u->btnUpgradeBaseHealth, u->gemUpgradeBaseHealth, false});
            out.push_back({u->btnUpgradeBaseCritDamage, u->gemUpgradeBaseCritDamage, false});
        }
    if (seenSkills_)
        for (SkillElementUI* s : everywhere<SkillElementUI>(engine_))
            out.push_back({s->upgradeBtn, s->gemUpgrade, true});
    return out;
}

// Each call makes at most one successful press and returns, so the order of the blocks is the
// order of the visit: open both panels once, buy, close, leave.
void MenuBot::onHub() {
    PlayerData* data = PlayerData::Instance.get();
    if (options_.spendGems && data && !shopped_) {
        if (!seenUpgrades_) {
            seenUpgrades_ = tap(boundTo("OpenUpgradeUI"));
            if (seenUpgrades_) return;
        }
        if (!seenSkills_) {
            seenSkills_ = tap(boundTo("OpenSkillUI"));
            if (seenSkills_) return;
        }
        // Points into `all`, which must outlive it. On equal prices the first offer stays: with
        // 200 gems and prices 300, 120 and 120, the first 120 is taken.
        const Offer* best = nullptr;
        const std::vector<Offer> all = offers();
        for (const Offer& o : all)
            if (o.buy && o.price < kPriceAtCap && data->IsEnoughGem(o.price) &&
                (!best || o.price < best->price))
                best = &o;
        if (best && buysThisVisit_ < kMostBuysPerVisit) {
            engine::Button* buy = best->buy.get();
            // The offer's panel is closed: this frame opens it, and a later one finds the offer
            // again and buys.
            if (!onScreen(buy)) {
                tap(boundTo(best->onSkillPanel ? "OpenSkillUI" : "OpenUpgradeUI"));
                return;
            }
            // Counted before the tap, so a button that refuses also uses up the limit; otherwise
            // opening and closing its panel could repeat forever.
            ++buysThisVisit_;
            if (tap(buy)) {
                ++purchases_;
                spentThisVisit_ += best->price;
                return;
            }
        }
        // Nothing more in reach: close the open panel, then on to the map.
        if (tap(boundTo("Close")) || tap(boundTo("OnClose"))) return;
    }
    if (tap(boundTo("LoadMap"))) {
        if (spentThisVisit_ > 0)
            engine::Log::info("autoplay spent " + std::to_string(spentThisVisit_) +
                              " gems on upgrades and skills");
        // Set only once the press went through; until then the hub step runs again.
        shopped_ = true;
    }
}

void MenuBot::onWorldMap() {
    if (levelChosen_) return;  // the battle is loading
    if (options_.spendGems && !shopped_) {
        tap(boundTo("BackMenu"));  // what the last battle paid is spent first
        return;
    }
    PlayerData* data = PlayerData::Instance.get();
    // Without player data only level 1 counts as unlocked.
    const int furthest = data ? data->GetMaxCampaignLevel() : 1;
    LevelController* pick = nullptr;
    for (LevelController* l : everywhere<LevelController>(engine_))
        if (l->level <= furthest && (!pick || l->level > pick->level)) pick = l;
    if (!pick) return;
    auto* button = pick->gameObject().getComponent<engine::Button>();
    if (onScreen(button)) {
        if (button->interactable)
            engine::Log::info("autoplay picks level " + std::to_string(pick->level));
        // Stays false when the button refuses, so the next frame tries again.
        levelChosen_ = tap(button);
        return;
    }
    // Its page is not the one shown: page towards it.
    UIMapManager* map = engine_.findObjectOfType<UIMapManager>();
    // Ten levels to a world, counted from 1: level 10 gives 9 / 10 + 1 = 1, level 11 gives 10 / 10
    // + 1 = 2.
    const int world = (pick->level - 1) / 10 + 1;
    if (map) tap(boundTo(world > map->worldID ? "NextWorld" : "BackWorld"));
}

void MenuBot::onJourney() {
    // With gems still to spend the hub comes first; if no link to it can be pressed, the world map
    // is the way on.
    if (!tap(linkTo(options_.spendGems && !shopped_ ? scenes::Home : scenes::Level)))
        tap(linkTo(scenes::Level));
}

}  // namespace game
