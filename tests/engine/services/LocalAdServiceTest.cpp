#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/Services.h"
#include "engine/ui/Widgets.h"
#include "support/TestGame.h"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60.f;

void run(LocalAdService& ads, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) ads.tick(kDt);
}

// Gives each kind of wait a different length, so that a mix-up between them would show: 1 s to
// load, 3 s until an interstitial can be closed, 5 s of video.
LocalAdConfig config() {
    LocalAdConfig c;
    c.loadSeconds = 1;
    c.interstitialCloseSeconds = 3;
    c.videoSeconds = 5;
    c.reward = {2, "points"};
    return c;
}

TEST(LocalAdService, LoadsTakeTheirTimeAndFailWhereConfigured) {
    struct Case {
        const char* name;
        bool failBanner, failInterstitial, failVideo;
    };
    for (const Case& c :
         {Case{"all fill", false, false, false}, Case{"banner fails", true, false, false},
          Case{"interstitial fails", false, true, false},
          Case{"video fails", false, false, true}}) {
        SCOPED_TRACE(c.name);
        LocalAdConfig cfg = config();
        cfg.failBanner = c.failBanner;
        cfg.failInterstitial = c.failInterstitial;
        cfg.failVideo = c.failVideo;
        LocalAdService ads(cfg);
        ads.initialize("app");
        auto banner = ads.makeBanner("b", AdSize::Banner, AdPosition::TopRight);
        auto inter = ads.makeInterstitial("i");
        banner->load();
        // Asked for while the banner is still loading. The request is kept, and the banner appears
        // by itself once the load succeeds.
        banner->show();
        inter->load();
        ads.rewardedVideo().load("v");
        // The three loads run side by side, so all are still pending at 0.9 s and all are settled
        // at 1.1 s.
        run(ads, 0.9f);
        EXPECT_FALSE(banner->isLoaded() || inter->isLoaded() || ads.rewardedVideo().isLoaded());
        run(ads, 0.2f);
        EXPECT_EQ(banner->isLoaded(), !c.failBanner);
        EXPECT_EQ(ads.bannerShowing(), !c.failBanner);
        EXPECT_EQ(inter->isLoaded(), !c.failInterstitial);
        EXPECT_EQ(ads.rewardedVideo().isLoaded(), !c.failVideo);
        run(ads, 5);
        EXPECT_EQ(inter->isLoaded(), !c.failInterstitial) << "a failed load is not retried";
    }
}

TEST(LocalAdService, AnInterstitialShowsOnceAndClosesOnlyAfterItsDelay) {
    LocalAdService ads(config());
    ads.initialize("app");
    auto inter = ads.makeInterstitial("i");
    inter->show();
    EXPECT_EQ(ads.screen(), LocalAdService::Screen::None) << "not loaded yet";
    inter->load();
    run(ads, 1.1f);
    inter->show();
    inter.reset();  // the game replaces its handle right after the show
    EXPECT_EQ(ads.screen(), LocalAdService::Screen::Interstitial);
    EXPECT_TRUE(ads.coversGame());
    // At 2.8 s the 3 s delay is not over and the press is refused; at 3.1 s the same press is
    // accepted. The ad has to keep running all this time although its handle is gone.
    run(ads, 2.8f);
    EXPECT_FALSE(ads.pressButton("ads.close"));
    run(ads, 0.3f);
    EXPECT_TRUE(ads.pressButton("ads.close"));
    EXPECT_FALSE(ads.coversGame());
}

TEST(LocalAdService, AVideoRewardsOnceAtItsEndAndReportsEveryClose) {
    LocalAdService ads(config());
    ads.initialize("app");
    RewardedVideoAd& video = ads.rewardedVideo();
    std::vector<AdReward> rewards;
    int closes = 0;
    // Registered once for both showings below: the callbacks must survive a close and a new load.
    video.onRewarded([&](const AdReward& r) { rewards.push_back(r); });
    video.onClosed([&] { ++closes; });

    // Closed early: no reward.
    video.load("v");
    run(ads, 1.1f);
    video.show();
    EXPECT_FALSE(video.isLoaded()) << "a shown video must be loaded again";
    // Four of the five seconds. A video can be closed before its end, at the cost of the reward.
    run(ads, 4);
    EXPECT_TRUE(ads.pressButton("ads.close"));
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(closes, 1);

    // Watched to the end: one reward, then the close.
    video.load("v");
    run(ads, 1.1f);
    video.show();
    run(ads, 4.9f);
    EXPECT_TRUE(rewards.empty());
    run(ads, 0.2f);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].amount, 2);
    EXPECT_EQ(rewards[0].type, "points");
    // Reaching the end does not close the video. It stays up, without rewarding again, until the
    // button is pressed, so the count of closes is still 1.
    run(ads, 3);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ads.pressButton("ads.close"));
    EXPECT_EQ(closes, 2);
}

