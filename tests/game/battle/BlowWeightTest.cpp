#include <gtest/gtest.h>

#include <cmath>

#include "../player/FighterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/pool/PoolManager.h"
#include "game/battle/BlowWeight.h"
#include "game/core/ContentNames.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/LaneEnemy.h"

namespace {

using fightertest::Fighter;

/// A battle with the fighter at `px` facing right and thugs that do not fall.
struct Ring {
    Fighter f;
    explicit Ring(float px = 0) {
        EXPECT_TRUE(f.errors().empty()) << f.errors().front();
        f.prefs().setInt("BaseHealthLevel", 100);
        f.open();
        f.object().transform().setPosition({px, -3.6f, 0});
        game::PlayerController::critTimesStatic = -1;
    }
    ~Ring() { game::PlayerController::critTimesStatic = 2; }
    game::LaneEnemy& thug(float x) {
        engine::GameObject* e =
            f.engine().pools().spawn(game::pools::EnemiesMelees, "EnemyMeleeThug", {x, -3.6f, 0});
        auto* t = e->getComponent<game::LaneEnemy>();
        t->Add_Begin_Enemy();
        t->Add_Health_Enemy(1000000);
        return *t;
    }
    /// The fighter's blow of this combo step (or skill tag) lands on the enemy at once.
    void strike(game::LaneEnemy& e, int combo, const char* tag = "Player_Attack") {
        f.player().typeAttack = combo;
        engine::GameObject& blow = f.box(tag, {0.5f, 0.5f});
        blow.transform().setPosition(e.transform().position());
        f.frames(1);
        blow.setActive(false);
    }
    float x(const engine::Component& c) { return c.transform().position().x; }
    engine::Animator& animOf(engine::Component& c) {
        return *c.gameObject().getComponent<engine::Animator>();
    }
};

// A heavy blow holds the fighter and the struck enemy still for its hit-stop, while the clocks
// of the fight (a skill's cooldown here) run on as they would; a light blow holds nothing.
TEST(BlowWeight, AHeavyBlowHoldsStrikerAndStruckWhileTheClocksRunOn) {
    Ring r;
    game::LaneEnemy& thug = r.thug(3);
    const float hold = game::BlowWeight::instance->heavyHold;
    ASSERT_GT(hold, 0.03f);

    r.strike(thug, 1);
    EXPECT_FALSE(r.animOf(thug).held()) << "a light blow";
    EXPECT_FALSE(r.f.anim().held());
    r.f.frames(60);

    r.f.player().isTimeSkill2 = true;
    r.f.player().cooldownSkill2 = 0;
    r.strike(thug, 3);
    EXPECT_TRUE(r.animOf(thug).held());
    EXPECT_TRUE(r.f.anim().held());
    const float at = r.x(thug);
    const float fighterAt = r.x(r.f.player());
    r.f.frames(static_cast<int>(hold * 60) - 1);
    EXPECT_TRUE(r.animOf(thug).held());
    EXPECT_FLOAT_EQ(r.x(thug), at);
    EXPECT_FLOAT_EQ(r.x(r.f.player()), fighterAt);
    r.f.frames(2);
    EXPECT_FALSE(r.animOf(thug).held());
    EXPECT_FALSE(r.f.anim().held());
    // 1 + hold * 60 frames since the blow, every one of them counted by the cooldown.
    const int counted = 1 + static_cast<int>(hold * 60) + 1;
    EXPECT_NEAR(r.f.player().cooldownSkill2, counted / 60.f / r.f.player().timeSkill2, 1e-4f);
}

// The combo's last strike and the skills drive the struck body back along the lane: a queue
// behind it gives way, bodies stay clear of each other, and nothing goes past the lane's end.
TEST(BlowWeight, TheLastStrikeAndTheSkillsPushBackThroughTheQueueWithinTheLane) {
    struct Row {
        const char* what;
        int combo;
        const char* tag;
        float game::BlowWeight::*push;  ///< none: no push
    };
    const Row rows[] = {{"the third strike", 3, "Player_Attack", nullptr},
                        {"the last strike", 4, "Player_Attack", &game::BlowWeight::finisherPush},
                        {"a skill", 1, "Player_Skill_3", &game::BlowWeight::skillPush},
                        {"the thrown stars", 1, "Player_Skill_2", nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Ring r;
        const float push = row.push ? game::BlowWeight::instance.get()->*row.push : 0.f;
        game::LaneEnemy& front = r.thug(2);
        game::LaneEnemy& back = r.thug(2 + front.spacing);
        const float before = r.x(front);
        r.strike(front, row.combo, row.tag);
        r.f.frames(30);
        EXPECT_NEAR(r.x(front) - before, push, 0.02f);
        EXPECT_GE(r.x(back) - r.x(front), front.spacing * 0.79f);
    }
    // At the lane's end: the push stops there.
    Ring r(17);
    game::LaneEnemy& thug = r.thug(19.5f);
    r.strike(thug, 4);
    r.f.frames(30);
    EXPECT_FLOAT_EQ(r.x(thug), thug.laneEnd);
}

// A boss's own blow holds the boss and the fighter; its bullets do not.
TEST(BlowWeight, ABossBlowHoldsTheBossAndTheFighter) {
    Ring r;
    // Just left of the fighter, facing right: its blow's box covers the fighter.
    engine::GameObject* b = r.f.engine().pools().spawn(game::pools::Boss, "Boss5", {-1, -3.4f, 0});
    auto* boss = b->getComponent<game::Boss_Controller>();
    boss->Add_Health_Boss(100000);
    boss->isAttack = true;  // busy: no attack of its own switches the box off this frame
    engine::GameObject* hitbox = b->find("Hitbox_Attack");
    ASSERT_NE(hitbox, nullptr);
    const int health = r.f.player().currentHealth;
    hitbox->setActive(true);
    r.f.frames(1);
    ASSERT_LT(r.f.player().currentHealth, health) << "the blow landed";
    EXPECT_TRUE(r.animOf(*boss).held());
    EXPECT_TRUE(r.f.anim().held());
    hitbox->setActive(false);
    r.f.frames(30);
    r.f.touch(r.f.box("Boss_Skill"));  // a bullet: no boss behind it
    EXPECT_FALSE(r.f.anim().held());
}

}  // namespace
