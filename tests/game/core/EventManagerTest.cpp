/*
 * Checks the named-event bus through its static calls: who hears a trigger, in what order, and
 * what happens when listeners or the bus itself go away. Ear components subscribe with a Listener
 * made from an object and a method, and each delivery appends the object's name to a shared list
 * that the tests compare. The fixture builds a bare engine with one bus, and some tests destroy
 * that bus to see how the static calls cope.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/GameTypes.h"
#include "game/core/EventManager.h"
#include "support/TestGame.h"

namespace {

using game::EventManager;
using game::Listener;

// Shared by all tests in this file, so SetUp empties it; otherwise names from an earlier test
// would be compared too.
std::vector<std::string> heard;

class Ear final : public engine::Component {
public:
    void Hear() { heard.push_back(gameObject().name()); }
    // Changes the subscriptions while the bus is still delivering the same event.
    void HearAndDropOther() {
        heard.push_back(gameObject().name());
        if (other) EventManager::StopListening("GameLost", Listener::of<&Ear::Hear>(other));
    }
    Ear* other = nullptr;
};

// The engine owns the bus component, so the raw pointer is dead once a test destroys the bus
// object.
struct EventManagerTest : ::testing::Test {
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();
    engine::LogCapture log;
    EventManager* bus = nullptr;
    void SetUp() override {
        heard.clear();
        game::registerGameTypes(eng->registry());
        bus = &eng->createObject("Bus").addComponent<EventManager>();
    }
    Ear& ear(const std::string& name) { return eng->createObject(name).addComponent<Ear>(); }
};

TEST_F(EventManagerTest, UnheardNamesAreSilentWhileABusExists) {
    EventManager::TriggerEvent("CheckQuest");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EventManagerTest, DoubleSubscriptionRunsTwiceAndOneFreshListenerRemovesBoth) {
    Ear& a = ear("A");
    EventManager::StartListening("UpdateGem", Listener::of<&Ear::Hear>(&a));
    EventManager::StartListening("UpdateGem", Listener::of<&Ear::Hear>(&a));
    EventManager::TriggerEvent("UpdateGem");
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "A"}));
    // This Listener is a new object, so entries are matched by target and method, not by identity.
    // One call drops both, and the list stays at two names after the next trigger.
    EventManager::StopListening("UpdateGem", Listener::of<&Ear::Hear>(&a));
    EventManager::TriggerEvent("UpdateGem");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(bus->listenerCount("UpdateGem"), 0u);
}

TEST_F(EventManagerTest, DestroyedListenersAreSkippedAndTheRestRunInOrder) {
    Ear& a = ear("A");
    Ear& b = ear("B");
    Ear& c = ear("C");
    for (Ear* e : {&a, &b, &c})
        EventManager::StartListening("GameLost", Listener::of<&Ear::Hear>(e));
    eng->destroy(b.gameObject());
    // Stepping a frame lets the destruction go through before the trigger reaches B's entry.
    eng->step(0.1f);
    EventManager::TriggerEvent("GameLost");
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(bus->listenerCount("GameLost"), 3u);  // only StopListening removes entries
}

TEST_F(EventManagerTest, ARemovalDuringDeliveryTakesEffectFromTheNextTrigger) {
    Ear& first = ear("First");
    Ear& second = ear("Second");
    first.other = &second;
    EventManager::StartListening("GameLost", Listener::of<&Ear::HearAndDropOther>(&first));
    EventManager::StartListening("GameLost", Listener::of<&Ear::Hear>(&second));
    EventManager::TriggerEvent("GameLost");
    // Second is still heard although First has just removed it; the removal shows in the next
    // trigger, which reaches First alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"First", "Second"}));
    heard.clear();
    EventManager::TriggerEvent("GameLost");
    EXPECT_EQ(heard, (std::vector<std::string>{"First"}));
}

TEST_F(EventManagerTest, ANewBusStartsEmptyAndStopListeningNeverSearches) {
    Ear& a = ear("A");
    EventManager::StartListening("GameWin", Listener::of<&Ear::Hear>(&a));
    eng->destroy(bus->gameObject());
    eng->step(0.1f);
    log.clear();
    EventManager::StopListening("GameWin", Listener::of<&Ear::Hear>(&a));
    EXPECT_TRUE(log.lines().empty());
    auto& newBus = eng->createObject("NewBus").addComponent<EventManager>();
    EventManager::TriggerEvent("GameWin");
    // A's subscription went with the old bus; it is not carried over to the new one.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(EventManager::instance(), &newBus);
}

TEST_F(EventManagerTest, WithoutABusEveryCallButStopListeningLogsOnce) {
    Ear& a = ear("A");
    eng->destroy(bus->gameObject());
    eng->step(0.1f);
    log.clear();
    EventManager::StartListening("UpdateGem", Listener::of<&Ear::Hear>(&a));
    EventManager::TriggerEvent("UpdateGem");
    EventManager::TriggerEvent("UpdateGem");
    EventManager::StopListening("UpdateGem", Listener::of<&Ear::Hear>(&a));
    // One line from StartListening and one from each of the two triggers make three; StopListening
    // adds none.
    EXPECT_EQ(log.count("EventManager"), 3);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
