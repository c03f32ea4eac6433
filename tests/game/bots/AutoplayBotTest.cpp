#include <gtest/gtest.h>

#include "engine/pool/PoolManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Scene.h"
#include "game/battle/EnemySpawnController.h"
#include "game/bots/BotFixture.h"
#include "game/bots/MenuBot.h"
#include "game/core/ContentNames.h"
#include "game/enemies/LaneEnemy.h"
#include "game/menus/LevelController.h"

namespace {

using bottest::BotBattle;

TEST(AutoplayBotScenario, ANewPlayerWinsLevelOne) {
    BotBattle b;
    ASSERT_TRUE(b.ok()) << b.error();
    b.open(1);
    EXPECT_EQ(b.play(), 1) << b.gameSeconds() << " s, scene " << b.engine().activeScene()->name();
    EXPECT_GT(b.bot().presses(), 20);
    auto* gc = game::GameController::instance.get();
    EXPECT_TRUE(gc->isWin && gc->isWaitToWin);
    EXPECT_EQ(b.prefs().getInt("CampaignLevel", 1), 2);
    // Regular battles are meant to last 40 to 120 s of game time.
    EXPECT_GT(b.gameSeconds(), 25.f);
    EXPECT_LT(b.gameSeconds(), 120.f);
}

TEST(AutoplayBotScenario, AWeakSaveLosesAndNothingOfTheBattleStaysInPlay) {
    BotBattle b(11);
    ASSERT_TRUE(b.ok()) << b.error();
    b.open(30);  // a boss level, far beyond a new fighter
    ASSERT_EQ(b.play(), -1);
    EXPECT_EQ(b.prefs().getInt("CampaignLevel", 1), 1);
    auto& pools = b.engine().pools();
    for (engine::PoolName pool :
         {game::pools::EnemiesMelees, game::pools::EnemiesGuns, game::pools::Boss, game::pools::Gem,
          game::pools::EnemyBullet, game::pools::PlayerBullet})
        EXPECT_EQ(pools.activeCount(pool), 0) << pool;
    EXPECT_FALSE(game::EnemySpawnController::instance->isAction);
    // Time is stopped on the lost panel; nothing moves on.
    b.engine().step(BotBattle::kDt);
    EXPECT_EQ(b.engine().time().timeScale, 0.f);
}

TEST(AutoplayBotScenario, AnUpgradedSaveBeatsTheFirstBoss) {
    BotBattle b(7);
    ASSERT_TRUE(b.ok()) << b.error();
    // A save of a player who has upgraded: fighter level 8, base stats and skills raised.
    b.prefs().setInt("PlayerLevel", 8);
    b.prefs().setInt("BaseDamageLevel", 5);
    b.prefs().setInt("BaseDefLevel", 4);
    b.prefs().setInt("BaseHealthLevel", 5);
    for (int id = 1; id <= 5; ++id)
        b.prefs().setInt(engine::PrefKey("SkillLevel_" + std::to_string(id)), 10);
    b.prefs().setInt("CampaignLevel", 5);
    b.open(5);
    EXPECT_EQ(b.play(), 1);
    EXPECT_EQ(b.prefs().getInt("CampaignLevel", 1), 6);
    EXPECT_EQ(b.engine().pools().activeCount("Boss"), 0);
}

// Plays on with both bots, as --autoplay does, until the next battle begins; returns the scenes
// passed on the way.
std::vector<std::string> playOnToTheNextBattle(BotBattle& b) {
    game::AutoplayBot::Options o;
    o.continueCampaign = true;
    o.panelWaitFrames = 30;
    game::AutoplayBot bot(b.engine(), o);
    game::MenuBot menus(b.engine());
    const uint64_t first = game::GameController::instance->instanceId();
    auto current = [] {
        return game::GameController::instance ? game::GameController::instance->instanceId() : 0;
    };
    std::vector<std::string> scenes;
    for (int i = 0; i < 60 * 300 && (current() == first || current() == 0); ++i) {
        b.engine().step(BotBattle::kDt);
        bot.afterFrame();
        menus.afterFrame();
        const std::string now = b.engine().activeScene()->name();
        if (scenes.empty() || scenes.back() != now) scenes.push_back(now);
    }
    b.engine().step(BotBattle::kDt);
    EXPECT_EQ(bot.outcome(), 0);  // a new battle, not yet decided
    return scenes;
}

TEST(AutoplayBotScenario, AfterAWinItTakesNextToTheMapSpendsItsGemsAndPicksTheNextLevel) {
    BotBattle b;
    ASSERT_TRUE(b.ok()) << b.error();
    b.open(1);
    game::LevelController::this_Level = 1;
    EXPECT_EQ(playOnToTheNextBattle(b),
              (std::vector<std::string>{"Play", "Level", "Home", "Level", "Play"}));
    EXPECT_EQ(game::LevelController::this_Level, 2);
    EXPECT_EQ(game::GameController::instance->currentLevel, 2);
    EXPECT_LT(b.prefs().getInt("TotalGem", 20), 10) << "the gems went on skill levels";
}

TEST(AutoplayBotScenario, AfterALossItTriesTheSameLevelAgain) {
    BotBattle b(11);
    ASSERT_TRUE(b.ok()) << b.error();
    b.open(30);
    game::LevelController::this_Level = 30;
    EXPECT_EQ(playOnToTheNextBattle(b), (std::vector<std::string>{"Play"}));
    EXPECT_EQ(game::GameController::instance->currentLevel, 30);
}

}  // namespace

