/*
 * Checks what the game pays for ads, using a scripted service in which the test decides whether
 * ads are available, when a reward is earned and when a video closes. Showing a video records its
 * purpose in the controller, the reward event pays according to that purpose, and closing requests
 * the next video. The service has to be installed before the hub starts or the battle opens,
 * because the first requests are made then. The fixtures keep a plain pointer to it while the
 * engine owns it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/battle/UIPlayController.h"
#include "game/monetization/AdsController.h"
#include "game/monetization/ButtonRewardDiamond.h"
#include "support/ScriptedServices.h"
#include "support/TestGame.h"
#include "tests/game/battle/BattleFixture.h"

using game::AdsController;
using game::ButtonRewardDiamond;
using game::RewardVideoType;
using testsupport::ScriptedAds;

namespace {

/// The hub of a new player, with an ad service the test drives.
struct HubWithAds : ::testing::Test {
    testsupport::TestGame game;
    // Borrowed: the engine's services own the object once boot() has handed it over, so it is
    // valid only after that and while the game lives.
    ScriptedAds* ads = nullptr;

    void SetUp() override { boot(true); }
    // fill decides whether the service has ads to give, and is set before start() because the
    // first requests go out during start-up.
    void boot(bool fill) {
        ASSERT_TRUE(game.ok()) << game.error();
        auto scripted = std::make_unique<ScriptedAds>();
        scripted->fill = fill;
        // Taken before the move below, which leaves scripted empty.
        ads = scripted.get();
        game.engine().services().setAds(std::move(scripted));
        game.start();
        game.seconds(2.1f);
        ASSERT_EQ(game.scene(), "Home");
    }
    // Usable only once boot() has run, as the instance is dereferenced unchecked.
    AdsController& controller() { return *AdsController::Instance(); }
    // The fallback is a new player's balance, for a save in which no total has been written yet.
    int gems() { return game.prefs().getInt("TotalGem", 20); }
    std::string label() {
        return game.find("Canvas/GemLabel/Value")->getComponent<engine::Text>()->text;
    }
    bool interactable(const std::string& path) {
        return game.find(path)->getComponent<engine::Button>()->interactable;
    }
    std::string lastSound() {
        auto& h = game.engine().audio().history();
        return h.empty() ? "" : h.back().clip;
    }
};

// Replaces the base SetUp() instead of adding to it, so the game boots only once, with no ads
// available.
struct HubWithoutFill : HubWithAds {
    void SetUp() override { boot(false); }
};

TEST_F(HubWithAds, StartUpRequestsEveryAdWithTheSettingsIdentifiers) {
    const auto& settings = game.engine().services().settings();
    EXPECT_EQ(ads->applicationId, settings.get("ads.appKey"));
    ASSERT_EQ(ads->banners.size(), 1u);
    EXPECT_EQ(ads->banners[0]->unit, settings.get("ads.bannerId"));
    EXPECT_EQ(ads->banners[0]->shows, 1) << "the banner is shown from the start";
    // Interstitials are separate objects, counted by the list, while the single video is loaded
    // again and counted by its loads.
    ASSERT_EQ(ads->interstitials.size(), 1u);
    EXPECT_EQ(ads->interstitials[0]->unit, settings.get("ads.interstitialId"));
    EXPECT_EQ(ads->video->unit, settings.get("ads.videoId"));
    EXPECT_EQ(ads->video->loads, 1);
}

TEST_F(HubWithAds, AVideoPaysFiftyGemsOnlyWhenWatchedToTheEnd) {
    struct Case {
        bool watched;
        int gained;
    };
    // Both cases run in one game, so gains are measured from the balance before each: 20 becomes
    // 70 after the watched video and stays 70 after the one closed early.
    for (const Case c : {Case{true, 50}, Case{false, 0}}) {
        SCOPED_TRACE(c.watched ? "watched" : "closed early");
        game.frames(1);
        ASSERT_TRUE(game.click("Canvas/VideoReward"));
        EXPECT_EQ(controller().currentRewardType, RewardVideoType::GET_DIAMOND);
        const int before = gems(), loads = ads->video->loads;
        engine::LogCapture log;
        // The service reports its own amount; the game pays its own 50.
        if (c.watched) ads->earn(7, "coins");
        // The video is closed in both cases and only earn() differs, so payment has to hang on the
        // reward and not on the closing.
        ads->closeVideo();
        EXPECT_EQ(gems(), before + c.gained);
        EXPECT_EQ(label(), std::to_string(before + c.gained));
        EXPECT_EQ(log.contains("HandleRewardBasedVideoRewarded event received for 7 coins"),
                  c.watched);
        EXPECT_TRUE(log.contains("HandleRewardBasedVideoClosed event received"));
        EXPECT_EQ(ads->video->loads, loads + 1) << "the next video loads once one is closed";
    }
}

TEST_F(HubWithAds, ThePurposeIsOverwrittenAtEachShow) {
    controller().ShowRewardVideo(RewardVideoType::DOUBLE_GEM);
    const int before = gems();
    ads->earn();  // no battle to double: nothing happens
    ads->closeVideo();
    EXPECT_EQ(gems(), before);
    controller().ShowRewardVideo(RewardVideoType::GET_DIAMOND);
    ads->earn();
    // Had the purpose of the first show been kept, this reward would have found no battle to
    // double and paid nothing.
    EXPECT_EQ(gems(), before + 50);
}

TEST_F(HubWithAds, TheInterstitialButtonPaysTenAndShowsTheAd) {
    game.frames(1);
    ASSERT_TRUE(game.click("Canvas/InterReward"));
    // 20 to start with and 10 for the button.
    EXPECT_EQ(gems(), 30);
    EXPECT_EQ(label(), "30");
    EXPECT_EQ(lastSound(), "inapp_success");
    EXPECT_EQ(ads->interstitialShows(), 1);
    EXPECT_EQ(ads->interstitials.size(), 2u) << "a fresh one is requested after the show";
}

TEST_F(HubWithoutFill, WithNothingLoadedTheButtonsWaitAndShowsOnlyStartLoads) {
    game.frames(1);
    EXPECT_FALSE(interactable("Canvas/VideoReward"));
    EXPECT_FALSE(interactable("Canvas/InterReward"));

    const int loads = ads->video->loads;
    controller().ShowRewardVideo(RewardVideoType::GET_DIAMOND);
    EXPECT_EQ(ads->video->shows, 0);
    // With no video to show, the purpose stays unset and the call only asks for another load.
    EXPECT_EQ(controller().currentRewardType, RewardVideoType::NONE);
    EXPECT_EQ(ads->video->loads, loads + 1);

    // The interstitial button's gems come before the show, whether or not one shows.
    game.find("Canvas/InterReward")->getComponent<ButtonRewardDiamond>()->OnShowInter();
    // OnShowInter() is called directly above because the button itself is off here; the 10 gems
    // arrive all the same.
    EXPECT_EQ(gems(), 30);
    EXPECT_EQ(lastSound(), "inapp_success");
    EXPECT_EQ(ads->interstitialShows(), 0);
    // One from start-up and one requested by the show that found nothing loaded.
    ASSERT_EQ(ads->interstitials.size(), 2u);
    EXPECT_EQ(ads->interstitials.back()->loads, 1);

    // Once the ads fill, the buttons follow on the next frame.
    ads->fill = true;
    // Only the newest interstitial is marked as loaded, and that must be enough for the button.
    ads->video->loaded = ads->interstitials.back()->loaded = true;
    game.frames(1);
    EXPECT_TRUE(interactable("Canvas/VideoReward"));
    EXPECT_TRUE(interactable("Canvas/InterReward"));
}

TEST_F(HubWithAds, AnOfferWallButtonIsNeverInteractable) {
    auto& obj = game.engine().createObject("OfferWall");
    obj.addComponent<engine::Button>();
    obj.addComponent<ButtonRewardDiamond>().type = ButtonRewardDiamond::RewardType::OffWall;
    game.frames(2);
    // Ads are available in this fixture, so the button is off because of its type and not for want
    // of an ad.
    EXPECT_FALSE(obj.getComponent<engine::Button>()->interactable);
}

/// A battle with an ad service the test drives.
struct BattleWithAds {
    battletest::Battle b;
    ScriptedAds* ads = nullptr;
    // The service goes in before open(), so that the battle never meets another one; the intro is
    // then skipped to reach the fight.
    explicit BattleWithAds(bool fill) {
        auto scripted = std::make_unique<ScriptedAds>();
        scripted->fill = fill;
        ads = scripted.get();
        b.engine().services().setAds(std::move(scripted));
        b.open(1);
        b.skipIntro();
    }
    bool shown(const char* path) { return b.shown(path); }
    std::string text(const char* path) { return b.find(path)->getComponent<engine::Text>()->text; }
};

TEST(DoubleGemButton, DoublesTheBattlesGemsOnceAndThenGoesAway) {
    BattleWithAds w(true);
    auto& b = w.b;
    // Set by hand, so that the sums below are known without a fight.
    b.gc().currentGem = 7;
    auto& ui = *b.gc().UIPlayController;
    ui.ShowWinUI();
    ui.ShowMoneyEarnWin();
    b.frames(1);
    ASSERT_TRUE(w.shown("Canvas/WinPanel/Frame/DoubleGem"));
    // Read after the panel has shown the battle's earnings, so the difference checked below is the
    // doubling alone.
    const int balance = b.data().GetTotalGem();
    ASSERT_TRUE(b.click("Canvas/WinPanel/Frame/DoubleGem"));
    EXPECT_EQ(AdsController::Instance()->currentRewardType, RewardVideoType::DOUBLE_GEM);
    w.ads->earn();
    w.ads->closeVideo();
    // The doubling adds the battle's 7 once more, and the panel goes from +7 to +14.
    EXPECT_EQ(b.data().GetTotalGem(), balance + 7);
    EXPECT_EQ(w.text("Canvas/WinPanel/Frame/Gems/Value"), "+14");
    EXPECT_FALSE(w.shown("Canvas/WinPanel/Frame/DoubleGem"));

    // A second reward (another video, another purpose) doubles nothing more.
    AdsController::Instance()->ShowRewardVideo(RewardVideoType::DOUBLE_GEM);
    // Doubling again would raise 14 to 28; the balance and the battle's count must both stay.
    w.ads->earn();
    EXPECT_EQ(b.data().GetTotalGem(), balance + 7);
    EXPECT_EQ(b.gc().currentGem, 14);
}

TEST(DoubleGemButton, WhileTheSaveCannotBeWrittenTheRewardsAreOffAndTheNoticeSaysWhy) {
    BattleWithAds w(true);
    auto& b = w.b;
    b.gc().currentGem = 7;
    // Relies on the battle fixture keeping its prefs in memory, as the cast is unchecked. The
    // trouble is set before the panel opens, so the panel is built with saving already blocked.
    static_cast<engine::MemoryPrefStore&>(b.engine().prefs())
        .setTrouble(engine::SaveTrouble::ReadOnly);
    auto& ui = *b.gc().UIPlayController;
    ui.ShowWinUI();
    ui.ShowMoneyEarnWin();
    b.frames(1);
    // The service has ads to give, so it is the blocked save that turns the button off.
    EXPECT_FALSE(
        b.find("Canvas/WinPanel/Frame/DoubleGem")->getComponent<engine::Button>()->interactable);
    EXPECT_FALSE(w.shown("Canvas/WinPanel/Frame/Rate")) << "the notice takes its place";
    ASSERT_TRUE(w.shown("Canvas/WinPanel/Frame/SaveNotice/Plate"));
    EXPECT_EQ(w.text("Canvas/WinPanel/Frame/SaveNotice/Plate/Detail"),
              "The save folder is read-only.");

    // A doubling that comes anyway (the save stopped taking writes during the video) is not
    // shown: the panel keeps the battle's own count.
    const int balance = b.data().GetTotalGem();
    // Stands in for a reward that arrives late, past the disabled button.
    b.gc().DoubleGem();
    b.frames(1);
    EXPECT_EQ(b.data().GetTotalGem(), balance);
    // A doubling that was shown but not saved would read +14 here.
    EXPECT_EQ(w.text("Canvas/WinPanel/Frame/Gems/Value"), "+7");
    EXPECT_EQ(w.text("Canvas/WinPanel/Frame/SaveNotice/Plate/Headline"), "Reward not given");
}

TEST(DoubleGemButton, IsNotOfferedForABattleWithoutGems) {
    BattleWithAds w(true);
    w.b.loseAtOnce();
    w.b.frames(1);
    EXPECT_TRUE(w.shown("Canvas/LostPanel"));
    // Ads are available here too, so the offer is missing because there are no gems to double.
    EXPECT_FALSE(w.shown("Canvas/LostPanel/Frame/DoubleGem"));
}

TEST(LeavingABattle, WithNoInterstitialLoadedShowsNoneAndRequestsOneEachTime) {
    BattleWithAds w(false);
    auto& b = w.b;
    // Leaves out whatever was requested on the way into the battle.
    const size_t before = w.ads->interstitials.size();
    b.loseAtOnce();
    ASSERT_TRUE(b.click("Canvas/LostPanel/Frame/Replay"));
    // Replay opens the battle afresh, so its intro has to be skipped and the fight lost again
    // before the second way out is tried.
    b.frames(2);
    b.skipIntro();
    b.loseAtOnce();
    ASSERT_TRUE(b.click("Canvas/LostPanel/Frame/Home"));
    b.frames(2);
    EXPECT_EQ(b.scene(), "Home");
    EXPECT_EQ(w.ads->interstitialShows(), 0);
    // Two departures, one by Replay and one by Home, make one request each: from 1 the count would
    // go to 3.
    ASSERT_EQ(w.ads->interstitials.size(), before + 2);
    EXPECT_EQ(w.ads->interstitials.back()->loads, 1);
}

}  // namespace
