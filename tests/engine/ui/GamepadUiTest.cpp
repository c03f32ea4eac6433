// The gamepad reaching buttons: direct bindings, and the menu focus for everything else.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/Registry.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using nlohmann::json;

class Log final : public engine::Component {
public:
    static std::vector<std::string> clicks;
    void Click() { clicks.push_back(gameObject().name()); }
    void Open() { engine().find("Canvas/Panel")->setActive(true); }
};
std::vector<std::string> Log::clicks;

json button(const std::string& name, float x, float y, json extra = json::object()) {
    json b = {
        {"type", "Button"},
        {"size", {100, 80}},
        {"onClick", json::array({json::object({{"target", "Canvas/" + extra.value("path", name)},
                                               {"op", extra.value("op", "Click")}})})}};
    extra.erase("path");
    extra.erase("op");
    b.update(extra);
    return {{"name", name}, {"position", {x, y}}, {"components", {{{"type", "Log"}}, b}}};
}

struct GamepadUiTest : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();

    void SetUp() override {
        Log::clicks.clear();
        eng->registry().add<Log>("Log").op("Click", &Log::Click).op("Open", &Log::Open);
        testsupport::writeSettings(dir, R"(["S"])");
        // A 3 x 2 grid of menu buttons, a jump button of the pad's own, and a panel with its dim.
        json children = json::array();
        const char* names[] = {"TL", "TM", "TR", "BL", "BM", "BR"};
        for (int i = 0; i < 6; ++i)
            children.push_back(button(names[i], -300.f + 300 * (i % 3), i < 3 ? 100 : -100));
        children[4] = button("BM", 0, -100, {{"autoFocus", true}});
        children[5] = button("BR", 300, -100, {{"op", "Open"}});
        children.push_back(button("Jump", 400, -250, {{"pad", "A"}}));
        json panel = {{"name", "Panel"}, {"active", false}, {"children", json::array()}};
        json dim = button("Dim", 0, 0, {{"size", {1000, 600}}, {"path", "Panel/Dim"}});
        panel["children"].push_back(dim);
        json close = button("Close", 0, 0, {{"key", "Escape"}, {"path", "Panel/Close"}});
        panel["children"].push_back(close);
        json okay = button("Okay", 0, -120, {{"path", "Panel/Okay"}});
        panel["children"].push_back(okay);
        children.push_back(panel);
        json scene = {{"objects",
                       {{{"name", "Canvas"},
                         {"components", {{{"type", "Canvas"}}}},
                         {"children", children}}}}};
        dir.write("scenes/S.json", scene.dump());
        auto errors = eng->loadContent(dir.path());
        ASSERT_TRUE(errors.empty()) << errors.front().text();
        eng->start();
        eng->step(0.016f);
    }
    /// A press and release of a controller button; directions are the d-pad's.
    void pad(const std::string& b) {
        const std::string name = b.size() > 1 ? "Dpad" + b : b;
        eng->queueEvent(engine::InputEvent::gamepadButton(name, true));
        eng->queueEvent(engine::InputEvent::gamepadButton(name, false));
        eng->step(0.016f);
    }
    std::string focus() {
        auto* f = eng->ui().focused();
        return f && eng->ui().focusVisible() ? f->gameObject().name() : "(hidden)";
    }
};

TEST_F(GamepadUiTest, BoundButtonsTakeThePadAndTheRestIsReachedByFocus) {
    pad("A");  // bound to Jump: pressed, and the focus passes it by
    EXPECT_EQ(Log::clicks, std::vector<std::string>{"Jump"});
    EXPECT_EQ(focus(), "BM");  // the pad drives now; the screen's chosen button holds the focus

    struct Move {
        const char* pad;
        const char* to;
    };
    for (const Move& m :
         {Move{"Left", "BL"}, Move{"Left", "BL"}, Move{"Up", "TL"}, Move{"Right", "TM"},
          Move{"Right", "TR"}, Move{"Down", "BR"}, Move{"Left", "BM"}}) {
        pad(m.pad);
        EXPECT_EQ(focus(), m.to) << "after " << m.pad;
    }
    Log::clicks.clear();
    pad("Right");
    pad("A");  // still bound to Jump: a bound button always wins
    EXPECT_EQ(Log::clicks, std::vector<std::string>{"Jump"});
}

