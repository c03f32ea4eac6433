#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdService.h"

namespace engine {

/// How the local ad service behaves: how long a load takes, which loads fail, how long its
/// screens stay up. Read from the services' settings (ServiceSettings::localAds()).
struct LocalAdConfig {
    float loadSeconds = 1.5f;
    bool failBanner = false;
    bool failInterstitial = false;
    bool failVideo = false;
    /// An interstitial's close button appears after this long.
    float interstitialCloseSeconds = 3;
    /// A rewarded video plays this long before its reward is earned.
    float videoSeconds = 10;
    AdReward reward{1, "reward"};
};

/// An ad service that needs no network: loads take a set time (or fail, as configured) and the
/// ads are the service's own screens: a banner in the screen's top-right corner, an
/// interstitial that can be closed after a few seconds, a rewarded video with a countdown.
/// Buttons: "ads.close" closes the interstitial or the video on screen.
class LocalAdService final : public AdService {
public:
    explicit LocalAdService(LocalAdConfig config = {});
    ~LocalAdService() override;

    void initialize(const std::string& applicationId) override;
    std::unique_ptr<BannerAd> makeBanner(const std::string& unitId, AdSize size,
                                         AdPosition position) override;
    std::unique_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) override;
    RewardedVideoAd& rewardedVideo() override;

    void tick(float dt) override;
    void draw(Renderer& renderer) override;
    bool coversGame() const override;
    bool pointerDown(Vec2 canvas, const Rect& screen) override;
    bool pointerUp(Vec2 canvas, const Rect& screen) override;
    bool pressButton(const std::string& name) override;

    /// What is on screen, for tests and scripts.
    enum class Screen { None, Interstitial, Video };
    [[nodiscard]] Screen screen() const;
    [[nodiscard]] bool closeAllowed() const;
    /// Seconds of the video still to watch; 0 when none plays or it has ended.
    [[nodiscard]] float videoSecondsLeft() const;
    [[nodiscard]] bool bannerShowing() const;

    /// The standard banner is 320 x 50 density-independent pixels: on a phone as tall as a
    /// finger is wide. Here it is drawn in canvas units, grown to a finger's 48 dp on a phone
    /// (about 67 units on a 1080-pixel-high screen), so that a tap on it can be tried there.
    static constexpr Vec2 kBannerSize{320, 68};
    /// Where the banner and the close button are, in canvas units.
    [[nodiscard]] static Rect bannerRect(const Rect& screen);
    [[nodiscard]] static Rect closeRect(const Rect& screen);

    struct Ad;  // one loadable ad's state, shared by its handle and the screen showing it

private:
    class Banner;
    class Interstitial;
    class Video;

    void startLoad(Ad& ad);
    void present(const std::shared_ptr<Ad>& ad);
    void close();
    void drawBanner(Renderer& r, const Rect& screen) const;
    void drawInterstitial(Renderer& r, const Rect& screen) const;
    void drawVideo(Renderer& r, const Rect& screen) const;
    void drawClose(Renderer& r, const Rect& screen) const;

    LocalAdConfig config_;
    bool initialized_ = false;
    std::vector<std::weak_ptr<Ad>> ads_;  // every live handle's ad, to advance its load
    std::shared_ptr<Ad> showing_;         // the full-screen ad on screen, kept past its handle
    float shownFor_ = 0;
    bool rewarded_ = false;
    std::unique_ptr<Video> video_;
    std::vector<RewardedVideoAd::RewardedHandler> onRewarded_;
    std::vector<RewardedVideoAd::ClosedHandler> onClosed_;
};

}  // namespace engine
