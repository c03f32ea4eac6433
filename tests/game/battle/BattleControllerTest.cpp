/*
 * Runs whole battles in the Battle fixture and checks the flags, panels, quota, gems and time
 * scale they leave behind. Each test builds its own Battle, opens a level, moves it on with
 * frames, seconds, buttons or events put in by hand, then reads the controller, spawner, saved
 * data and scene objects. A level has to be opened before any of these can be read, and tests that
 * need the fight itself skip the intro first. Random draws are queued with pushInt ahead of the
 * call that uses them, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/pool/PoolManager.h"
#include "game/core/SoundManager.h"
#include "game/player/Suriken_Controller.h"
#include "tests/game/battle/BattleFixture.h"

using battletest::Battle;

namespace {

// Reads the clip now on the sound manager's source. Without a manager, a source or a clip it gives
// an empty string, so a check that the last sound is not "win" also holds when nothing has played.
std::string lastSound() {
    auto* sm = game::SoundManager::instance.get();
    auto* src = sm ? sm->source.get() : nullptr;
    return src && src->clip ? src->clip.clip->name : "";
}

/// A level of 5 melee and 1 gun enemy: past the intro all six are in play; the last death wins.
void winLevel1(Battle& b) {
    // Six in play is the precondition for killAll to reach the quota. ASSERT macros return from
    // the function they stand in, so this helper must stay void.
    ASSERT_EQ(b.enemies().size(), 6u);
    b.killAll();
    // Read with no frame in between: the last death itself has to start the victory.
    ASSERT_TRUE(b.gc().isWaitToWin);
}

}  // namespace

TEST(GameController, ShippedContentAndFixtureContentLoad) {
    Battle shipped(LF_CONTENT_DIR);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(shipped.errors().empty()) << shipped.errors().front();
    Battle fixture;
    EXPECT_TRUE(fixture.errors().empty()) << fixture.errors().front();
}

// Each state of a real battle, reached the way the game reaches it: the flags it shows and
// whether the pause (through the real button) opens.
TEST(GameController, StateTable) {
    using S = game::BattleState;
    // One row per state. isWin does not mean victory alone: it is also set during the intro and
    // while the fighter falls, and only together with isWaitToWin does it mark Winning.
    struct Row {
        S state;
        bool isWin, isWaitToWin, pauseOpens;
    };
    // Only Fighting lets the pause open. The Paused row expects false because its panel is up
    // already, so nothing newly opens.
    const Row rows[] = {
        {S::Intro, true, false, false},   {S::Fighting, false, false, true},
        {S::Paused, false, false, false}, {S::BossBeaten, false, true, false},
        {S::Winning, true, true, false},  {S::Falling, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(game::nameOf(r.state));
        Battle b;
        b.open(3);
        b.frames(2);
        // The Intro row stays where two frames leave it; the other rows start from the fight and
        // are moved on by the switch.
        if (r.state != S::Intro) b.skipIntro();
        switch (r.state) {
            case S::Paused:
                ASSERT_TRUE(b.click("Canvas/HUD/TopBar/Pause"));
                break;
            case S::BossBeaten:
                // The event is put in directly, so this row needs no boss on level 3.
                b.gc().apply(game::BattleEvent::BossFell);
                break;  // what a boss's killing hit does
            case S::Winning:
                // With the quota cut to one, a single death is the last one and starts the
                // victory.
                b.gc().totalCompleteEnemy = 1;
                b.enemies().front()->Die();
                break;
            case S::Falling:
                b.gc().apply(game::BattleEvent::FighterFell);
                break;  // the fighter's fatal hit
            default:
                break;
        }
        // A row that did not reach its state stops here, before its flags are compared with the
        // wrong expectations.
        ASSERT_EQ(b.gc().state(), r.state);
        EXPECT_EQ(b.gc().isWin, r.isWin);
        EXPECT_EQ(b.gc().isWaitToWin, r.isWaitToWin);
        const bool pausedBefore = b.shown("Canvas/PausePanel");
        // The real button while the HUD shows; the panel's own call otherwise.
        if (!b.click("Canvas/HUD/TopBar/Pause")) b.gc().PauseGame();
        // Compares before and after, so a panel that was already open does not count. In the
        // Paused row pausedBefore is true and opened comes out false, though the panel is still
        // showing.
        const bool opened = !pausedBefore && b.shown("Canvas/PausePanel");
        EXPECT_EQ(opened, r.pauseOpens);
        if (r.pauseOpens) {
            EXPECT_EQ(b.engine().time().timeScale, 0.f);
        }
    }
}

TEST(GameController, PauseAndResumeThroughButtonsAndKeys) {
    Battle b;
    b.open(1);
    b.skipIntro();
    ASSERT_TRUE(b.click("Canvas/HUD/TopBar/Pause"));
    EXPECT_TRUE(b.shown("Canvas/PausePanel"));
    EXPECT_FALSE(b.shown("Canvas/HUD"));
    EXPECT_EQ(b.engine().time().timeScale, 0.f);
    // Sampled after the pause has opened. Three seconds later it must be exactly equal, since a
    // stopped clock adds nothing to it.
    const float melee = b.spawner().meleeTimer();
    b.seconds(3);
    EXPECT_EQ(b.spawner().meleeTimer(), melee) << "timers run while paused";
    // The HUD and its pause button are hidden now, so the way back is the panel's own button.
    ASSERT_TRUE(b.click("Canvas/PausePanel/Frame/Resume"));
    EXPECT_TRUE(b.shown("Canvas/HUD"));
    EXPECT_EQ(b.engine().time().timeScale, 1.f);
    // The keys have to do the same as the buttons: P opens the panel and Escape closes it.
    b.key("P");
    EXPECT_TRUE(b.shown("Canvas/PausePanel"));
    b.key("Escape");
    EXPECT_FALSE(b.shown("Canvas/PausePanel"));
}

TEST(GameController, VictoryTiming) {
    Battle b;
    b.open(1);
    // Every row of every world gets the same 5 and 1, so the quota is 6 whichever row is read.
    for (auto& world : b.gc().levelConfigs)
        for (auto& row : world.levels) row.totalMeleeEnemy = 5, row.totalGunEnemy = 1;
    b.skipIntro();
    ASSERT_EQ(b.gc().totalCompleteEnemy, 6);
    // A gem left lying in play must go back to its pool when the battle is won.
    b.random().pushInt(1);
    // Uses the 1 queued just before, which drops a gem; a 0 would drop none.
    b.gc().SpawnGem({2, -4.6f, 0});
    ASSERT_EQ(b.engine().pools().activeCount("Gem"), 1);
    // So must a shuriken still in flight (held still, high above the lane).
    engine::GameObject* shuriken = b.engine().pools().spawn("PlayerBullet", "Shuriken", {0, 3, 0});
    ASSERT_NE(shuriken, nullptr);
    shuriken->getComponent<game::Suriken_Controller>()->speed = 0;
    // Both baselines are taken before the deaths: kills must rise by six at once, while campaign
    // progress must wait for the win panel.
    const int campaign = b.data().GetMaxCampaignLevel();
    const int kills = b.data().GetEnemyKilled();

    // One zero for each of the six deaths. A gem dropped by a dying enemy would blur the check
    // that the loose one went back to its pool.
    b.random().pushInt(0);  // no more gems from the last deaths
    b.random().pushInt(0);
    b.random().pushInt(0);
    b.random().pushInt(0);
    b.random().pushInt(0);
    b.random().pushInt(0);
    winLevel1(b);
    // Broadcast at once: spawner stopped and cleared, loose gems gone.
    EXPECT_TRUE(b.gc().isWin);
    EXPECT_TRUE(b.gc().isWaitToWin);
    EXPECT_EQ(b.gc().deathCount(), 0);
    EXPECT_FALSE(b.spawner().isAction);
    EXPECT_EQ(b.spawner().totalMeleeEnemy, 0);
    EXPECT_EQ(b.spawner().totalGunEnemy, 0);
    EXPECT_EQ(b.engine().pools().activeCount("Gem"), 0);
    EXPECT_EQ(b.engine().pools().activeCount("PlayerBullet"), 0);
    EXPECT_EQ(b.data().GetEnemyKilled(), kills + 6);

    // The waits add up from the last death: no win sound at 0.9 s, the sound by 1.1 s, no panel at
    // 1.9 s, the panel by 2.1 s. Each pair brackets a moment, at about one and two seconds.
    b.seconds(0.9f);
    EXPECT_NE(lastSound(), "win");
    b.seconds(0.2f);
    EXPECT_EQ(lastSound(), "win");
    b.seconds(0.8f);
    EXPECT_FALSE(b.shown("Canvas/WinPanel"));
    // Progress is still the old value just before the panel opens, and level 2 is unlocked once it
    // shows.
    EXPECT_EQ(b.data().GetMaxCampaignLevel(), campaign);
    b.seconds(0.2f);
    EXPECT_TRUE(b.shown("Canvas/WinPanel"));
    EXPECT_FALSE(b.shown("Canvas/HUD"));
    EXPECT_EQ(b.engine().time().timeScale, 0.f);
    EXPECT_EQ(b.data().GetMaxCampaignLevel(), 2);
    // The loose gem was returned to its pool without being picked up, so it earns nothing.
    EXPECT_EQ(b.find("Canvas/WinPanel/Frame/Gems/Value")->getComponent<engine::Text>()->text, "+0");
}

TEST(GameController, QuotaCountsTheBossOnEveryFifthLevel) {
    // entry and row are zero-based places in the level table, ten levels to an entry: level 11 is
    // entry 1, row 0, and level 50 is entry 4, row 9.
    struct Row {
        int level;
        int entry, row;
        bool boss;
    };
    const Row rows[] = {{1, 0, 0, false}, {4, 0, 3, false},  {5, 0, 4, true}, {6, 0, 5, false},
                        {10, 0, 9, true}, {11, 1, 0, false}, {50, 4, 9, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        Battle one;
        one.open(r.level);
        one.frames(1);
        const game::LevelElement& L = one.gc().levelConfigs[r.entry].levels[r.row];
        EXPECT_EQ(one.gc().currentLevel, r.level);
        // The boss is not part of the row's own total, so levels 5, 10 and 50 expect one more.
        EXPECT_EQ(one.gc().totalCompleteEnemy, L.totalEnemyToComplete() + (r.boss ? 1 : 0));
        EXPECT_EQ(one.gc().enemyDamage, L.enemyDamage);
        // Damage is read from the controller and health from the spawner, so the two must be
        // working from the same row.
        EXPECT_EQ(one.spawner().level.enemyMeleeHp, L.enemyMeleeHp);
        EXPECT_EQ(one.find("Canvas/HUD/TopBar/Title")->getComponent<engine::Text>()->text,
                  "Level " + std::to_string(r.level));
    }
}

TEST(GameController, LevelOutsideTheTableFallsBackToLevelOne) {
    // Values on both sides of the table: one below the first level, one just past level 50 and one
    // far past it.
    for (int level : {0, 51, 99}) {
        SCOPED_TRACE(level);
        Battle b;
        // this_Level is static and outlives a Battle, so the fallback has to write 1 back into it
        // as well as play level 1.
        game::LevelController::this_Level = level;
        b.open(0);
        b.engine().loadScene("Play");
        b.frames(3);
        ASSERT_EQ(b.scene(), "Play");
        EXPECT_EQ(b.gc().currentLevel, 1);
        EXPECT_EQ(game::LevelController::this_Level, 1);
        EXPECT_EQ(b.gc().totalCompleteEnemy,
                  b.gc().levelConfigs[0].levels[0].totalEnemyToComplete());
        EXPECT_TRUE(b.log().contains("not in the level table"));
    }
}

TEST(GameController, GemsDropThreeTimesInFourAndCreditAtPickup) {
    Battle b;
    b.open(1);
    b.frames(1);
    const int balance = b.data().GetTotalGem();
    // Each draw is queued right before the call that uses it. Of the four draws 0 to 3 one drops
    // nothing, which leaves three gems.
    for (int draw : {0, 1, 2, 3}) b.random().pushInt(draw), b.gc().SpawnGem({1, -4.6f, 0});
    ASSERT_EQ(b.engine().pools().activeCount("Gem"), 3);

    std::vector<engine::GameObject*> gems;
    // Inactive roots are passed over, so only gems in play are collected.
    b.engine().forEachRoot([&](engine::GameObject& r) {
        if (r.tag() == "Gem" && r.activeInHierarchy()) gems.push_back(&r);
    });
    ASSERT_EQ(gems.size(), 3u);
    EXPECT_EQ(gems[0]->transform().position().y, -4.6f);
    // One pickup does three things at once: it counts for the battle, adds to the saved balance
    // and returns the gem to its pool, leaving two.
    b.gc().AddGem(gems[0]->transform());
    EXPECT_EQ(b.gc().currentGem, 1);
    EXPECT_EQ(b.data().GetTotalGem(), balance + 1) << "credited at once, not at the end";
    EXPECT_EQ(b.engine().pools().activeCount("Gem"), 2);
    EXPECT_EQ(lastSound(), "pickup_gem");
}

TEST(GameController, DoubleGemAddsTheBattlesGemsAgainAndShowsThemOnBothPanels) {
    Battle b;
    b.open(1);
    b.frames(1);
    for (int i = 0; i < 7; ++i) {
        b.random().pushInt(1);
        b.gc().SpawnGem({0, -4.6f, 0});
    }
    std::vector<engine::GameObject*> gems;
    b.engine().forEachRoot([&](engine::GameObject& r) {
        if (r.tag() == "Gem" && r.activeInHierarchy()) gems.push_back(&r);
    });
    ASSERT_EQ(gems.size(), 7u);
    for (auto* g : gems) b.gc().AddGem(*g);
    // Read after the pickups, so it already holds the seven gems. Doubling takes the battle's
    // count from 7 to 14 but adds only 7 more to the balance.
    const int balance = b.data().GetTotalGem();
    b.gc().DoubleGem();
    EXPECT_EQ(b.gc().currentGem, 14);
    EXPECT_EQ(b.data().GetTotalGem(), balance + 7);
    // Both panels must carry the new total, although this battle has been neither won nor lost.
    EXPECT_EQ(b.find("Canvas/WinPanel/Frame/Gems/Value")->getComponent<engine::Text>()->text,
              "+14");
    EXPECT_EQ(b.find("Canvas/LostPanel/Frame/Gems/Value")->getComponent<engine::Text>()->text,
              "+14");
}

TEST(GameController, LostPanelShowsTheBattlesGemsWithTimeStopped) {
    Battle b;
    b.open(2);
    b.skipIntro();
    b.gc().currentGem = 12;
    b.loseAtOnce();
    EXPECT_TRUE(b.shown("Canvas/LostPanel"));
    EXPECT_FALSE(b.shown("Canvas/HUD"));
    EXPECT_EQ(b.engine().time().timeScale, 0.f);
    EXPECT_EQ(b.find("Canvas/LostPanel/Frame/Gems/Value")->getComponent<engine::Text>()->text,
              "+12");
}

// Enemies cleared on "GameLost" after a loss still report deaths; a victory started then
// never presents itself because time is already stopped.
TEST(GameController, VictoryAfterTheLossNeverOpensTheWinPanel) {
    Battle b;
    b.open(1);
    b.skipIntro();
    // Small enough for the enemies cleared after the loss to complete it.
    b.gc().totalCompleteEnemy = 3;
    // The loss must come first, because it stops the time that a victory needs to present itself.
    b.loseAtOnce();
    const int campaign = b.data().GetMaxCampaignLevel();
    game::EventManager::TriggerEvent(game::EventName::GameLost);
    EXPECT_TRUE(b.gc().isWaitToWin) << "the cleared enemies completed the quota";
    EXPECT_EQ(b.engine().time().timeScale, 0.f);
    // Well past the two seconds or so after which a normal victory opens its panel.
    b.seconds(5);
    EXPECT_FALSE(b.shown("Canvas/WinPanel"));
    EXPECT_EQ(b.data().GetMaxCampaignLevel(), campaign);
}

// An event that cannot happen where the battle stands changes nothing; a development run says so.
TEST(GameController, ImpossibleEventsChangeNothingAndDevelopmentRunsLogThem) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development" : "release");
        Battle b;
        b.open(1);
        // Sets only whether this is a development run; the battle must behave the same either way.
        b.engine().setPlatformIdentity("com.example.app", development);
        b.frames(2);
        ASSERT_EQ(b.gc().state(), game::BattleState::Intro);
        // apply answers false when the event does not fit the current state.
        EXPECT_FALSE(b.gc().apply(game::BattleEvent::FighterFell));
        EXPECT_FALSE(b.gc().apply(game::BattleEvent::PausePressed)) << "refused, not an error";
        // Goes through the same check as apply: its refusal is logged as "lost panel shown".
        b.gc().CheckLost();
        EXPECT_EQ(b.gc().state(), game::BattleState::Intro);
        EXPECT_TRUE(b.gc().isWin);
        EXPECT_FALSE(b.shown("Canvas/LostPanel"));
        EXPECT_EQ(b.engine().time().timeScale, 1.f);
        // Comparing with the flag tests both ways: the line must be there in development and
        // absent in release.
        EXPECT_EQ(b.log().contains("\"fighter fell\" cannot happen while intro"), development);
        EXPECT_EQ(b.log().contains("\"lost panel shown\" cannot happen while intro"), development);
        // Pressing pause at a wrong moment is ordinary play, so it is refused without a log line
        // in both runs.
        EXPECT_FALSE(b.log().contains("pause pressed"));
    }
}
