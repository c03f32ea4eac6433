#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/AdService.h"

namespace game {

/// Purpose of a rewarded video.
enum class RewardVideoType : int32_t { NONE = 0, GET_DIAMOND = 1, CONTINUE = 2, DOUBLE_GEM = 3 };

/// Owns the banner, the interstitial and the rewarded video for the whole run, and credits
/// what a watched video earns.
class AdsController final : public engine::Component {
public:
    static engine::Ref<AdsController> m_sInstnace;
    [[nodiscard]] static AdsController* Instance() { return m_sInstnace.get(); }

    // The ad network's identifiers, from the services' settings at creation.
    std::string YOUR_APP_KEY;
    std::string bannerID;
    std::string interID;
    std::string videoID;
    /// Purpose of the video shown last; changes only when a loaded video is about to show.
    RewardVideoType currentRewardType = RewardVideoType::NONE;
    /// No offer wall is connected.
    bool IsOfferWallReady = false;

    void Awake() override;
    void Start() override;

    /// Shows the interstitial if one is loaded; in every case starts loading the next.
    void ShowInterstitial();
    [[nodiscard]] bool IsInterstitialLoaded() const;
    [[nodiscard]] bool IsOfferWallLoaded() const { return IsOfferWallReady; }
    void ShowOfferWall() {}
    [[nodiscard]] bool IsRewardVideoLoaded() const;
    /// Shows the video for this purpose if one is loaded; otherwise starts a load.
    void ShowRewardVideo(RewardVideoType purpose);

    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    void HandleRewardBasedVideoClosed();

private:
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void OnRewardVideoCompleted();

    std::unique_ptr<engine::BannerAd> bannerView;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    engine::RewardedVideoAd* rewardBasedVideo = nullptr;
};

}  // namespace game
