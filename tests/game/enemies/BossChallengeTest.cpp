/*
 * Boots a full game for a stored challenge number, then drives it by loading scenes, running
 * frames and clicking buttons, and reads the results from scene objects, preferences and statics.
 * The tests follow the challenge from the hub's entry button to the boss list with its moving
 * marker, into the battle and back. The key "BOSS_LV" ties the scenes together: the entry button
 * can write it, the list and the battle read it, and a win moves it on. It must therefore be
 * stored before the scene that reads it is opened.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/battle/GameController.h"
#include "game/enemies/Boss_Challenge_Battle.h"
#include "game/enemies/Boss_Chanller_Controller.h"
#include "game/enemies/Boss_Controller.h"
#include "game/menus/LevelController.h"
#include "support/TestGame.h"

using game::Boss_Chanller_Controller;

namespace {

constexpr float kDt = 1.f / 60.f;

/// The real game, booted to the hub, with "BOSS_LV" stored as given (or absent).
struct Challenge {
    testsupport::TestGame game;
    // The default campaign level of 6 is just past the first boss level, 5, so the hub shows the
    // challenge button; the entry test passes 1 and 5 to see it hidden. An empty bossLv leaves the
    // key unset, which is a different case from storing 0.
    explicit Challenge(std::optional<int> bossLv, int campaignLevel = 6) {
        EXPECT_TRUE(game.ok()) << game.error();
        if (bossLv) game.prefs().setInt("BOSS_LV", *bossLv);
        game.prefs().setInt("CampaignLevel", campaignLevel);
        // The battles' way out asks for an interstitial; these runs leave without one.
        engine::LocalAdConfig ads;
        ads.failInterstitial = true;
        game.engine().services().setAds(std::make_unique<engine::LocalAdService>(ads));
        // Preferences and the ad service are in place before the start, so start-up code already
        // finds them.
        game.start();
        game.seconds(2.1f);
        EXPECT_EQ(game.scene(), "Home");
    }
    void open(engine::SceneName scene) {
        game.engine().loadScene(scene);
        game.frames(1);
        EXPECT_EQ(game.scene(), scene);
    }
    // Dereferences without a check, so the "BossChallenge" scene must be open.
    Boss_Chanller_Controller& marker() {
        return *game.find("Marker")->getComponent<Boss_Chanller_Controller>();
    }
    // The path must exist. An object under an inactive parent counts as not shown, even if it is
    // active itself.
    bool shown(const std::string& path) { return game.find(path)->activeInHierarchy(); }
    // Looks at active root objects and returns null when none carries a boss, so callers assert on
    // it before use.
    game::Boss_Controller* boss() {
        game::Boss_Controller* found = nullptr;
        game.engine().forEachRoot([&](engine::GameObject& r) {
            if (auto* b = r.getComponent<game::Boss_Controller>(); b && r.activeSelf()) found = b;
        });
        return found;
    }
};

// Where the marker starts, where it overshoots and rests, how long each leg takes, and whether
// the play controls come: one row per stored challenge number.
TEST(BossChallengeScreen, TheMarkerFindsTheSlotOfTheStoredChallenge) {
    struct Row {
        const char* name;
        std::optional<int> stored;
        float startY, overshootY, restY;
        // The times follow from the distances: row 1 slides 14.4 - 10.5 = 3.9 units in 0.78 s, or
        // 5 units a second, and settles 0.5 units in 0.25 s, or 2 a second. An unplaced marker
        // goes diagonally from (5.5, 14.4) to the origin, about 15.4 units, hence roughly 3.08 s.
        float slideSeconds, settleSeconds;
        bool controls;
    };
    const Row rows[] = {
        {"1", 1, 14.4f, 10.5f, 11.f, 0.78f, 0.25f, true},
        {"3, the short row", 3, 7.6f, 3.8f, 4.2f, 0.76f, 0.2f, true},
        {"11, every boss beaten", 11, -19.6f, -23.5f, -23.f, 0.78f, 0.25f, false},
        // Not placed: from where the scene put it, straight to the origin; settled at once.
        {"absent", std::nullopt, 14.4f, 0.f, 0.f, 3.086f, 0.f, true},
        {"12", 12, 14.4f, 0.f, 0.f, 3.086f, 0.f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Challenge c(r.stored);
        c.open("BossChallenge");
        Boss_Chanller_Controller& m = c.marker();
        // Placed markers keep to the column at x = 5.5; the absent and 12 rows head for x = 0.
        const float x = r.stored && *r.stored <= 11 ? 5.5f : 0.f;
        EXPECT_EQ(m.transform().position(), (engine::Vec3{5.5f, r.startY, 0}));
        EXPECT_EQ(m.overshootPoint(), (engine::Vec3{x, r.overshootY, 0}));
        EXPECT_EQ(m.restPoint(), (engine::Vec3{x, r.restY, 0}));

        c.game.seconds(0.95f);
        EXPECT_FALSE(m.moving()) << "waits a second";
        EXPECT_EQ(m.transform().position().y, r.startY);
        // The limits on this loop and the two below let a marker that never starts or never stops
        // fail the checks instead of hanging the test.
        float t = 0;
        while (!m.moving() && t < 2) t += kDt, c.game.frames(1);
        // Frames in phase 0 count as the slide and the remaining moving frames as the settling, so
        // a marker that stops at the end of its slide gets a settle time near 0.
        float slide = 0, settle = 0;
        while (m.moving() && m.phase() == 0 && slide < 10) slide += kDt, c.game.frames(1);
        while (m.moving() && settle < 10) settle += kDt, c.game.frames(1);
        EXPECT_NEAR(slide, r.slideSeconds, 2.5f * kDt);
        EXPECT_NEAR(settle, r.settleSeconds, 2.5f * kDt);
        EXPECT_EQ(m.transform().position(), m.restPoint());
        EXPECT_EQ(c.shown("Canvas/Play"), r.controls);
        EXPECT_EQ(c.shown("Canvas/Arrow"), r.controls);
        EXPECT_EQ(c.game.find("Canvas/Play")->getComponent<engine::Button>()->enabled(),
                  r.controls);
        c.game.seconds(1);
        EXPECT_EQ(m.transform().position(), m.restPoint()) << "it never moves again";
    }
}

TEST(BossChallengeScreen, ItsListMarksTheBeatenBossesAndNamesTheNext) {
    Challenge c(4);
    c.open("BossChallenge");
    c.game.frames(1);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(c.shown("Canvas/List/Done" + std::to_string(i)), i < 4) << i;
    EXPECT_EQ(c.game.find("Canvas/Info/Next")->getComponent<engine::Text>()->text,
              "BOSS 4 OF 10\nHyoga the Ice Giant");
    EXPECT_EQ(c.game.find("Canvas/Info/Prize/Value")->getComponent<engine::Text>()->text, "+220");
}

// Each boss goes by one name: the challenge list's row and the battle's banner and bar agree.
TEST(BossChallengeScreen, EachBossHasOneNameOnTheListAndInItsBattle) {
    Challenge c(1);
    c.open("BossChallenge");
    c.game.frames(1);
    // The names are copied while the list scene is open, because the loop below replaces that
    // scene with battles.
    std::vector<std::string> listed;
    for (int i = 1; i <= 10; ++i)
        listed.push_back(c.game.find("Canvas/List/Name" + std::to_string(i))
                             ->getComponent<engine::Text>()
                             ->text);
    EXPECT_EQ(listed[0], "Goro the Iron Fist");
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        c.game.prefs().setInt("BOSS_LV", i);
        c.open("Play_Boss");
        c.game.seconds(2);
        const std::string listName = listed[static_cast<size_t>(i - 1)];
        // Without this, two empty texts would pass as the same name.
        EXPECT_FALSE(listName.empty());
        EXPECT_EQ(c.game.find("Canvas/HUD/BossBar/Name")->getComponent<engine::Text>()->text,
                  listName);
        EXPECT_EQ(
            c.game.find("Canvas/HUD/BossWarning/Banner/Name")->getComponent<engine::Text>()->text,
            listName);
    }
}

TEST(BossChallengeScreen, PlayLoadsTheBossBattle) {
    Challenge c(2);
    c.open("BossChallenge");
    // Covers the marker's one-second wait and its two legs, about another second for a placed
    // marker.
    c.game.seconds(2.5f);
    engine::LogCapture log;
    ASSERT_TRUE(c.game.click("Canvas/Play"));
    c.game.frames(1);
    EXPECT_EQ(c.game.scene(), "Play_Boss");
    EXPECT_TRUE(Boss_Chanller_Controller::is_Boss_Or_Monter_Level);
    EXPECT_TRUE(log.contains("True"));
}

// Whatever is stored, the battle fights one of the ten bosses alone, and the campaign's chosen
// level comes back when it ends.
TEST(BossChallengeBattle, AnyStoredValueFightsOneOfTheTenBosses) {
    struct Row {
        std::optional<int> stored;
        int boss;
    };
    // Values below 1 and an absent key give boss 1, values above 10 give boss 10. The two integer
    // limits would expose arithmetic done before the clamping.
    const Row rows[] = {{std::nullopt, 1}, {INT_MIN, 1}, {-5, 1},  {0, 1},       {1, 1}, {4, 4},
                        {10, 10},          {11, 10},     {12, 10}, {INT_MAX, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored ? std::to_string(*r.stored) : "absent");
        Challenge c(r.stored);
        // 7 is no multiple of 5, so it can't be mistaken for a level the battle sets: stored 4
        // fights "Boss20" at level 20.
        game::LevelController::this_Level = 7;
        c.open("Play_Boss");
        c.game.seconds(2);
        game::Boss_Controller* boss = c.boss();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->typeInfo()->name, "Boss" + std::to_string(5 * r.boss));
        auto& gc = *game::GameController::instance;
        EXPECT_EQ(gc.totalCompleteEnemy, 1) << "the boss alone";
        EXPECT_EQ(gc.currentLevel, 5 * r.boss);
        EXPECT_EQ(c.game.find("Canvas/HUD/TopBar/Title")->getComponent<engine::Text>()->text,
                  "Boss " + std::to_string(r.boss));
        c.open("Home");
        EXPECT_EQ(game::LevelController::this_Level, 7);
    }
}

TEST(BossChallengeBattle, AWinPaysThePrizeAndMovesTheChallengeOnButNotTheCampaign) {
    Challenge c(3);
    c.open("Play_Boss");
    c.game.seconds(2);
    // Both reads of the balance use the same default, so an unset key can't distort the
    // difference.
    const int balance = c.game.prefs().getInt("TotalGem", 20);
    game::Boss_Controller* boss = c.boss();
    ASSERT_NE(boss, nullptr);
    boss->Add_Dame_Player_Attack(1000000);
    c.game.seconds(4);
    ASSERT_TRUE(c.shown("Canvas/WinPanel"));
    const int paid = c.game.prefs().getInt("TotalGem", 20) - balance;
    // The prize is a lower bound for the gems paid, while the panel must show the exact sum.
    EXPECT_GE(paid, 180) << "the third boss's prize";
    EXPECT_EQ(c.game.find("Canvas/WinPanel/Frame/Gems/Value")->getComponent<engine::Text>()->text,
              "+" + std::to_string(paid));
    EXPECT_EQ(c.game.prefs().getInt("BOSS_LV", 0), 4);
    EXPECT_EQ(c.game.prefs().getInt("CampaignLevel", 0), 6);
    EXPECT_EQ(c.game.find("Canvas/WinPanel/Frame/Next/Label")->getComponent<engine::Text>()->text,
              "BOSSES");
    ASSERT_TRUE(c.game.click("Canvas/WinPanel/Frame/Next"));
    c.game.frames(1);
    EXPECT_EQ(c.game.scene(), "BossChallenge");
}

TEST(BossChallengeEntry, ShowsOnceTheFirstBossHasFallenAndStartsAtBossOne) {
    {
        Challenge fresh(std::nullopt, 1);
        EXPECT_FALSE(fresh.shown("Canvas/BossChallenge"));
        Challenge atTheBoss(std::nullopt, 5);
        EXPECT_FALSE(atTheBoss.shown("Canvas/BossChallenge"));
    }
    struct Row {
        // The number expected in the preferences after the click: absent, -3 and 0 become 1, but
        // 12 stays 12, since the entry raises low values and leaves high ones alone.
        std::optional<int> stored;
        int opened;
    };
    for (const Row& r : {Row{std::nullopt, 1}, Row{-3, 1}, Row{0, 1}, Row{4, 4}, Row{12, 12}}) {
        Challenge c(r.stored, 6);
        ASSERT_TRUE(c.game.click("Canvas/BossChallenge"));
        c.game.frames(1);
        EXPECT_EQ(c.game.scene(), "BossChallenge");
        EXPECT_EQ(c.game.prefs().getInt("BOSS_LV", 0), r.opened);
        EXPECT_EQ(c.marker().bossLevel(), r.opened);
    }
}

}  // namespace
