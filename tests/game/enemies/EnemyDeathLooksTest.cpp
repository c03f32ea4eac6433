#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/FighterFixture.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ContentNames.h"
#include "game/enemies/LaneEnemy.h"

namespace {

using fightertest::Fighter;

// Nothing of a fallen enemy stays in sight: by the last frame before it leaves the lane every part
// of it, its weapon and its health bar included, has faded out or is switched off.
TEST(EnemyDeathLooks, AFallenEnemyLeavesNothingHangingInTheAir) {
    for (const char* kind :
         {"EnemyMeleeThug", "EnemyMeleeBrute", "EnemyGunRifle", "EnemyGunGrenadier"}) {
        SCOPED_TRACE(kind);
        Fighter f;
        ASSERT_TRUE(f.errors().empty()) << f.errors().front();
        f.open();
        const engine::PoolName pool = std::string(kind).find("Gun") != std::string::npos
                                          ? game::pools::EnemiesGuns
                                          : game::pools::EnemiesMelees;
        engine::GameObject* e = f.engine().pools().spawn(pool, kind, {6, -3.6f, 0});
        auto* enemy = e->getComponent<game::LaneEnemy>();
        enemy->Add_Begin_Enemy();
        enemy->Add_Health_Enemy(1);
        f.frames(60);  // done entering, if it came in with its entrance
        engine::GameObject& blow = f.box("Player_Attack", {2, 3});
        blow.transform().setPosition(e->transform().position());
        f.frames(1);
        ASSERT_TRUE(enemy->isDeath);
        blow.setActive(false);

        std::vector<std::pair<std::string, float>> lastSeen;
        for (int i = 0; i < 240 && e->transform().position().x < 50; ++i) {
            lastSeen.clear();
            std::vector<engine::SpriteRenderer*> sprites;
            e->getComponentsInChildren(sprites);
            for (auto* r : sprites)
                if (r->gameObject().activeInHierarchy() && r->sprite && r->color.a > 0.15f)
                    lastSeen.emplace_back(
                        r->gameObject().parent()->name() + "/" + r->gameObject().name(),
                        r->color.a);
            f.frames(1);
        }
        ASSERT_GE(e->transform().position().x, 50.f) << "never left the lane";
        for (auto& [part, alpha] : lastSeen)
            ADD_FAILURE() << part << " still shows at alpha " << alpha;
    }
}

}  // namespace
