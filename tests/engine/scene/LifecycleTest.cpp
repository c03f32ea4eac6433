/*
 * Pins down when the engine calls component hooks, how scenes replace one another and when
 * references to destroyed objects go empty. Components defined here append a line to a shared list
 * from their hooks, and the tests compare that list with the expected order after starting,
 * stepping, activating or loading. Clearing the list between phases limits each comparison to the
 * calls of one phase. The last test uses the same list for components that have only one hook, to
 * check that the registry knows which hooks a type has.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

// Shared by all the recording components and living as long as the process, so a test that reads
// it has to clear it first.
std::vector<std::string> calls;

/// Writes every lifecycle call it gets into `calls`, prefixed with its label.
class Recorder : public engine::Component {
public:
    // Filled from the scene file through the registered field. It must be set before Awake runs,
    // since Awake already uses it as a prefix.
    std::string label;
    void Awake() override { calls.push_back(label + ":Awake"); }
    void OnEnable() override { calls.push_back(label + ":OnEnable"); }
    void Start() override { calls.push_back(label + ":Start"); }
    void Update() override { calls.push_back(label + ":Update"); }
    void OnDisable() override { calls.push_back(label + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ":OnDestroy"); }
};
// A separate type only so that it can be registered with its own execution order; the hooks are
// inherited.
class EarlyRecorder final : public Recorder {};

struct LifecycleTest : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();

    void SetUp() override {
        calls.clear();
        eng->registry().add<Recorder>("Recorder").field("label", &Recorder::label);
        // The base registration lets scene files set the inherited `label` field on this type too.
        // A lower execution order wakes earlier, so -10 puts it ahead of the plain Recorder.
        eng->registry().add<EarlyRecorder>("EarlyRecorder").base<Recorder>().executionOrder(-10);
        testsupport::writeSettings(dir, R"(["First", "Second"])");
        dir.write("scenes/First.json", R"({"objects": [
            {"name": "A", "components": [{"type": "Recorder", "label": "A"}]},
            {"name": "B", "components": [{"type": "EarlyRecorder", "label": "B"}],
             "children": [{"name": "Hidden", "active": false,
                           "components": [{"type": "Recorder", "label": "H"}]}]}]})");
        dir.write(
            "scenes/Second.json",
            R"({"objects": [{"name": "C", "components": [{"type": "Recorder", "label": "C"}]}]})");
        auto errors = eng->loadContent(dir.path());
        ASSERT_TRUE(errors.empty()) << errors.front().text();
    }
};

TEST_F(LifecycleTest, SceneLoadWakesEverythingInExecutionOrderBeforeAnyStart) {
    eng->start();
    // B's type declares an earlier execution order, so it wakes first although it comes later.
    EXPECT_EQ(calls, (std::vector<std::string>{"B:Awake", "B:OnEnable", "A:Awake", "A:OnEnable"}));
    calls.clear();
    eng->step(0.1f);
    // Start and Update follow the order of the scene, A before B, unlike the wake order above.
    // Both Starts come before the first Update, and the inactive child H adds nothing to either
    // list.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Start", "B:Start", "A:Update", "B:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsNextFrame) {
    eng->start();
    eng->step(0.1f);
    calls.clear();
    // Waking happens inside setActive: both calls are in the list before the next step.
    eng->find("B/Hidden")->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"H:Awake", "H:OnEnable"}));
    eng->step(0.1f);
    // The list was not cleared, so index 2 is the first call after the two wake calls. H therefore
    // starts ahead of the Updates that A and B get in the same frame.
    EXPECT_EQ(calls[2], "H:Start");
    calls.clear();
    eng->find("B")->setActive(false);  // the parent takes the child out of the hierarchy too
    EXPECT_EQ(calls, (std::vector<std::string>{"B:OnDisable", "H:OnDisable"}));
    calls.clear();
    // The child's own active flag was left alone when its parent went inactive, so turning the
    // parent on again enables both.
    eng->find("B")->setActive(true);  // no second Awake
    EXPECT_EQ(calls, (std::vector<std::string>{"B:OnEnable", "H:OnEnable"}));
}

TEST_F(LifecycleTest, UnloadDisablesAndDestroysAndPersistentObjectsSurvive) {
    eng->start();
    eng->step(0.1f);
    eng->dontDestroyOnLoad(*eng->find("A"));
    calls.clear();
    // Has to exist before the load so that it catches the messages written during the scene
    // change.
    engine::LogCapture log;
    ASSERT_TRUE(eng->loadScene("Second"));
    eng->step(0.1f);  // the change takes effect at the end of the frame
    EXPECT_EQ(eng->activeScene()->name(), "Second");
    EXPECT_TRUE(log.contains("scene Second"));
    EXPECT_NE(eng->find("A"), nullptr);
    EXPECT_EQ(eng->find("B"), nullptr);
    // Looks for a call anywhere in the list, because these checks are about which calls happened
    // and not about their order.
    auto has = [&](const std::string& c) {
        return std::find(calls.begin(), calls.end(), c) != calls.end();
    };
    EXPECT_TRUE(has("B:OnDisable") && has("B:OnDestroy"));
    EXPECT_FALSE(has("A:OnDisable"));
    EXPECT_TRUE(has("C:Awake"));
}

TEST_F(LifecycleTest, LoadByBuildIndexAndUnknownScenesAreRefused) {
    eng->start();
    // Build indices count from 0 in the order of the scene list in the settings, so 1 is "Second".
    // With two scenes listed, 7 is out of range.
    EXPECT_TRUE(eng->loadScene(1));
    eng->step(0.1f);
    EXPECT_EQ(eng->activeScene()->name(), "Second");
    engine::LogCapture log;
    EXPECT_FALSE(eng->loadScene("Nowhere"));
    EXPECT_FALSE(eng->loadScene(7));
    EXPECT_EQ(eng->loadSceneAsync("Nowhere"), nullptr);
    // Each of the three refused requests, by name, by index and in the background, must log
    // exactly once.
    EXPECT_EQ(log.count("no such scene"), 3);
}

TEST_F(LifecycleTest, BackgroundLoadWaitsAtNinetyPercentUntilAllowed) {
    eng->start();
    auto load = eng->loadSceneAsync("Second");
    ASSERT_TRUE(load);
    load->allowSceneActivation = false;
    // The load must not activate on its own however many frames pass; progress stops at exactly
    // 0.9 while activation is withheld.
    for (int i = 0; i < 5; ++i) eng->step(0.1f);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(eng->activeScene()->name(), "First");
    load->allowSceneActivation = true;
    eng->step(0.1f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(eng->activeScene()->name(), "Second");
}

TEST(RefTest, ReadsEmptyOnceItsTargetIsDestroyed) {
    auto eng = testsupport::bareEngine();
    auto& obj = eng->createObject("Target");
    auto& comp = obj.addComponent<engine::Collider2D>();
    engine::Ref<engine::GameObject> objRef(&obj);
    engine::Ref<engine::Collider2D> compRef(&comp);
    // Built from the derived reference rather than from the object, to check that a converted
    // reference follows the same target and also goes empty.
    engine::Ref<engine::Component> baseRef(compRef);
    eng->destroy(obj);
    EXPECT_TRUE(objRef);  // destruction waits for the end of the frame
    eng->step(0.1f);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(baseRef.get(), nullptr);
}

}  // namespace

namespace {

class OnlyStart final : public engine::Component {
public:
    void Start() override { calls.push_back("OnlyStart:Start"); }
};
class OnlyLate : public engine::Component {
public:
    // The object's name is the label here, since OnlyLate and InheritsLate run this same code and
    // could not be told apart otherwise.
    void LateUpdate() override { calls.push_back(gameObject().name() + ":LateUpdate"); }
};
// Overrides nothing itself, so its hook can only be found through the base class.
class InheritsLate final : public OnlyLate {};

TEST(LifecyclePollingTest, EachTypeGetsTheHooksItHasIncludingInheritedOnes) {
    calls.clear();
    auto eng = testsupport::bareEngine();
    auto& r = eng->registry();
    r.add<OnlyStart>("OnlyStart");
    r.add<OnlyLate>("OnlyLate");
    r.add<InheritsLate>("InheritsLate");
    // A type that the test has not registered: the engine's registry already knows it.
    const auto* passive = r.find("Image");
    ASSERT_NE(passive, nullptr);
    EXPECT_FALSE(passive->updates || passive->lateUpdates || passive->starts);  // never polled
    EXPECT_TRUE(r.find("InheritsLate")->lateUpdates);
    EXPECT_FALSE(r.find("OnlyStart")->updates);
    eng->createObject("S").addComponent<OnlyStart>();
    eng->createObject("L").addComponent<OnlyLate>();
    eng->createObject("I").addComponent<InheritsLate>();
    // Two frames show the difference between the hooks: Start is called once, while LateUpdate
    // comes in both frames, in the order the objects were created.
    eng->step(0.016f);
    eng->step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnlyStart:Start", "L:LateUpdate", "I:LateUpdate",
                                               "L:LateUpdate", "I:LateUpdate"}));
}

}  // namespace
