#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/ServiceOverlay.h"

namespace engine {

/// What a rewarded video reports when the viewer has earned its reward.
struct AdReward {
    double amount = 0;
    std::string type;
};

/// The ad network's standard banner of 320 x 50.
enum class AdSize { Banner };
enum class AdPosition { TopRight };

/// Every load below is made with an empty ad request: no targeting, keywords or test devices.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void load() = 0;
    /// Shown once loaded; it stays on screen across scene loads until its handle goes.
    virtual void show() = 0;
    [[nodiscard]] virtual bool isLoaded() const = 0;
};

/// One full-screen ad: loaded once, shown at most once. Its screen covers the game until the
/// viewer closes it, even if the handle is dropped meanwhile.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load() = 0;
    /// Cheap enough to ask every frame.
    [[nodiscard]] virtual bool isLoaded() const = 0;
    /// Does nothing unless loaded.
    virtual void show() = 0;
};

/// The one rewarded-video handle of the service. Notifications come on the frame loop: rewarded
/// at most once per show and only when the video was watched to the end, closed on every close.
class RewardedVideoAd {
public:
    using RewardedHandler = std::function<void(const AdReward&)>;
    using ClosedHandler = std::function<void()>;

    virtual ~RewardedVideoAd() = default;
    virtual void onRewarded(RewardedHandler handler) = 0;
    virtual void onClosed(ClosedHandler handler) = 0;
    virtual void load(const std::string& unitId) = 0;
    [[nodiscard]] virtual bool isLoaded() const = 0;
    /// Does nothing unless loaded; a shown video must be loaded again.
    virtual void show() = 0;
};

/// Banner, interstitial and rewarded-video ads of an ad network.
class AdService : public ServiceOverlay {
public:
    /// Once, before any ad is requested.
    virtual void initialize(const std::string& applicationId) = 0;
    [[nodiscard]] virtual std::unique_ptr<BannerAd> makeBanner(const std::string& unitId,
                                                               AdSize size,
                                                               AdPosition position) = 0;
    [[nodiscard]] virtual std::unique_ptr<InterstitialAd> makeInterstitial(
        const std::string& unitId) = 0;
    [[nodiscard]] virtual RewardedVideoAd& rewardedVideo() = 0;
};

}  // namespace engine
