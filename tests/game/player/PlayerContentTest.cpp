/*
 * Checks the shipped fighter as content: its attacks must hit with the right tag and sound, and
 * its object must carry the parts the battle code looks for. The first test puts a recording
 * target in front of the fighter for each HUD button and compares what touched it. The second
 * opens the battle without waiting for the intro and inspects the fighter's components and
 * references.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using fightertest::Fighter;

/// Stands in front of the fighter and notes the tags of whatever touches it.
class TagRecorder final : public engine::Component {
public:
    // Being a set, this keeps one entry however often a tag hits, while contacts counts the
    // separate hits.
    std::set<std::string> tags;
    int contacts = 0;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        // rfind with position 0 tests for a prefix. Player_Collider shares that prefix but marks
        // the fighter's body, so it must not count as an attack.
        if (other.gameObject().tag().rfind("Player_", 0) == 0 &&
            other.gameObject().tag() != "Player_Collider") {
            tags.insert(other.gameObject().tag());
            ++contacts;
        }
    }
};

TEST(PlayerContentTest, EveryStrikeAndSkillLandsWithItsOwnTagAndSound) {
    struct Case {
        const char* button;
        const char* tag;
        const char* sound;
        int minContacts;
    };
    // The order matters: four strikes in a row walk through the combo, two with the punch sound
    // and then two with the sword. The last number is the least count of contacts, such as 3 for
    // the shuriken throw.
    const std::vector<Case> cases = {
        {"Canvas/HUD/ActionPad/Strike", "Player_Attack", "punch", 1},
        {"Canvas/HUD/ActionPad/Strike", "Player_Attack", "punch", 1},
        {"Canvas/HUD/ActionPad/Strike", "Player_Attack", "sword", 1},
        {"Canvas/HUD/ActionPad/Strike", "Player_Attack", "sword", 1},
        {"Canvas/HUD/ActionPad/Skill2", "Player_Skill_2", "shuriken_throw", 3},
        {"Canvas/HUD/ActionPad/Skill3", "Player_Skill_3", "skill2", 2},
        {"Canvas/HUD/ActionPad/Skill4", "Player_Skill_4", "skill3", 1},
        {"Canvas/HUD/ActionPad/Skill5", "Player_Skill_5", "skill4", 3}};
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open();
    for (const Case& c : cases) {
        // A new target per row starts with an empty record, so hits from one attack can't satisfy
        // the next.
        engine::GameObject& target = f.box("Enemy", {1, 2});
        auto& rec = target.addComponent<TagRecorder>();
        // Read again for each row, because earlier attacks may have moved the fighter.
        const engine::Vec3 me = f.object().transform().position();
        target.transform().setPosition({me.x + 1.6f, me.y, 0});
        ASSERT_TRUE(f.click(c.button)) << c.button;
        f.finishAction();
        f.frames(30);  // shuriken still on their way
        // Comparing the whole set also fails the row if a hit box of another attack touches the
        // target.
        EXPECT_EQ(rec.tags, std::set<std::string>{c.tag}) << c.button << " " << c.tag;
        EXPECT_GE(rec.contacts, c.minContacts) << c.tag;
        engine::AudioSource& src = *f.player().audioSource;
        ASSERT_TRUE(src.clip) << c.tag;
        EXPECT_EQ(src.clip.clip->name, c.sound) << c.tag;
        f.engine().destroy(target);
        // Steps a frame after the destroy, so the old target is gone before the next one is set
        // up.
        f.frames(1);
    }
    // Strikes and skills leave every hit box switched off again.
    for (const char* box : {"Player/Rig/Player_Attack", "Player/Rig/Player_Skill_3",
                            "Player/Rig/Player_Skill_4", "Player/Rig/Player_Skill_5"})
        EXPECT_FALSE(f.shown(box)) << box;
}

TEST(PlayerContentTest, TheFighterIsBuiltForTheBattle) {
    Fighter f;
    f.open(false);
    engine::GameObject& p = f.object();
    EXPECT_EQ(p.tag(), "Player");
    EXPECT_EQ(f.engine().findWithTag("Player"), &p);
    EXPECT_NE(p.getComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(f.player().bulletPrefab.name, "Shuriken");
    EXPECT_EQ(f.hurtbox().player_Con.get(), &f.player());
    ASSERT_TRUE(f.hurtbox().audi->clip);
    EXPECT_EQ(f.hurtbox().audi->clip.clip->name, "player_hurt");
    std::vector<engine::Collider2D*> colliders;
    p.getComponentsInChildren(colliders);
    int bodies = 0;
    // compareTag yields true or false, which adds 1 or 0, so bodies ends as the number of body
    // colliders.
    for (auto* c : colliders) bodies += c->gameObject().compareTag("Player_Collider");
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(f.gc().MainCharacterObj.get(), &p);
}

}  // namespace
