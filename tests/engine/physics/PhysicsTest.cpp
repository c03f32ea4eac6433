#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "support/TestGame.h"

namespace {

class ContactLog final : public engine::Component {
public:
    std::vector<std::string> touched;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        touched.push_back(other.gameObject().name());
    }
};

struct PhysicsTest : ::testing::Test {
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();
    engine::GameObject& box(const std::string& name, engine::Vec3 pos) {
        auto& o = eng->createObject(name);
        o.transform().localPosition = pos;
        o.addComponent<engine::Collider2D>();
        o.addComponent<ContactLog>();
        return o;
    }
    static std::vector<std::string>& log(engine::GameObject& o) {
        return o.getComponent<ContactLog>()->touched;
    }
};

TEST_F(PhysicsTest, ContactIsReportedOnceToBothSidesWhenTouchingStarts) {
    auto& a = box("A", {0, 0});
    auto& b = box("B", {5, 0});
    eng->step(0.1f);
    EXPECT_TRUE(log(a).empty());
    b.transform().localPosition = {0.5f, 0};
    for (int i = 0; i < 5; ++i) eng->step(0.1f);  // staying in contact is not a new contact
    EXPECT_EQ(log(a), std::vector<std::string>{"B"});
    EXPECT_EQ(log(b), std::vector<std::string>{"A"});
    b.transform().localPosition = {5, 0};
    eng->step(0.1f);
    b.transform().localPosition = {0.5f, 0};
    eng->step(0.1f);
    EXPECT_EQ(log(a).size(), 2u);
}

TEST_F(PhysicsTest, TwoCollidersTouchingInOneFrameAreTwoContacts) {
    auto& a = box("A", {0, 0});
    box("B", {0.5f, 0});
    box("C", {-0.5f, 0});
    eng->step(0.1f);
    EXPECT_EQ(log(a).size(), 2u);
}

TEST_F(PhysicsTest, ReenablingAColliderMakesANewContactAndMirroringFlipsItsOffset) {
    auto& a = box("A", {0, 0});
    auto& hit = box("Hit", {0, 0});
    auto* c = hit.getComponent<engine::Collider2D>();
    eng->step(0.1f);
    c->setEnabled(false);
    eng->step(0.1f);
    c->setEnabled(true);
    eng->step(0.1f);
    EXPECT_EQ(log(a).size(), 2u);

    c->offset = {2, 0};
    hit.transform().localScale = {-1, 1, 1};
    EXPECT_FLOAT_EQ(c->worldBounds().center.x, -2.f);
}

}  // namespace

namespace {

class ParksOnHit final : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D&) override { gameObject().setActive(false); }
};

TEST_F(PhysicsTest, TheOtherSideStillHearsAContactWhenTheFirstSwitchesItselfOff) {
    auto& bullet = eng->createObject("Bullet");  // made first, so it hears first
    bullet.addComponent<engine::Collider2D>();
    bullet.addComponent<ParksOnHit>();
    auto& target = box("Target", {0.2f, 0});
    eng->step(0.1f);
    EXPECT_FALSE(bullet.activeSelf());
    EXPECT_EQ(log(target), std::vector<std::string>{"Bullet"});
}

}  // namespace

namespace {

/// Every contact heard, in order: who heard it, from whom.
struct Heard {
    std::vector<std::pair<std::string, std::string>> log;
};

class SharedLog final : public engine::Component {
public:
    Heard* heard = nullptr;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        heard->log.emplace_back(gameObject().name(), other.gameObject().name());
    }
};

// A crowded lane, boxes of many sizes, some sharing edges exactly and some on one object:
// the sweep must hear what a check of every pair hears, in the same order.
TEST(PhysicsSweep, HearsWhatEveryPairWouldInTheSameOrder) {
    auto eng = testsupport::bareEngine();
    Heard heard;
    engine::SeededRandom random(7);
    struct Placed {
        engine::GameObject* obj;
        engine::Collider2D* collider;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 120; ++i) {
        auto& o = eng->createObject("B" + std::to_string(i));
        // Whole and half units, so that many edges meet exactly.
        o.transform().localPosition = {random.range(-36, 37) * 0.5f, random.range(-4, 5) * 0.5f, 0};
        auto& c = o.addComponent<engine::Collider2D>();
        c.size = {random.range(1, 7) * 0.5f, random.range(1, 5) * 0.5f};
        if (i % 10 == 0) o.addComponent<engine::Collider2D>().size = {3, 3};  // two on one object
        o.addComponent<SharedLog>().heard = &heard;
        placed.push_back({&o, &c});
    }
    for (int frame = 0; frame < 3; ++frame) {
        heard.log.clear();
        // The colliders in the order they were enabled, every pair in turn.
        std::vector<engine::Collider2D*> all;
        for (auto& p : placed)
            for (auto& comp : p.obj->components())
                if (auto* c = dynamic_cast<engine::Collider2D*>(comp.get())) all.push_back(c);
        std::vector<std::pair<std::string, std::string>> expected;
        std::set<std::pair<std::string, std::string>> seen;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                auto& a = all[i]->gameObject();
                auto& b = all[j]->gameObject();
                if (&a == &b || !all[i]->worldBounds().overlaps(all[j]->worldBounds())) continue;
                // Both of an object's colliders may touch the same other: two contacts.
                expected.emplace_back(a.name(), b.name());
                expected.emplace_back(b.name(), a.name());
            }
        eng->step(0.1f);
        if (frame == 0)
            EXPECT_EQ(heard.log, expected);
        else
            EXPECT_TRUE(heard.log.empty());  // nothing moved: no new contacts
    }
}

}  // namespace
