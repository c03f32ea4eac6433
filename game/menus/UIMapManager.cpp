/*
 * Pages through the world map and starts the battle's load. Awake opens the world of the furthest
 * campaign level; OnPlay, reached through an event or a button, shows the overlay and starts the
 * LevelLoad sequence. load_ holds the running load for the overlay's bar until OnDisable drops it.
 */
#include "game/menus/UIMapManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"

namespace game {

namespace {
constexpr int kWorlds = 5;

void setShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (engine::GameObject* o = obj.get()) o->setActive(shown);
}
}  // namespace

void UIMapManager::showPage(int world, bool shown) {
    // The content check guarantees five pages; a shorter list only leaves a page unshown.
    if (world >= 1 && world <= static_cast<int>(selected_Island_Level.size()))
        setShown(selected_Island_Level[world - 1], shown);
}

void UIMapManager::Awake() {
    engine().time().timeScale = 1;
    PlayerData* data = PlayerData::Instance.get();
    const int campaign = data ? data->GetMaxCampaignLevel() : 1;
    EventManager::StartListening(EventName::OnPlay, Listener::of<&UIMapManager::OnPlay>(this));
    // Ten levels per world: level 10 gives 9 / 10 + 1 = 1, level 11 gives 2, and level 51 would
    // give 6, which is held to 5.
    worldID = std::min((campaign - 1) / 10 + 1, kWorlds);
    showPage(worldID, true);
    setShown(btnBackWorld, worldID > 1);
    setShown(btnNextWorld, worldID < kWorlds);
}

void UIMapManager::OnDisable() {
    EventManager::StopListening(EventName::OnPlay, Listener::of<&UIMapManager::OnPlay>(this));
    // Left for the hub while the battle was loading: it must not take over later.
    if (load_ && !load_->isDone()) engine().cancelLoad(*load_);
    // From here sceneLoad() returns nullptr again.
    load_.reset();
}

// No bound is tested here: hiding the next button at world 5, as BackWorld's is at world 1, keeps
// worldID in range.
void UIMapManager::NextWorld() {
    showPage(worldID, false);
    showPage(worldID + 1, true);
    ++worldID;
    if (worldID >= kWorlds) setShown(btnNextWorld, false);
    setShown(btnBackWorld, true);
}

void UIMapManager::BackWorld() {
    showPage(worldID, false);
    showPage(worldID - 1, true);
    --worldID;
    if (worldID <= 1) setShown(btnBackWorld, false);
    setShown(btnNextWorld, true);
}

void UIMapManager::BackMenu() {
    engine().loadScene(scenes::Home);
}

void UIMapManager::OnPlay() {
    engine::Log::info("OnPlay");
    setShown(levelLoadScene, true);
    // The battle's art is made on the workers during the wait.
    engine().prepareScene(scenes::Play);
    engine().scheduler().start(*this, LevelLoad());
}

engine::Sequence UIMapManager::LevelLoad() {
    return engine::Sequence()
        .wait(0.5f)
        .then([this] {
            load_ = engine().loadSceneAsync(scenes::Play);
            // Holds the battle back until the wait below releases it.
            if (load_) load_->allowSceneActivation = false;
        })
        .waitUntil([this] {
            // A load that could not be started ends the wait at once. Otherwise the sequence goes
            // on past the release at 0.9 until the load is done.
            if (!load_ || load_->isDone()) return true;
            if (load_->progress() == 0.9f) load_->allowSceneActivation = true;
            return false;
        });
}

}  // namespace game