namespace {

// Every enemy held beyond the lane's end, where no strike reaches: the battle cannot be won, and
// the bot leaves it through the pause panel once nothing has been hurt for a while.
TEST(AutoplayBotScenario, ABattleItCannotFinishIsGivenUpThroughThePausePanel) {
    for (bool playOn : {false, true}) {
        SCOPED_TRACE(playOn ? "playing on" : "a single battle");
        BotBattle b(5);
        ASSERT_TRUE(b.ok()) << b.error();
        b.open(2);
        game::AutoplayBot::Options o;
        o.continueCampaign = playOn;
        o.giveUpSeconds = 8;
        game::AutoplayBot bot(b.engine(), o);
        const uint64_t first = game::GameController::instance->instanceId();
        auto holdBeyondTheLane = [&] {
            b.engine().forEachRoot([](engine::GameObject& obj) {
                if (obj.activeInHierarchy() && obj.getComponent<game::LaneEnemy>())
                    obj.transform().localPosition.x = 30;
            });
        };
        bool paused = false;
        float seconds = 0;
        for (int i = 0; i < 60 * 40 && bot.outcome() != game::AutoplayBot::kGivenUp; ++i) {
            b.engine().step(BotBattle::kDt);
            holdBeyondTheLane();
            bot.afterFrame();
            seconds += b.engine().time().deltaTime;
            auto* gc = game::GameController::instance.get();
            if (gc && b.engine().time().timeScale == 0 && !gc->isWin) paused = true;
        }
        ASSERT_EQ(bot.outcome(), game::AutoplayBot::kGivenUp);
        EXPECT_TRUE(paused) << "left through the pause panel";
        EXPECT_GT(seconds, 8.f);
        EXPECT_LT(seconds, 15.f);
        // Leaving shows an interstitial, which the bot closes once it may; then the scene changes.
        for (int i = 0; i < 60 * 6 && b.engine().activeScene()->name() == "Play" &&
                        game::GameController::instance &&
                        game::GameController::instance->instanceId() == first;
             ++i) {
            b.engine().step(BotBattle::kDt);
            bot.afterFrame();
        }
        b.engine().step(BotBattle::kDt);
        if (playOn) {
            ASSERT_EQ(b.engine().activeScene()->name(), "Play");
            EXPECT_NE(game::GameController::instance->instanceId(), first) << "a replay";
            EXPECT_EQ(game::LevelController::this_Level, 2);
        } else {
            EXPECT_EQ(b.engine().activeScene()->name(), "Home");
        }
    }
}

}  // namespace
