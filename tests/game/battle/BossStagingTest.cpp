#include <gtest/gtest.h>

#include <string>

#include "../player/FighterFixture.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/Boss_Controller.h"

namespace {

using fightertest::Fighter;

std::string text(Fighter& f, const std::string& path) {
    return f.engine().find(path)->getComponent<engine::Text>()->text;
}

// A boss arrives with its warning banner and its name, and its bar on the HUD follows its health
// until it has left; the top bar counts the enemies still to fall.
TEST(BossStaging, ABossArrivesWithAWarningAndKeepsItsBarWhileInPlay) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open(true, 35);
    EXPECT_EQ(text(f, "Canvas/HUD/TopBar/Title"), "Level 35");
    const int total = f.gc().totalCompleteEnemy;
    EXPECT_EQ(text(f, "Canvas/HUD/TopBar/Enemies"), "Enemies " + std::to_string(total));
    f.gc().EnemyDead();
    f.gc().EnemyDead();
    f.frames(1);
    EXPECT_EQ(text(f, "Canvas/HUD/TopBar/Enemies"), "Enemies " + std::to_string(total - 2));

    EXPECT_FALSE(f.shown("Canvas/HUD/BossBar"));
    EXPECT_FALSE(f.shown("Canvas/HUD/BossWarning"));
    engine::GameObject* b = f.engine().pools().spawn("Boss", "Boss35", {15, -3.4f, 0});
    auto* boss = b->getComponent<game::Boss_Controller>();
    boss->Add_Health_Boss(5000);
    f.frames(1);
    const std::string name = "Captain Kurohige";
    EXPECT_TRUE(f.shown("Canvas/HUD/BossWarning"));
    EXPECT_EQ(text(f, "Canvas/HUD/BossWarning/Banner/Name"), name);
    EXPECT_TRUE(f.shown("Canvas/HUD/BossBar"));
    EXPECT_EQ(text(f, "Canvas/HUD/BossBar/Name"), name);

    boss->currentHealth = 1250;
    f.frames(1);
    auto* bar = f.engine().find("Canvas/HUD/BossBar/Health")->getComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(bar->normalized(), 0.25f);

    f.seconds(3);  // the banner has played and gone; the bar stays
    EXPECT_FALSE(f.shown("Canvas/HUD/BossWarning/Banner"));
    EXPECT_TRUE(f.shown("Canvas/HUD/BossBar"));

    f.engine().pools().despawn("Boss", *b);
    f.frames(1);
    EXPECT_FALSE(f.shown("Canvas/HUD/BossBar"));
}

}  // namespace

namespace {

// Whatever a boss's motion does with its body (a lunge carries the Skull King's 6 units out), its
// shadow lies under the body and its bar floats over it, every frame.
TEST(BossStaging, ABossBarAndShadowStayWithItsBodyThroughEveryMotion) {
    fightertest::Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.prefs().setInt("BaseHealthLevel", 100);
    f.open();
    for (int n = 5; n <= 50; n += 5) {
        SCOPED_TRACE(n);
        engine::GameObject* b =
            f.engine().pools().spawn("Boss", "Boss" + std::to_string(n), {10, -3.4f, 0});
        auto* boss = b->getComponent<game::Boss_Controller>();
        boss->Add_Health_Boss(1000000);
        engine::GameObject* body = b->find("Body");
        engine::GameObject* shadow = b->find("Shadow");
        engine::GameObject* bar = b->find("HealthBack");
        ASSERT_TRUE(body && shadow && bar);
        const float shadowOff = shadow->transform().position().x - body->transform().position().x;
        const float barOff = bar->transform().position().x - body->transform().position().x;
        float furthest = 0;
        for (const char* move :
             {"Skill 1", "Skill 2", "Skill 3", "Attack 1", "Attack 2", "Attack 3"}) {
            boss->isAttack = true;  // its own rules stay out of the way
            b->getComponent<engine::Animator>()->setTrigger(engine::AnimParam(move));
            for (int i = 0; i < 90; ++i) {
                f.frames(1);
                const float bx = body->transform().position().x;
                furthest = std::max(furthest, std::abs(bx - b->transform().position().x));
                ASSERT_NEAR(shadow->transform().position().x - bx, shadowOff, 1e-3f)
                    << move << " frame " << i;
                ASSERT_NEAR(bar->transform().position().x - bx, barOff, 1e-3f)
                    << move << " frame " << i;
            }
        }
        if (n == 50) {
            EXPECT_GT(furthest, 5.f) << "the lunge carries the body far out";
        }
        f.engine().pools().despawn("Boss", *b);
    }
}

}  // namespace
