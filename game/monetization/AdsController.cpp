/*
 * Loads and shows three kinds of ad through the engine's ad service and turns a watched rewarded
 * video into gems. Awake copies the ids from the settings, and Start needs them to initialize the
 * service before it requests an ad. The purpose given to ShowRewardVideo waits in
 * currentRewardType until the service's rewarded callback reaches OnRewardVideoCompleted, which
 * pays according to it. The closed callback loads the next video.
 */
#include "game/monetization/AdsController.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "game/core/Arena.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveNotice.h"

namespace game {

engine::Ref<AdsController> AdsController::m_sInstnace;

namespace {
// Gems credited for one video shown for GET_DIAMOND.
constexpr int kVideoGems = 50;
}

void AdsController::Awake() {
    m_sInstnace = engine::Ref<AdsController>(this);
    // The object has to survive scene changes, because the ads and the callbacks registered in
    // Start hang on it for the whole run.
    engine().dontDestroyOnLoad(gameObject());
    const engine::ServiceSettings& settings = engine().services().settings();
    YOUR_APP_KEY = settings.get("ads.appKey");
    bannerID = settings.get("ads.bannerId");
    interID = settings.get("ads.interstitialId");
    videoID = settings.get("ads.videoId");
}

void AdsController::Start() {
    engine::AdService& ads = engine().services().ads();
    ads.initialize(YOUR_APP_KEY);
    RequestBanner();
    RequestInterstitial();
    // The video object stays with the service, which hands out a reference; the banner and the
    // interstitial are owned here through unique_ptr.
    rewardBasedVideo = &ads.rewardedVideo();
    // The service outlives this component only in tests; a Ref keeps the handlers safe there.
    engine::Ref<AdsController> self(this);
    rewardBasedVideo->onRewarded([self](const engine::AdReward& reward) {
        if (AdsController* ads = self.get()) ads->HandleRewardBasedVideoRewarded(reward);
    });
    rewardBasedVideo->onClosed([self] {
        if (AdsController* ads = self.get()) ads->HandleRewardBasedVideoClosed();
    });
    RequestRewardBasedVideo();
}

void AdsController::RequestBanner() {
    bannerView = engine().services().ads().makeBanner(bannerID, engine::AdSize::Banner,
                                                      engine::AdPosition::TopRight);
    bannerView->load();
    bannerView->show();
}

void AdsController::RequestInterstitial() {
    interstitial = engine().services().ads().makeInterstitial(interID);
    interstitial->load();
}

void AdsController::RequestRewardBasedVideo() {
    // The pointer is null until Start has taken it from the service, so a request before that does
    // nothing.
    if (rewardBasedVideo) rewardBasedVideo->load(videoID);
}

void AdsController::ShowInterstitial() {
    if (IsInterstitialLoaded()) interstitial->show();
    RequestInterstitial();
}

bool AdsController::IsInterstitialLoaded() const {
    return interstitial && interstitial->isLoaded();
}

bool AdsController::IsRewardVideoLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

void AdsController::ShowRewardVideo(RewardVideoType purpose) {
    if (!IsRewardVideoLoaded()) {
        RequestRewardBasedVideo();
        return;
    }
    currentRewardType = purpose;
    rewardBasedVideo->show();
}

void AdsController::OnRewardVideoCompleted() {
    switch (currentRewardType) {
        case RewardVideoType::DOUBLE_GEM:
            // The doubling is left to the arena, so outside a battle this purpose pays nothing.
            if (Arena* arena = Arena::current()) arena->doubleGems();
            break;
        case RewardVideoType::GET_DIAMOND: {
            PlayerData* data = PlayerData::Instance.get();
            if (data && !data->Keep([&] {
                    data->AddGem(kVideoGems);
                    return true;
                })) {
                // Keep returned false, so the gems were not stored: the refusal is reported and
                // UpdateGem is not sent.
                SaveNotice::RewardRefused(engine());
                break;
            }
            EventManager::TriggerEvent(EventName::UpdateGem);
            break;
        }
        case RewardVideoType::NONE:
        case RewardVideoType::CONTINUE:
            break;
    }
}

void AdsController::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    OnRewardVideoCompleted();
    engine::Log::info(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}",
                                  reward.amount, reward.type));
}

void AdsController::HandleRewardBasedVideoClosed() {
    engine::Log::info("HandleRewardBasedVideoClosed event received");
    // A rewarded video is used up by one showing. Until the next has loaded, IsRewardVideoLoaded
    // is false and the video reward buttons stay off.
    RequestRewardBasedVideo();
}

}  // namespace game
