/*
 * Runs each enemy and boss prefab of a table against a fighter who stands near one end of the
 * lane, once for the right side and once for the left. Every pairing gets a fresh game: the enemy
 * is spawned farther out and left alone until it attacks, then the battle is switched to the Intro
 * state so that both stay where they are. The test then compares collider bounds for reach,
 * compares drawn sprites with the camera's view, and fires the listed shots by name through the
 * registry. A component added to the fighter's body collider counts the bullets that arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/FighterFixture.h"
#include "engine/content/Registry.h"
#include "engine/pool/PoolManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Boss_Buttlets.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/LaneEnemy.h"
#include "game/player/Suriken_Controller.h"

namespace {

using fightertest::Fighter;

/// Sits on the fighter's body collider and notes every bullet that reaches it.
class BulletCatcher final : public engine::Component {
public:
    // Never reset: a check compares the count before and after a shot.
    int bullets = 0;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        engine::GameObject& o = other.gameObject();
        if (o.getComponent<game::Boss_Buttlets>()) ++bullets;
        // The fighter's own shuriken are left out by the flag; without that test a throw of his
        // could pass for a hit.
        if (auto* s = o.getComponent<game::Suriken_Controller>(); s && !s->is_Suriken_Player)
            ++bullets;
    }
};

struct Case {
    engine::PoolName pool;
    const char* prefab;
    std::vector<const char*> shots;  ///< operations that fire its bullets towards its facing
    /// Throws that go towards the nearer lane end, whichever way it faces: they reach a fighter
    /// who stands between the thrower and that end.
    std::vector<const char*> outward = {};
};

// The melee prefabs list no shots, so for them the test ends with the reach and view checks.
// Boss35 is the one row with outward throws.
const std::vector<Case>& cases() {
    static const std::vector<Case> list = {
        {"EnemiesMelees", "EnemyMeleeThug", {}},
        {"EnemiesMelees", "EnemyMeleeBrute", {}},
        {"EnemiesGuns", "EnemyGunRifle", {"Add_Bullet_Enemy"}},
        {"EnemiesGuns", "EnemyGunGrenadier", {"Add_Bullet_Enemy"}},
        {"Boss", "Boss5", {"AddBulletSkill2"}},
        {"Boss", "Boss10", {"AddBulletSkill2"}},
        {"Boss", "Boss15", {"AddBulletSkill2"}},
        {"Boss", "Boss20", {"AddBulletSkill2"}},
        {"Boss", "Boss25", {"AddBulletSkill1"}},
        {"Boss", "Boss30", {"AddBulletSkill2"}},
        {"Boss", "Boss35", {"AddBulletSkill1"}, {"AddBulletSkill2", "AddBullet"}},
        {"Boss", "Boss40", {"AddBulletSkill1"}},
        {"Boss", "Boss45", {"AddBulletSkill1"}},
        {"Boss", "Boss50", {"AddBulletSkill2"}},
    };
    return list;
}

/// The camera's view of the world, x from left to right.
engine::Rect view(Fighter& f) {
    engine::GameObject* cam = f.engine().find("Main Camera");
    auto* c = cam->getComponent<engine::Camera>();
    const engine::Vec3 p = cam->transform().position();
    // A Rect is a centre and a full size, while orthographicSize is half the view's height, hence
    // the doubling. A size of 6 with an aspect of 1.5 would give a view 18 wide and 12 high.
    return {{p.x, p.y}, {2 * c->orthographicSize * c->aspect, 2 * c->orthographicSize}};
}

/// Where a sprite is drawn (ignoring its turn), as the renderer places it.
engine::Rect drawn(const engine::SpriteRenderer& r) {
    const engine::Vec3 p = r.transform().position();
    const engine::Vec3 s = r.transform().lossyScale();
    // A size set on the renderer wins over the sprite's own. The fallback reads the asset, so
    // callers must pass only renderers that have a sprite.
    const engine::Vec2 size = r.size.x > 0 ? r.size : r.sprite.asset->worldSize();
    // Mirrored objects have a negative x scale; without abs the width would be negative and left
    // and right would swap.
    return {{p.x, p.y}, {std::abs(size.x * s.x), std::abs(size.y * s.y)}};
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons: rectangles that merely touch do not overlap, so spans 0 to 2 and 2 to 4
    // give false.
    return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() &&
           b.bottom() < a.top();
}

// The fighter holds one end of the lane; an enemy or a boss comes from beyond it. Wherever it
// stops, the fighter's strike reaches it, its shots reach the fighter, and both stay in view.
TEST(LaneEnds, EveryEnemyStopsInReachAndInViewAndEveryShotArrives) {
    for (const Case& c : cases())
        for (float side : {1.f, -1.f}) {
            SCOPED_TRACE(std::string(c.prefab) + (side > 0 ? " right" : " left"));
            Fighter f;
            ASSERT_TRUE(f.errors().empty()) << f.errors().front();
            // The fighter is hit while the enemy closes in and again by every shot below, so he
            // starts with a very high health level.
            f.prefs().setInt("BaseHealthLevel", 100);
            f.open();
            engine::GameObject& me = f.object();
            me.transform().setPosition({18 * side, -3.6f, 0});
            // Mirrors the fighter on the left side, so his strike collider points outwards to
            // where the enemy comes from.
            me.transform().localScale = {side, 1, 1};
            auto& catcher = me.find("Rig/Body/BodyCollider")->addComponent<BulletCatcher>();

            engine::GameObject* e =
                f.engine().pools().spawn(c.pool, c.prefab, {30 * side, -3.6f, 0});
            ASSERT_NE(e, nullptr);
            auto* regular = e->getComponent<game::LaneEnemy>();
            auto* boss = e->getComponent<game::Boss_Controller>();
            if (regular) {
                regular->Add_Begin_Enemy();
                regular->Add_Health_Enemy(1000000);
            } else {
                ASSERT_NE(boss, nullptr);
                // Bosses stand at y -3.4 and regular enemies at -3.6, as the spawner places them.
                e->transform().setPosition({30 * side, -3.4f, 0});
                boss->Add_Health_Boss(1000000);
            }
            auto attacking = [&] { return regular ? regular->isAttack : boss->isAttack; };
            // The frame limit turns an enemy that never attacks into a failed assertion instead of
            // an endless loop.
            for (int i = 0; i < 900 && !attacking(); ++i) f.frames(1);
            ASSERT_TRUE(attacking()) << "never came to blows";
            f.gc().stageForTest(game::BattleState::Intro);  // hold everyone where they stand

            // A regular enemy carries its collider on its root object, a boss on its Body child.
            const engine::Collider2D* hurtbox =
                regular ? e->getComponent<engine::Collider2D>()
                        : e->find("Body")->getComponent<engine::Collider2D>();
            const auto* strike = me.find("Rig/Player_Attack")->getComponent<engine::Collider2D>();
            EXPECT_TRUE(overlaps(strike->worldBounds(), hurtbox->worldBounds()))
                << "stands at " << e->transform().position().x;

            f.frames(1);
            const engine::Rect v = view(f);
            std::vector<engine::SpriteRenderer*> sprites;
            for (engine::GameObject* o : {e, &me}) o->getComponentsInChildren(sprites);
            for (engine::SpriteRenderer* r : sprites) {
                // Inactive parts are not on screen, and drawn() needs a sprite.
                if (!r->gameObject().activeInHierarchy() || !r->sprite) continue;
                const engine::Rect d = drawn(*r);
                EXPECT_GE(d.left(), v.left())
                    << r->gameObject().name() << " of " << r->gameObject().parent()->name();
                EXPECT_LE(d.right(), v.right())
                    << r->gameObject().name() << " of " << r->gameObject().parent()->name();
            }

            engine::Component* shooter = regular ? static_cast<engine::Component*>(regular) : boss;
            auto fire = [&](const char* shot) {
                const int before = catcher.bullets;
                // An ASSERT inside the lambda leaves only the lambda, so the remaining shots are
                // still tried after a failure.
                ASSERT_TRUE(f.engine().registry().call(*shooter, shot)) << shot;
                f.seconds(1.5f);
                EXPECT_GT(catcher.bullets, before)
                    << shot << " from " << e->transform().position().x;
            };
            for (const char* shot : c.shots) fire(shot);
            // The shooter now stands at 14 and the fighter at 18 on the same side, which puts him
            // between it and the nearer end. This move comes after the facing shots, which must be
            // fired from where the enemy stopped by itself.
            e->transform().setPosition({14 * side, e->transform().position().y, 0});
            for (const char* shot : c.outward) fire(shot);
        }
}

}  // namespace
