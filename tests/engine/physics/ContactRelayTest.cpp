/*
 * Loads a small scene into a bare engine and counts how often a ContactRelay calls an operation on
 * another object. The component type and its operation are registered first, then settings and
 * scene are written to disk, loaded and started. Stepping the engine produces the contacts, and
 * the count is read from the live component after each step.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/Registry.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

class Counter final : public engine::Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

/// A blade that overlaps two enemies and a wall: the relay answers the enemies only, once per
/// swing or once per enemy.
TEST(ContactRelayTest, CallsItsOperationsOnContactsWithTheNamedTags) {
    // With once set, the two matching boxes give 1 hit in a swing; without it they give 2.
    struct Case {
        bool once;
        int firstSwing;
    };
    for (Case c : {Case{true, 1}, Case{false, 2}}) {
        testsupport::TempDir dir;
        auto eng = testsupport::bareEngine();
        // Has to come before loadContent, as the scene refers to the type "Counter" and the
        // operation "Hit" by name.
        eng->registry().add<Counter>("Counter").op("Hit", &Counter::Hit);
        testsupport::writeSettings(dir, R"(["S"])", R"(, "tags": ["Enemy", "Boss", "Wall"])");
        // The boxes stand at x -1, 0 and 1, in reach of the 4 wide blade. The wall's tag is
        // declared but not listed in the relay, so a relay that ignored tags would count it too.
        auto box = [](const char* name, const char* tag, int x) {
            return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag +
                   R"(", "position": [)" + std::to_string(x) +
                   R"(, 0], "components": [{"type": "Collider2D"}]})";
        };
        dir.write(
            "scenes/S.json",
            std::string(R"({"objects": [{"name": "Counter", "components": [{"type": "Counter"}]},
            {"name": "Blade", "components": [{"type": "Collider2D", "size": [4, 1]},
             {"type": "ContactRelay", "tags": ["Enemy", "Boss"], "oncePerActivation": )") +
                (c.once ? "true" : "false") +
                R"(, "onContact": [{"target": "Counter", "op": "Hit"}]}]},)" +
                box("A", "Enemy", -1) + "," + box("B", "Boss", 1) + "," + box("W", "Wall", 0) +
                "]}");
        auto errors = eng->loadContent(dir.path());
        ASSERT_TRUE(errors.empty()) << errors.front().text();
        ASSERT_TRUE(eng->start());
        eng->step(0.1f);
        // A reference into the component, so the later checks see the current count without a new
        // lookup.
        const int& hits = eng->find("Counter")->getComponent<Counter>()->hits;
        EXPECT_EQ(hits, c.firstSwing) << c.once;
        eng->step(0.1f);
        EXPECT_EQ(hits, c.firstSwing) << "staying in contact is no new contact";

        // The next swing: the blade is switched off and on again.
        eng->find("Blade")->setActive(false);
        // One step passes with the blade off, so a frame without the blade lies between the two
        // swings.
        eng->step(0.1f);
        eng->find("Blade")->setActive(true);
        eng->step(0.1f);
        // The second swing adds as much as the first: 1 + 1 = 2 with once set, 2 + 2 = 4 without.
        EXPECT_EQ(hits, 2 * c.firstSwing) << c.once;
    }
}

}  // namespace
