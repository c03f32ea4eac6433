/*
 * Keeps a reward button's clickable state in step with its ad and the save, and handles its
 * clicks. Update polls AdsController each frame for the kind of ad chosen in type. The video
 * clicks only pass on a purpose, and AdsController pays once the video is rewarded, while the
 * interstitial click credits its gems here before it asks for the ad.
 */
#include "game/monetization/ButtonRewardDiamond.h"

#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveNotice.h"
#include "game/core/SoundManager.h"
#include "game/monetization/AdsController.h"

namespace game {

namespace {
constexpr int kInterGems = 10;
}  // namespace

void ButtonRewardDiamond::Start() {
    buttonWatch = engine::Ref<engine::Button>(gameObject().getComponent<engine::Button>());
}

void ButtonRewardDiamond::Update() {
    engine::Button* button = buttonWatch.get();
    if (!button) return;
    AdsController* ads = AdsController::Instance();
    // Without an AdsController the cases below leave this false, so the button stays off.
    bool ready = false;
    switch (type) {
        case RewardType::Video:
            ready = ads && ads->IsRewardVideoLoaded();
            break;
        case RewardType::OffWall:
            ready = ads && ads->IsOfferWallLoaded();
            break;
        case RewardType::Inter:
            ready = ads && ads->IsInterstitialLoaded();
            break;
    }
    // A reward the save could not keep would be shown and then lost.
    PlayerData* data = PlayerData::Instance.get();
    button->interactable = ready && data && data->CanSave();
}

void ButtonRewardDiamond::OnShowVideo() {
    if (AdsController* ads = AdsController::Instance())
        ads->ShowRewardVideo(RewardVideoType::GET_DIAMOND);
}

void ButtonRewardDiamond::OnShowVideoX2() {
    if (AdsController* ads = AdsController::Instance())
        ads->ShowRewardVideo(RewardVideoType::DOUBLE_GEM);
}

void ButtonRewardDiamond::OnShowInter() {
    PlayerData* data = PlayerData::Instance.get();
    // Stored gems are announced with the event and a sound, while a save that refuses them leads
    // to the notice instead. Without PlayerData neither happens.
    if (data && data->Keep([&] {
            data->AddGem(kInterGems);
            return true;
        })) {
        EventManager::TriggerEvent(EventName::UpdateGem);
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySoundInAppSuccess();
    } else if (data) {
        SaveNotice::RewardRefused(engine());
    }
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial();
}

}  // namespace game
