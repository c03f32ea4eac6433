/*
 * Checks that the pool hands out objects made from a template, takes them back and reuses them,
 * with a component that counts its own lifecycle calls. The fixture registers that component,
 * writes two empty scenes and one template to disk, then loads and starts the engine, so each test
 * begins with an unused pool. Tests compare object addresses to tell a reused instance from a new
 * one.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/Registry.h"
#include "engine/pool/PoolManager.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

class Lives final : public engine::Component {
public:
    // Reuse shows in these: awakes stays at 1 while enables and disables grow with each trip
    // through the pool.
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

struct PoolTest : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();
    void SetUp() override {
        // Registered before loadContent because the Coin template names this type.
        eng->registry().add<Lives>("Lives");
        testsupport::writeSettings(dir, R"(["S", "T"])", R"(, "tags": ["Gem"])");
        dir.write("scenes/S.json", R"({"objects": []})");
        dir.write("scenes/T.json", R"({"objects": []})");
        dir.write("templates/Coin.json", R"({"tag": "Gem", "components": [{"type": "Lives"}]})");
        auto errors = eng->loadContent(dir.path());
        ASSERT_TRUE(errors.empty()) << errors.front().text();
        eng->start();
    }
};

TEST_F(PoolTest, ParkedInstancesAreReusedAndKeepTheirComponents) {
    auto& pools = eng->pools();
    auto* first = pools.spawn("Gem", "Coin", {1, 2, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Coin");
    EXPECT_EQ(first->tag(), "Gem");
    EXPECT_EQ(first->transform().position(), (engine::Vec3{1, 2, 0}));
    EXPECT_TRUE(pools.despawn("Gem", *first));
    EXPECT_FALSE(first->activeSelf());
    auto* again = pools.spawn("Gem", "Coin", {3, 0, 0});
    // The same address proves reuse, and the position passed to this call differs from that of the
    // first.
    EXPECT_EQ(again, first);
    auto* lives = again->getComponent<Lives>();
    EXPECT_EQ(lives->awakes, 1);
    // Enabled by both spawns and disabled by the despawn between them, while Awake ran for the
    // first spawn alone.
    EXPECT_EQ(lives->enables, 2);
    EXPECT_EQ(lives->disables, 1);
    // The size counts instances, not spawns: two spawns so far have made one object.
    EXPECT_EQ(pools.size("Gem"), 1);
    // A second one while the first is out; an instance that switched itself off is reused too.
    auto* second = pools.spawn("Gem", "Coin", {});
    EXPECT_NE(second, first);
    second->setActive(false);
    EXPECT_EQ(pools.spawn("Gem", "Coin", {}), second);
    EXPECT_EQ(pools.size("Gem"), 2);
    // The object came from the "Gem" pool, so giving it back under another pool's name is refused.
    EXPECT_FALSE(pools.despawn("Other", *first));
}

TEST_F(PoolTest, InstancesGoWithTheirSceneAndThePoolStartsOver) {
    auto* coin = eng->pools().spawn("Gem", "Coin", {});
    // The Ref can be asked whether its object still lives; the raw pointer could not be once the
    // scene is gone.
    engine::Ref<engine::GameObject> ref(coin);
    eng->loadScene("T");
    eng->step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(eng->pools().size("Gem"), 0);
    // Tested against null alone, since a new object may happen to get the old one's address.
    EXPECT_NE(eng->pools().spawn("Gem", "Coin", {}), nullptr);
}

TEST_F(PoolTest, UnknownTemplateGivesNothingAndSaysSo) {
    engine::LogCapture log;
    EXPECT_EQ(eng->pools().spawn("Gem", "Nope", {}), nullptr);
    EXPECT_TRUE(log.contains("Nope"));
}

}  // namespace
