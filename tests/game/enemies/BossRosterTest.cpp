#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AudioClip.h"
#include "engine/content/Registry.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ContentNames.h"
#include "tests/game/enemies/BossFixture.h"

using bosstest::BossWorld;

namespace {

/// What one animation of a boss did from its trigger to its end.
struct Played {
    std::set<std::string> tagsEnabled;  // tags of the blow colliders it switched on
    int bullets = 0;
    bool ended = false;  // EndAttack reached
    std::string sound;
};

Played play(BossWorld& w, game::Boss_Controller& b, engine::AnimParam trigger) {
    Played out;
    std::vector<engine::GameObject*> boxes;
    for (const char* n : {"Hitbox_Attack", "Hitbox_Skill", "Hitbox_Slam"})
        if (auto* o = b.gameObject().find(n)) boxes.push_back(o);
    for (auto* old : w.bullets()) old->gameObject().setActive(false);
    std::set<game::Boss_Buttlets*> thrown;
    b.isEnd_Attack = false;
    b.audioSource->clip = {};
    b.ani->setTrigger(trigger);
    for (int i = 0; i < 150 && !b.isEnd_Attack; ++i) {
        w.frames(1);
        for (auto* o : boxes)
            if (o->activeSelf()) out.tagsEnabled.insert(o->tag());
        for (auto* n : w.bullets()) thrown.insert(n);
    }
    out.ended = b.isEnd_Attack;
    out.bullets = static_cast<int>(thrown.size());
    if (b.audioSource->clip) out.sound = b.audioSource->clip.clip->name;
    w.frames(2);
    return out;
}

struct RosterRow {
    int level;
    int skill1Bullets, skill2Bullets, attack3Bullets;
};
const RosterRow kRoster[] = {{5, 0, 1, 0},  {10, 0, 1, 0}, {15, 0, 1, 0}, {20, 0, 1, 0},
                             {25, 1, 0, 0}, {30, 0, 1, 0}, {35, 1, 1, 1}, {40, 1, 0, 0},
                             {45, 1, 0, 0}, {50, 0, 1, 0}};

}  // namespace

TEST(BossRoster, SpawnerListsTheTenBossesInLevelOrder) {
    nlohmann::json play;
    std::ifstream(std::string(LF_CONTENT_DIR) + "/scenes/Play.json") >> play;
    std::vector<std::string> list;
    for (auto& o : play["objects"])
        for (auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "EnemySpawnController")
                list = c["bossPrefabs"].get<std::vector<std::string>>();
    ASSERT_EQ(list.size(), 10u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(list[static_cast<size_t>(k)], "Boss" + std::to_string(5 * (k + 1)));
}

// Each boss carries its own class, and every one of its six attacks plays through: the blows
// switch on a "Boss_Attack" box, the skills a skill box, each ends with EndAttack, and bullets
// come only from the animations that own a bullet event.
TEST(BossRoster, EveryBossFightsWithItsOwnClipsAndBullets) {
    std::set<float> sizes;
    std::set<std::string> looks;  // by name: each world has its own content, freed after it
    for (const auto& row : kRoster) {
        BossWorld w;
        const std::string name = "Boss" + std::to_string(row.level);
        auto& b = w.boss(row.level, 0);
        w.hold();  // the boss stands still; only its animations run
        w.placePlayer(-40);
        ASSERT_NE(b.typeInfo(), nullptr);
        EXPECT_EQ(b.typeInfo()->name, name);
        EXPECT_GE(b.audioClip.size(), 3u) << name;
        EXPECT_GT(b.distance_Attack, 1.f) << name;
        EXPECT_GT(b.time_Need_To_Skill, 0) << name;
        ASSERT_TRUE(b.healthBar) << name;
        ASSERT_TRUE(b.hit_Ani) << name;
        sizes.insert(b.scale_A_B);
        auto* torso =
            b.gameObject().find("Body/Torso/Sprite")->getComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(torso && torso->sprite) << name;
        looks.insert(torso->sprite.asset->name);

        for (engine::AnimParam a :
             {game::boss_anim::Attack1, game::boss_anim::Attack2, game::boss_anim::Attack3}) {
            Played p = play(w, b, a);
            EXPECT_TRUE(p.ended) << name << " " << a;
            EXPECT_TRUE(p.tagsEnabled.count("Boss_Attack")) << name << " " << a;
            EXPECT_EQ(p.bullets, a == game::boss_anim::Attack3 ? row.attack3Bullets : 0)
                << name << " " << a;
            if (!p.bullets) {
                EXPECT_EQ(p.sound, b.audioClip[0].clip->name) << name << " " << a;
            }
        }
        const int skillBullets[] = {row.skill1Bullets, row.skill2Bullets, 0};
        const engine::AnimParam skills[] = {game::boss_anim::Skill1, game::boss_anim::Skill2,
                                            game::boss_anim::Skill3};
        for (int k = 1; k <= 3; ++k) {
            const engine::AnimParam s = skills[k - 1];
            Played p = play(w, b, s);
            EXPECT_TRUE(p.ended) << name << " " << s;
            EXPECT_TRUE(p.tagsEnabled.count("Boss_Skill") || p.tagsEnabled.count("1_2_Boss_Skill"))
                << name << " " << s;
            EXPECT_EQ(p.bullets, skillBullets[k - 1]) << name << " " << s;
            EXPECT_EQ(p.sound, b.audioClip[1].clip->name) << name << " " << s;
        }
        // The death animation stops the body and plays the death sound.
        w.release();
        b.currentHealth = 1;
        w.hit(b);
        w.seconds(0.9f);
        EXPECT_EQ(b.audioSource->clip.clip->name, b.audioClip[2].clip->name) << name;
    }
    EXPECT_GE(sizes.size(), 7u);  // sizes spread from small to towering
    EXPECT_EQ(looks.size(), 10u);
}

namespace {
/// The lowest edge of the sprites under `path` (as drawn, turns ignored), world units.
float lowestEdge(engine::GameObject& root, const std::string& path) {
    std::vector<engine::SpriteRenderer*> sprites;
    root.find(path)->getComponentsInChildren(sprites);
    float low = 1e9f;
    for (auto* r : sprites) {
        const engine::Vec3 p = r->transform().position();
        const engine::Vec3 s = r->transform().lossyScale();
        const engine::Vec2 size = r->size.x > 0 ? r->size : r->sprite.asset->worldSize();
        low = std::min(low, p.y - std::abs(size.y * s.y) / 2);
    }
    return low;
}
}  // namespace

// Bosses stand on the ground line where the regular fighters stand (the witch hovers a little
// over it), and they tower over them.
TEST(BossRoster, EveryBossStandsOnTheGroundAndReadsAsABoss) {
    for (const auto& row : kRoster) {
        BossWorld w;
        const std::string name = "Boss" + std::to_string(row.level);
        auto& b = w.boss(row.level, 0);
        w.hold();  // idle, on the spot
        w.frames(3);
        const float feet = std::min(lowestEdge(b.gameObject(), "Body/LegF"),
                                    lowestEdge(b.gameObject(), "Body/LegB"));
        EXPECT_GE(feet, -4.78f) << name;
        EXPECT_LE(feet, -4.7f + (row.level == 45 ? 0.5f : 0.08f)) << name;
        const float top =
            std::max(b.gameObject().find("Body/Head/Sprite")->transform().position().y,
                     b.gameObject().find("Body/Torso/Sprite")->transform().position().y);
        // The fighter stands 2.86 tall on the same line: a boss's head is well above that.
        EXPECT_GT(top - feet, 2.86f * 1.15f) << name;
    }
}