TEST(LocalAdService, TheBannerSitsInTheWindowsTopRightCorner) {
    // Flush with the corner, also beside a letterboxed view.
    struct Case {
        Vec2 window;
        Vec2 center;
    };
    for (const Case& c : {Case{{1000, 600}, {340, 266}}, Case{{2340, 1080}, {490, 266}},
                          Case{{800, 800}, {340, 466}}}) {
        Engine eng({}, std::make_unique<NullVideoBackend>(c.window),
                   std::make_unique<NullAudioBackend>(), std::make_unique<MemoryPrefStore>(),
                   std::make_unique<SeededRandom>(1));
        const Rect r = LocalAdService::bannerRect(eng.renderer().screenInCanvas());
        EXPECT_NEAR(r.center.x, c.center.x, 0.01f) << c.window.x;
        EXPECT_NEAR(r.center.y, c.center.y, 0.01f) << c.window.x;
        EXPECT_EQ(r.size, LocalAdService::kBannerSize);
    }
}

// What a covering ad does to the game: its time stops, a tap goes to the ad and not to the UI
// under it, and the game goes on once the ad is closed.
TEST(LocalAdService, WhileAnAdCoversTheGameTheGameWaits) {
    auto eng = testsupport::bareEngine();
    auto local = std::make_unique<LocalAdService>(config());
    // Keeps access to the service after its ownership passes to the engine in the next line.
    LocalAdService& ads = *local;
    eng->services().setAds(std::move(local));
    ads.initialize("app");
    auto& canvas = eng->createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto& obj = canvas.createChild("Under");
    auto& button = obj.addComponent<Button>();
    // Large enough to lie under both ads, so a tap that an ad does not take would press it.
    button.size = {1000, 600};
    auto banner = ads.makeBanner("b", AdSize::Banner, AdPosition::TopRight);
    banner->load();
    banner->show();
    auto inter = ads.makeInterstitial("i");
    inter->load();
    // 70 frames are about 1.17 s, past the 1 s load time. Nothing calls tick here; the engine's
    // step does it.
    for (int i = 0; i < 70; ++i) eng->step(kDt);
    ASSERT_TRUE(banner->isLoaded() && inter->isLoaded());

    // The pressed state is read between the down and the up event, each followed by a frame of its
    // own. The release is sent in any case, so the next tap starts with the pointer up.
    auto tap = [&](Vec2 px) {
        eng->queueEvent({InputEvent::Type::PointerDown, "", 0, px});
        eng->step(kDt);
        const bool pressed = button.pressed();
        eng->queueEvent({InputEvent::Type::PointerUp, "", 0, px});
        eng->step(kDt);
        return pressed;
    };
    // Pointer positions are window pixels from the top left. The banner covers x from 680 to 1000
    // and y from 0 to 50, so this is its centre.
    EXPECT_FALSE(tap({840, 25})) << "the banner takes taps on it";
    EXPECT_TRUE(tap({500, 300}));

    inter->show();
    const auto gameTime = eng->time().time;
    EXPECT_FALSE(tap({500, 300}));
    // 200 frames are about 3.3 s, enough to pass the 3 s close delay. The ad's clock must
    // therefore run on while the game's time stands still.
    for (int i = 0; i < 200; ++i) eng->step(kDt);
    EXPECT_EQ(eng->time().time, gameTime);
    tap({952, 48});  // the close button, in the top-right corner
    EXPECT_FALSE(ads.coversGame());
    eng->step(kDt);
    EXPECT_GT(eng->time().time, gameTime);
}

}  // namespace
}  // namespace engine
