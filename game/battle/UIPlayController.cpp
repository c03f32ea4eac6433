#include "game/battle/UIPlayController.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Scene.h"
#include "engine/services/Platform.h"
#include "game/battle/GameController.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveNotice.h"
#include "game/monetization/AdsController.h"

namespace game {

namespace {
void setShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (engine::GameObject* o = obj.get()) o->setActive(shown);
}
int battleGems() {
    GameController* gc = GameController::instance.get();
    return gc ? gc->currentGem : 0;
}
}  // namespace

void UIPlayController::SetTitleLevel(const std::string& s) {
    if (engine::Text* t = txtTitleLevel.get()) t->text = s;
}

void UIPlayController::ShowPauseUI() {
    setShown(mainUIObject, false);
    setShown(pauseUIObject, true);
}

void UIPlayController::ClosePauseUI() {
    setShown(mainUIObject, true);
    setShown(pauseUIObject, false);
}

void UIPlayController::ShowLostUI() {
    setShown(mainUIObject, false);
    setShown(lostUIObject, true);
}

void UIPlayController::ShowWinUI() {
    setShown(mainUIObject, false);
    setShown(winUIObject, true);
    // Each opening of the panel allows one reward again, but the button appears only while the
    // stored RateGame value is 0, so later wins hide it.
    ratePaidThisPanel_ = false;
    setShown(btnRate, engine().prefs().getInt(keys::RateGame, 0) == 0);
}

void UIPlayController::ShowMoneyEarnLost() {
    // The tally is read at the time of the call, which is why DoubleGem() calls this again: "+12"
    // becomes "+24".
    if (engine::Text* t = txtGemLost.get()) t->text = "+" + std::to_string(battleGems());
    offerDoubleGem();
}

void UIPlayController::ShowMoneyEarnWin() {
    if (engine::Text* t = txtGemWin.get()) t->text = "+" + std::to_string(battleGems());
    offerDoubleGem();
}

void UIPlayController::offerDoubleGem() {
    // Doubling again and again would print gems: one doubling per battle.
    GameController* gc = GameController::instance.get();
    // With no gems there is nothing to double. Both panels' buttons get the same answer, whichever
    // panel is open.
    const bool offered = gc && !gc->gemsDoubled() && gc->currentGem > 0;
    setShown(btnDoubleGemWin, offered);
    setShown(btnDoubleGemLost, offered);
}

void UIPlayController::requestInterstitial() {
    // The ads service shows one only when it has one loaded; leaving never waits for it.
    engine::Log::info("interstitial requested on leaving the battle");
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial();
}

void UIPlayController::PlayAgain() {
    requestInterstitial();
    if (GameController* gc = GameController::instance.get()) gc->Reset();
    engine::Scene* scene = engine().activeScene();
    // Reloading the scene runs InitLevel() again, which reads the static
    // LevelController::this_Level and so replays the same level.
    if (scene) engine().loadScene(scene->buildIndex());
}

void UIPlayController::ReturnHome() {
    // Raised before the scene changes, so listeners such as loose gems can still return to their
    // pool.
    EventManager::TriggerEvent(EventName::GameLost);
    if (GameController* gc = GameController::instance.get()) gc->Reset();
    requestInterstitial();
    engine().loadScene(scenes::Home);
}

void UIPlayController::LoadLevelScene() {
    requestInterstitial();
    engine().loadScene(scenes::Level);
}

void UIPlayController::Load_Map() {
    requestInterstitial();
    engine().loadScene(scenes::Map);
}

std::string UIPlayController::StoreURL(const std::string& applicationId) {
    // Encoding keeps reserved characters in the id from being read as part of the query.
    return "https://play.google.com/store/apps/details?id=" +
           engine::Platform::urlEncode(applicationId);
}

void UIPlayController::RateGame() {
    // One reward per opened win panel: a second press on the same panel only opens the page.
    // The flag and the gems in one transaction: a kill between them can neither lose the reward
    // for good (the flag set, no gems) nor pay it twice.
    PlayerData* data = PlayerData::Instance.get();
    if (!ratePaidThisPanel_ && data) {
        ratePaidThisPanel_ = data->Keep([&] {
            engine().prefs().setInt(keys::RateGame, 1);
            data->AddGem(100);
            return true;
        });
        if (!ratePaidThisPanel_) SaveNotice::RewardRefused(engine());
    }
    engine::Platform& platform = engine().platform();
    platform.openURL(StoreURL(platform.applicationId()));
}

}  // namespace game
