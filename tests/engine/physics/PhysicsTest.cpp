#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "support/TestGame.h"

namespace {

class ContactLog final : public engine::Component {
public:
    std::vector<std::string> touched;
    void OnTriggerEnter2D(engine::Collider2D& other) override { touched.push_back(other.gameObject().name()); }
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
    static std::vector<std::string>& log(engine::GameObject& o) { return o.getComponent<ContactLog>()->touched; }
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
