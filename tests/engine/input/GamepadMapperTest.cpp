/*
 * Replays short scripts of controller input into a fresh GamepadMapper and compares the changes it
 * reports, written as text, with a literal. A table row holds the steps and the expected string;
 * run() feeds the steps in order to one mapper and one output list, then spells a press as + and a
 * release as -. Since the whole history is compared, an extra, missing or reordered change fails
 * the row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Gamepad.h"

using engine::GamepadMapper;

namespace {

/// One step fed to the mapper: a button ("b"), an axis ("a") or an unplug ("u").
struct Step {
    char kind;
    int device;
    std::string name;
    float value;  // axis position, or 1 / 0 for a button down / up
};

std::string run(const std::vector<Step>& steps) {
    // A new mapper for each call, so a button left held by one row cannot leak into the next.
    GamepadMapper m;
    std::vector<GamepadMapper::Change> out;
    for (const Step& s : steps) {
        // A button counts as down for any value but 0. A kind other than 'b' or 'a' is taken as an
        // unplug, which ignores the name and value.
        if (s.kind == 'b')
            m.button(s.device, s.name, s.value != 0, out);
        else if (s.kind == 'a')
            m.axis(s.device, s.name, s.value, out);
        else
            m.removed(s.device, out);
    }
    std::string text;
    for (auto& c : out)
        text += (text.empty() ? "" : " ") + std::string(c.down ? "+" : "-") + c.button;
    return text;
}

TEST(GamepadMapper, SourcesMergeIntoOneLogicalPad) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* changes;
    };
    // Changes carry no step number, so a row fixes their order but not the step behind each. In
    // the threshold row 0.4 and 0.6 give one press between them, and 0 gives the release.
    const std::vector<Case> cases = {
        {"face button", {{'b', 1, "X", 1}, {'b', 1, "X", 0}}, "+X -X"},
        {"d-pad is a direction", {{'b', 1, "DpadLeft", 1}, {'b', 1, "DpadLeft", 0}}, "+Left -Left"},
        {"stick past the threshold",
         {{'a', 1, "LeftX", 0.4f}, {'a', 1, "LeftX", 0.6f}, {'a', 1, "LeftX", 0}},
         "+Right -Right"},
        {"stick y points down",
         {{'a', 1, "LeftY", -0.9f}, {'a', 1, "LeftY", 0.9f}},
         "+Up -Up +Down"},
        {"stick near the threshold holds (hysteresis)",
         {{'a', 1, "LeftX", -0.55f},
          {'a', 1, "LeftX", -0.45f},
          {'a', 1, "LeftX", -0.35f},
          {'a', 1, "LeftX", -0.2f}},
         "+Left -Left"},
        {"d-pad and stick together walk until both let go",
         {{'b', 1, "DpadLeft", 1},
          {'a', 1, "LeftX", -1},
          {'b', 1, "DpadLeft", 0},
          {'a', 1, "LeftX", 0}},
         "+Left -Left"},
        {"two controllers hold one button",
         {{'b', 1, "A", 1}, {'b', 2, "A", 1}, {'b', 1, "A", 0}, {'b', 2, "A", 0}},
         "+A -A"},
        {"a repeated down is one press",
         {{'b', 1, "B", 1}, {'b', 1, "B", 1}, {'b', 1, "B", 0}},
         "+B -B"},
        {"trigger is a button",
         {{'a', 1, "RightTrigger", 0.7f}, {'a', 1, "RightTrigger", 0.1f}},
         "+RightTrigger -RightTrigger"},
        {"right stick and unknown names do nothing",
         {{'a', 1, "RightX", 1}, {'b', 1, "Paddle1", 1}},
         ""},
        {"unplugging lets go of what it held",
         {{'b', 1, "Start", 1}, {'a', 1, "LeftX", 1}, {'b', 2, "Start", 1}, {'u', 1, "", 0}},
         "+Start +Right -Right"},
    };
    for (auto& c : cases) EXPECT_EQ(run(c.steps), c.changes) << c.what;
}

}  // namespace
