/*
 * Steps a bare engine by hand to check when delayed calls and sequences run and when they are
 * dropped. Both belong to a component and wait in game time, so a test starts one, advances the
 * clock with run and then looks at what has happened. The time scale and the state of the owning
 * object decide whether that waiting goes on.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/Registry.h"
#include "engine/time/Scheduler.h"
#include "support/TestGame.h"

namespace {

class Counter final : public engine::Component {
public:
    int fired = 0;
    void Fire() { ++fired; }
};

struct SchedulerTest : ::testing::Test {
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();
    Counter* counter = nullptr;
    void SetUp() override {
        // invoke finds an operation by its registered name; without this, "Fire" would be refused
        // like "NoSuchOp" below.
        eng->registry().add<Counter>("Counter").op("Fire", &Counter::Fire);
        counter = &eng->createObject("C").addComponent<Counter>();
    }
    void run(float seconds, float dt = 0.1f) {
        // The margin keeps a sum of dt that rounds to just under seconds from adding a step:
        // run(0.9f) takes nine steps, run(0.1f) one.
        for (float t = 0; t < seconds - 1e-4f; t += dt) eng->step(dt);
    }
};

TEST_F(SchedulerTest, DelayedCallByNameFiresOnceWhenDueInGameTime) {
    ASSERT_TRUE(eng->scheduler().invoke(*counter, "Fire", 1.0f));
    // An unknown name is refused at once by the return value, not when the second is up.
    EXPECT_FALSE(eng->scheduler().invoke(*counter, "NoSuchOp", 1.0f));
    run(0.9f);
    EXPECT_EQ(counter->fired, 0);
    run(0.1f);
    EXPECT_EQ(counter->fired, 1);
    run(2.0f);
    EXPECT_EQ(counter->fired, 1);
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesDelayedCallsAndSequences) {
    int steps = 0;
    eng->scheduler().invoke(*counter, "Fire", 0.5f);
    eng->scheduler().start(*counter, engine::Sequence().wait(0.5f).then([&] { ++steps; }));
    eng->time().timeScale = 0;
    run(5.0f);
    EXPECT_EQ(counter->fired, 0);
    EXPECT_EQ(steps, 0);
    eng->time().timeScale = 1;
    // The whole half second is still ahead, as none of it passed while time stood still.
    run(0.5f);
    EXPECT_EQ(counter->fired, 1);
    EXPECT_EQ(steps, 1);
}

TEST_F(SchedulerTest, SequenceRunsItsStepsInOrderAndPollsConditions) {
    std::vector<std::string> log;
    bool ready = false;
    eng->scheduler().start(*counter, engine::Sequence()
                                         .then([&] { log.push_back("now"); })
                                         .wait(1.0f)
                                         .then([&] { log.push_back("after 1 s"); })
                                         .waitUntil([&] { return ready; })
                                         .then([&] { log.push_back("ready"); }));
    // The first step has run inside start, before any engine step.
    EXPECT_EQ(log, std::vector<std::string>{"now"});
    run(1.0f);
    EXPECT_EQ(log.size(), 2u);
    run(3.0f);
    EXPECT_EQ(log.size(), 2u);
    ready = true;
    // One step is enough both to see the condition met and to run what follows it.
    eng->step(0.1f);
    EXPECT_EQ(log.back(), "ready");
}

TEST_F(SchedulerTest, SequenceStopsWhenItsOwnerIsSwitchedOffOrDestroyed) {
    int steps = 0;
    eng->scheduler().start(*counter, engine::Sequence().wait(1.0f).then([&] { ++steps; }));
    // Switching the owner off drops the sequence rather than pausing it: once on again, twice the
    // wait passes and nothing runs.
    counter->gameObject().setActive(false);
    run(2.0f);
    counter->gameObject().setActive(true);
    run(2.0f);
    EXPECT_EQ(steps, 0);
    eng->scheduler().invoke(*counter, "Fire", 0.5f);
    eng->destroy(counter->gameObject());
    run(1.0f);  // the call's target is gone: nothing runs, nothing crashes
    EXPECT_EQ(eng->scheduler().pendingCount(), 0u);
}

}  // namespace
