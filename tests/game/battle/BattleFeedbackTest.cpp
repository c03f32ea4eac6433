/*
 * Lands blows in the Fighter fixture and checks what the player sees and feels of them: damage
 * numbers, hit flash, level-up banner, screen shake and rumble. Most tests take a target from
 * sturdyThug, move a "Player_Attack" box onto it and step a few frames so the contact is noticed,
 * then read the renderer's effects or the null video backend. The critical setting critTimesStatic
 * is static and shared, so tests that change it put it back to 2. The last test lets the bot play
 * the same level with and without feedback and compares the two fights frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../player/FighterFixture.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"
#include "engine/ui/Text.h"
#include "game/GameSession.h"
#include "game/battle/BattleFeedback.h"
#include "game/bots/AutoplayBot.h"
#include "game/core/GameSettings.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/LaneEnemy.h"
#include "support/TestGame.h"

namespace {

using fightertest::Fighter;

// A thug in play five units from the start, with health to take every blow of a test.
game::LaneEnemy* sturdyThug(Fighter& f) {
    // The pool and the object inside it are named separately, and the thug has to be begun and
    // given health before it is struck.
    engine::GameObject* e =
        f.engine().pools().spawn("EnemiesMelees", "EnemyMeleeThug", {5, -3.6f, 0});
    auto* thug = e->getComponent<game::LaneEnemy>();
    thug->Add_Begin_Enemy();
    // Far more than the blows here take, criticals included, so the thug outlives the test and its
    // health bar stays there to measure against.
    thug->Add_Health_Enemy(100000);
    return thug;
}

// Copies the strings of the numbers now on screen, so a whole list can be compared in one check.
std::vector<std::string> texts(Fighter& f) {
    std::vector<std::string> out;
    for (auto& t : f.engine().renderer().effects().texts()) out.push_back(t.text);
    return out;
}

// A blow that lands shows its damage over the enemy's bar (a critical one with a mark) and flashes
// the enemy; a level-up shows its banner on the HUD and its ring round the fighter.
TEST(BattleFeedback, LandedBlowsAndLevelUpsShowOnScreen) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open();
    game::LaneEnemy* thug = sturdyThug(f);
    engine::GameObject* e = &thug->gameObject();
    engine::ScreenEffects& fx = f.engine().renderer().effects();
    engine::GameObject& blow = f.box("Player_Attack", {1, 1});

    // The critical setting for one blow and the exact text it must show.
    struct Case {
        int crit;  ///< critTimesStatic
        std::string text;
    };
    // The expected texts come from the fighter's own damage, not a literal. With a damage of 70,
    // the plain case expects "70" and the critical one "140!".
    const int dmg = game::PlayerController::currentDamage;
    for (const Case& c :
         {Case{-1, std::to_string(dmg)}, Case{199, std::to_string(2 * dmg) + "!"}}) {
        SCOPED_TRACE(c.text);
        fx.clear();
        f.player().typeAttack = 1;
        game::PlayerController::critTimesStatic = c.crit;
        // The box is switched on, put on the thug and given one frame to touch it. Switching it
        // off afterwards ends the contact, so the next case lands a blow of its own and each case
        // shows exactly one number.
        blow.setActive(true);
        blow.transform().setPosition(e->transform().position());
        f.frames(1);
        blow.setActive(false);
        f.frames(1);
        EXPECT_EQ(texts(f), std::vector<std::string>{c.text});
        EXPECT_GT(fx.texts().front().start.y, thug->hpBar->transform().position().y)
            << "over the enemy's bar, clear of its face";
        // A default Color stands for an enemy without a flash.
        EXPECT_NE(fx.flashTint(*e), engine::Color{}) << "flashed";
        // Lets the first blow's flash run out, so the second case cannot pass on what is left of
        // it.
        f.frames(90);
    }
    game::PlayerController::critTimesStatic = 2;

    fx.clear();
    EXPECT_FALSE(f.shown("Canvas/HUD/LevelUp"));
    // Five points short of the next level, so a single AddExp call crosses it.
    f.player().currentExp = f.player().expToUpLevel - 5;
    f.player().AddExp();
    EXPECT_TRUE(f.shown("Canvas/HUD/LevelUp"));
    EXPECT_EQ(
        f.engine().find("Canvas/HUD/TopBar/Status/LevelText")->getComponent<engine::Text>()->text,
        "Lv 2")
        << "the new level stands beside it";
    // The banner belongs to the HUD and the ring is a burst, so the list of world texts must stay
    // empty.
    EXPECT_TRUE(texts(f).empty()) << "no world text among the numbers";
    EXPECT_EQ(fx.bursts().size(), 1u);
    f.seconds(2);
    EXPECT_FALSE(f.shown("Canvas/HUD/LevelUp")) << "it goes again";
}

// A player who asks for less motion gets no screen shake and a paler hit flash; the numbers stay.
TEST(BattleFeedback, ReducedMotionShakesNothingAndFlashesSofter) {
    // Indexed by the reduced flag: 0 holds the normal flash, 1 the softer one. They are compared
    // after the loop, once both fights have run.
    float flashGreen[2] = {};
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        Fighter f;
        ASSERT_TRUE(f.errors().empty()) << f.errors().front();
        // Chosen before the scene opens, so the whole fight runs under one setting.
        game::GameSettings::setReduceMotion(f.engine(), reduced);
        f.open();
        engine::ScreenEffects& fx = f.engine().renderer().effects();
        fx.clear();
        game::BattleFeedback::SkillImpact();
        float most = 0;
        for (int i = 0; i < 10; ++i) {
            f.frames(1);
            // Keeps the largest offset of ten frames, since a shake may pass through zero on any
            // single one. With reduced motion it must be zero on all ten.
            most = std::max(most, std::abs(fx.shakeOffset().x) + std::abs(fx.shakeOffset().y));
        }
        EXPECT_EQ(most > 0, !reduced);

        game::LaneEnemy* thug = sturdyThug(f);
        engine::GameObject* e = &thug->gameObject();
        engine::GameObject& blow = f.box("Player_Attack", {1, 1});
        blow.setActive(true);
        blow.transform().setPosition(e->transform().position());
        // The tint is read after exactly one frame in both runs. A flash fades, so the two greens
        // can be compared only at the same age.
        f.frames(1);
        EXPECT_FALSE(texts(f).empty()) << "the number shows either way";
        flashGreen[reduced] = fx.flashTint(*e).g;
    }
    // White has full green and a red tint takes some away, so the paler flash has the higher
    // value. It must still stay below 1, which would be no tint at all.
    EXPECT_GT(flashGreen[1], flashGreen[0]) << "nearer white: a softer red";
    EXPECT_LT(flashGreen[1], 1.f) << "yet still a flash";
}

// Numbers that land on one body at once fan out over it, each in its own place, so two 70s
// never read as "7070".
TEST(BattleFeedback, NumbersOnOneBodyFanOutInsteadOfPilingUp) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open();
    game::LaneEnemy* thug = sturdyThug(f);
    engine::GameObject* e = &thug->gameObject();
    engine::ScreenEffects& fx = f.engine().renderer().effects();
    game::PlayerController::critTimesStatic = -1;
    f.player().typeAttack = 1;
    // Three blows within six frames, so the earlier numbers are still up when the next one lands.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& blow = f.box("Player_Attack", {1, 1});
        blow.transform().setPosition(e->transform().position());
        f.frames(2);
        blow.setActive(false);
    }
    game::PlayerController::critTimesStatic = 2;
    ASSERT_EQ(fx.texts().size(), 3u);
    // Taken from the component, so the spacing rule follows the size the numbers are really drawn
    // at.
    const float size = game::BattleFeedback::instance->numberSize;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j) {
            const engine::Vec3 a = fx.texts()[i].start, b = fx.texts()[j].start;
            // Two numbers are clear of each other when a full size apart in height or two sizes
            // apart sideways, because a number is wider than it is tall. At a size of 0.5 that
            // means 0.5 up or 1.0 across.
            EXPECT_TRUE(std::abs(a.y - b.y) >= size || std::abs(a.x - b.x) >= 2 * size)
                << i << " and " << j << " overlap";
        }
    // The pause lets the fan start over, and the clear leaves the late number as the only text to
    // measure.
    f.seconds(1);
    fx.clear();
    engine::GameObject& late = f.box("Player_Attack", {1, 1});
    late.transform().setPosition(e->transform().position());
    f.frames(2);
    ASSERT_EQ(fx.texts().size(), 1u);
    EXPECT_LT(fx.texts()[0].start.y, thug->hpBar->transform().position().y + 1.f)
        << "a later number starts at the bottom of the fan again";
}

// Heavy blows, hits taken and a boss's fall shake the player's gamepad or phone, harder for a boss;
// a light blow does not, and with vibration turned off nothing does.
TEST(BattleFeedback, HeavyBlowsHitsTakenAndABossFallRumbleUnlessTurnedOff) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open();
    // The null backend keeps a list of the rumbles it is asked for. The cast holds only while the
    // fixture runs on that backend.
    auto& pad = static_cast<engine::NullVideoBackend&>(f.engine().video());
    // Expected strengths are read from the component, so retuning them does not break this test.
    const auto& feel = *game::BattleFeedback::instance;
    game::LaneEnemy* thug = sturdyThug(f);
    engine::GameObject* e = &thug->gameObject();
    engine::GameObject& blow = f.box("Player_Attack", {1, 1});
    // Lands one blow at the given combo step, 1 being light and 4 heavy, then waits with the box
    // off so the next strike is a new contact.
    auto strike = [&](int combo) {
        f.player().typeAttack = combo;
        blow.setActive(true);
        blow.transform().setPosition(e->transform().position());
        f.frames(1);
        blow.setActive(false);
        f.frames(30);
    };
    // Gives -1 when nothing has rumbled yet, instead of reading the back of an empty list.
    auto last = [&] { return pad.rumbles().empty() ? -1.f : pad.rumbles().back().strength; };

    // No criticals, so the combo step alone decides whether a blow rumbles.
    game::PlayerController::critTimesStatic = -1;
    strike(1);
    EXPECT_TRUE(pad.rumbles().empty()) << "a light blow";
    strike(4);
    EXPECT_FLOAT_EQ(last(), feel.heavyRumble);
    // Each hit is checked before the next one lands, because last() sees only the newest rumble.
    f.touch(f.box("Enemy_Attack"));
    EXPECT_FLOAT_EQ(last(), feel.hurtRumble);
    f.frames(60);
    f.touch(f.box("Boss_Attack"));
    EXPECT_FLOAT_EQ(last(), feel.bossBlowRumble);
    f.frames(60);

    engine::GameObject* b = f.engine().pools().spawn("Boss", "Boss5", {9, -3.4f, 0});
    auto* boss = b->getComponent<game::Boss_Controller>();
    // Ten health against a blow of 50: the boss falls to this one hit, and its fall must be the
    // newest rumble.
    boss->Add_Health_Boss(10);
    boss->Add_Dame_Player_Attack(50, nullptr);
    EXPECT_FLOAT_EQ(last(), feel.bossFallRumble);
    EXPECT_FLOAT_EQ(pad.rumbles().back().seconds, feel.bossFallRumbleSeconds);

    // Counted before vibration is turned off; the same heavy blow and hit that rumbled above must
    // then add nothing.
    const size_t before = pad.rumbles().size();
    game::GameSettings::setVibration(f.engine(), false);
    strike(4);
    f.touch(f.box("Enemy_Attack"));
    EXPECT_EQ(pad.rumbles().size(), before);
    // The fallback of 1 is what a missing entry would give, so reading 0 shows the choice was
    // stored.
    EXPECT_EQ(f.prefs().getInt("Vibration", 1), 0) << "kept with the settings";
    game::PlayerController::critTimesStatic = 2;
}

/// Plays level 1 with the bot for half a minute and returns a digest of where everything was,
/// frame by frame (positions and health of the fighter and of every enemy).
std::vector<double> playedFrames(bool withFeedback) {
    // A fresh game for each run, so nothing carries over from one fight to the other.
    testsupport::TestGame g;
    EXPECT_TRUE(g.ok()) << g.error();
    game::GameSession session(g.engine(), {1, true});
    session.begin();
    std::vector<double> out;
    int hits = 0;
    // 1800 steps of 1/60 s make the half minute, with one digest entry for each.
    for (int i = 0; i < 1800; ++i) {
        // Looked up before every step, because the object may not be there yet or may be active
        // again after a scene loads.
        if (!withFeedback)
            if (engine::GameObject* fb = g.find("Feedback"); fb && fb->activeSelf())
                fb->setActive(false);
        g.engine().step(1.f / 60.f);
        session.afterFrame();
        // A number is counted again on every frame it stays up; only whether the total is above
        // zero matters.
        hits += static_cast<int>(g.engine().renderer().effects().texts().size());
        double sum = 0;
        g.engine().forEachRoot([&](engine::GameObject& r) {
            if (!r.activeInHierarchy()) return;
            const engine::Vec3 p = r.transform().position();
            // Unequal weights keep a move in x from cancelling an equal move in y. An enemy at (5,
            // -3.6) with 100 health adds 6.5 - 2.52 + 100 = 103.98.
            sum += p.x * 1.3 + p.y * 0.7;
            if (auto* en = r.getComponent<game::LaneEnemy>()) sum += en->currentHealth;
            if (auto* pc = r.getComponent<game::PlayerController>()) sum += pc->currentHealth * 3;
        });
        out.push_back(sum);
    }
    // Without this check the comparison could pass simply because neither fight, or both, had
    // feedback.
    EXPECT_EQ(hits > 0, withFeedback) << "only the fight with feedback shows numbers";
    return out;
}

// The effects only draw: a fight plays out the same, frame for frame, without them.
TEST(BattleFeedback, TheFightIsTheSameWithoutIt) {
    // An effect that used up one of the battle's random draws or changed its timing would make the
    // two fights drift apart.
    const auto with = playedFrames(true);
    const auto without = playedFrames(false);
    ASSERT_EQ(with.size(), without.size());
    // Stops at the first differing frame, which is where the fights part; later frames would only
    // repeat the difference.
    for (size_t i = 0; i < with.size(); ++i) ASSERT_DOUBLE_EQ(with[i], without[i]) << "frame " << i;
}

}  // namespace