TEST_F(GamepadUiTest, APanelTakesTheFocusAndBGoesBack) {
    eng->find("Canvas/Jump")->setActive(false);  // "A" is free to press the focused button
    pad("Down");                                 // first touch: shows the focus, moves nothing
    EXPECT_EQ(focus(), "BM");
    pad("Right");
    pad("A");  // BR opens the panel
    ASSERT_TRUE(eng->find("Canvas/Panel")->activeSelf());
    EXPECT_EQ(focus(), "Close");  // the dim hides the grid beneath from the focus
    pad("Up");
    EXPECT_EQ(focus(), "Close");
    pad("Down");
    EXPECT_EQ(focus(), "Okay");
    pad("B");  // the back key: Close is bound to Escape
    EXPECT_EQ(Log::clicks, std::vector<std::string>{"Close"});

    // A touch hands the screen back to the pointer: no focus drawn.
    engine::InputEvent touch{engine::InputEvent::Type::PointerDown, "", 1, {10, 10}};
    eng->queueEvent(touch);
    eng->step(0.016f);
    EXPECT_EQ(focus(), "(hidden)");
}

TEST_F(GamepadUiTest, LosingFocusLetsGoOfWhatThePadHeld) {
    eng->queueEvent(engine::InputEvent::gamepadButton("A", true));
    eng->step(0.016f);
    auto* jump = eng->find("Canvas/Jump")->getComponent<engine::Button>();
    ASSERT_TRUE(jump->pressed());
    eng->queueEvent({engine::InputEvent::Type::FocusLost, "", 0, {}});
    eng->step(0.016f);
    EXPECT_FALSE(jump->pressed());
    EXPECT_FALSE(eng->input().getKey("Pad A"));
    // Back again: the button that was let go while away presses anew.
    eng->queueEvent({engine::InputEvent::Type::FocusGained, "", 0, {}});
    eng->queueEvent(engine::InputEvent::gamepadButton("A", true));
    eng->step(0.016f);
    EXPECT_TRUE(jump->pressed());
    EXPECT_TRUE(Log::clicks.empty());  // nothing was clicked by the lost letting go
}

TEST(GamepadSliderTest, AFocusedSliderMovesWithLeftAndRight) {
    auto eng = testsupport::bareEngine();
    auto& canvas = eng->createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& obj = canvas.createChild("Volume");
    auto& s = obj.addComponent<engine::Slider>();
    s.interactable = true;
    s.maxValue = 100;
    s.value = 50;
    s.size = {300, 30};
    obj.addComponent<engine::Button>().size = {300, 64};
    eng->step(0.016f);
    auto press = [&](const std::string& b) {
        eng->queueEvent(engine::InputEvent::gamepadButton("Dpad" + b, true));
        eng->queueEvent(engine::InputEvent::gamepadButton("Dpad" + b, false));
        eng->step(0.016f);
    };
    press("Right");  // shows the focus
    press("Right");
    EXPECT_FLOAT_EQ(s.value, 60);
    for (int i = 0; i < 9; ++i) press("Left");
    EXPECT_FLOAT_EQ(s.value, 0);  // clamped
    // A press along the bar sets it from where the finger is: 3/4 of the way.
    engine::InputEvent down{engine::InputEvent::Type::PointerDown, "", 1, {500 + 75, 300}};
    eng->queueEvent(down);
    eng->step(0.016f);
    EXPECT_FLOAT_EQ(s.value, 75);
    engine::InputEvent drag{engine::InputEvent::Type::PointerMove, "", 1, {500 - 150, 300}};
    eng->queueEvent(drag);
    eng->step(0.016f);
    EXPECT_FLOAT_EQ(s.value, 0);
}

}  // namespace

namespace {

TEST(InputHintTest, NamesTheControlOfTheDeviceInUse) {
    auto eng = testsupport::bareEngine();
    auto& label = eng->createObject("Key");
    auto& text = label.addComponent<engine::Text>();
    auto& hint = label.addComponent<engine::InputHint>();
    hint.keyboard = "U";
    hint.gamepad = "LB";
    hint.touch = "";
    eng->step(0.016f);
    EXPECT_EQ(text.text, "U");
    using E = engine::InputEvent;
    const std::pair<E, const char*> steps[] = {
        {E::gamepadButton("Y", true), "LB"},
        {{E::Type::PointerDown, "", 1, {5, 5}}, ""},
        {{E::Type::KeyDown, "Q", 0, {}}, "U"},
    };
    for (auto& [event, shown] : steps) {
        eng->queueEvent(event);
        eng->step(0.016f);
        EXPECT_EQ(text.text, shown);
    }
}

}  // namespace
