// The keyboard and the pad in the menus: what a key reaches, the focus ring both drive, one back
// per press, and a settings row that waits for a key.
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
using E = engine::InputEvent;

class Note final : public engine::Component {
public:
    static std::vector<std::string> log;
    void Click() { log.push_back(gameObject().name()); }
    void Up() { log.push_back(gameObject().name() + " up"); }
    void Open() {
        Click();
        engine().find("Canvas/" + gameObject().name() + "Panel")->setActive(true);
    }
    void Close() {
        Click();
        gameObject().parent()->setActive(false);  // the panel it sits on
    }
};
std::vector<std::string> Note::log;

json button(const std::string& name, float x, float y, json extra = json::object()) {
    const std::string op = extra.value("op", "Click");
    const std::string target = extra.value("target", name);
    extra.erase("op");
    extra.erase("target");
    json b = {{"type", "Button"},
              {"size", {200, 76}},
              {"onClick", json::array({{{"target", "Canvas/" + target}, {"op", op}}})},
              {"onRelease", json::array({{{"target", "Canvas/" + target}, {"op", "Up"}}})}};
    b.update(extra);
    return {{"name", name}, {"position", {x, y}}, {"components", {{{"type", "Note"}}, b}}};
}

json panel(const std::string& name, json children) {
    for (auto& child : children)
        for (auto& c : child["components"])
            for (const char* list : {"onClick", "onRelease"})
                if (c.contains(list))
                    for (auto& b : c[list])
                        b["target"] = "Canvas/" + name + "/" + child["name"].get<std::string>();
    json dim = {{"name", "Dim"}, {"components", {{{"type", "Button"}, {"size", {1000, 600}}}}}};
    children.insert(children.begin(), dim);
    return {{"name", name}, {"active", false}, {"children", children}};
}

/// A pause panel's layout (one wide button, a row of two, two more below), a button bound to
/// Return behind it, and a settings panel that opens over it.
struct MenuKeys : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();

    void SetUp() override {
        Note::log.clear();
        eng->registry()
            .add<Note>("Note")
            .op("Click", &Note::Click)
            .op("Up", &Note::Up)
            .op("Open", &Note::Open)
            .op("Close", &Note::Close);
        testsupport::writeSettings(dir, R"(["S"])");
        json children = json::array();
        children.push_back(button("Start", 300, -200, {{"key", "Return"}, {"autoFocus", true}}));
        children.push_back(button("Pause", 0, 200, {{"op", "Open"}, {"key", "P"}}));
        children.push_back(panel(
            "PausePanel",
            {button("Resume", 0, 95, {{"key", "Escape"}, {"op", "Close"}, {"autoFocus", true}}),
             button("Replay", -140, 0), button("Home", 140, 0), button("Map", 0, -95),
             button("Settings", 0, -180, {{"op", "Open"}}),
             button("Back", -440, 245, {{"focusable", false}, {"altKeys", {"Backspace"}}})}));
        children.push_back(
            panel("SettingsPanel", {button("Close", 330, 200, {{"key", "Escape"}, {"op", "Close"}}),
                                    button("Music", 0, 40)}));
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
    void key(const std::string& k) {
        eng->queueEvent({E::Type::KeyDown, k, 0, {}});
        eng->queueEvent({E::Type::KeyUp, k, 0, {}});
        eng->step(0.016f);
    }
    void pad(const std::string& b) {
        const std::string name = b.size() > 1 ? "Dpad" + b : b;
        eng->queueEvent(E::gamepadButton(name, true));
        eng->queueEvent(E::gamepadButton(name, false));
        eng->step(0.016f);
    }
    std::string focus() {
        auto* f = eng->ui().focused();
        return f && eng->ui().focusVisible() ? f->gameObject().name() : "(hidden)";
    }
    bool open(const std::string& p) { return eng->find("Canvas/" + p)->activeSelf(); }
    std::vector<std::string> clicks() {
        std::vector<std::string> out;
        for (auto& s : Note::log)
            if (s.size() < 3 || s.compare(s.size() - 3, 3, " up") != 0) out.push_back(s);
        return out;
    }
};

TEST_F(MenuKeys, KeysReachOnlyTheTopmostPanelAndBackClosesOnePanelPerPress) {
    key("P");
    ASSERT_TRUE(open("PausePanel"));
    EXPECT_EQ(clicks(), std::vector<std::string>{"Pause"});
    key("Down");  // the first arrow shows the focus on the panel's chosen button
    EXPECT_EQ(focus(), "Resume");
    key("Down");
    key("Down");
    key("Down");
    EXPECT_EQ(focus(), "Settings");
    key("Return");
    ASSERT_TRUE(open("SettingsPanel"));

    // Each back closes the topmost panel only, whichever device sends it.
    for (const char* back : {"Escape", "pad B", "AC Back"}) {
        SCOPED_TRACE(back);
        if (!open("SettingsPanel")) {
            key("Return");  // the focus came back to Settings
            ASSERT_TRUE(open("SettingsPanel"));
        }
        if (std::string(back) == "pad B")
            pad("B");
        else
            key(back);
        EXPECT_FALSE(open("SettingsPanel"));
        EXPECT_TRUE(open("PausePanel"));
        EXPECT_EQ(eng->ui().focused()->gameObject().name(), "Settings")
            << "the focus goes back to the button that opened the panel";
    }
    key("Escape");
    EXPECT_FALSE(open("PausePanel"));
    EXPECT_EQ(clicks(), (std::vector<std::string>{"Pause", "Settings", "Close", "Settings", "Close",
                                                  "Settings", "Close", "Resume"}));
    // Start was bound to Return all along, under the dims: never pressed.
}

TEST_F(MenuKeys, TheFocusFollowsTheLayoutForKeysAndPadAlike) {
    key("P");
    struct Step {
        const char* press;
        const char* focus;
    };
    // Up and Down keep to the row of two between the wide buttons; Left and Right stay in it.
    const Step steps[] = {{"Down", "Resume"}, {"Down", "Replay"}, {"Right", "Home"},
                          {"Right", "Home"},  {"Down", "Map"},    {"Up", "Replay"},
                          {"Up", "Resume"},   {"Up", "Resume"},   {"Tab", "Replay"},
                          {"Tab", "Home"},    {"Tab", "Map"},     {"Tab", "Settings"},
                          {"Tab", "Resume"}};
    for (const char* device : {"keyboard", "pad"}) {
        SCOPED_TRACE(device);
        for (const Step& s : steps) {
            const std::string press = s.press;
            if (std::string(device) == "pad" && press == "Tab") continue;
            if (std::string(device) == "pad")
                pad(press);
            else
                key(press);
            EXPECT_EQ(focus(), s.focus) << "after " << press;
        }
        // The back arrow is not on the ring, yet its keys press it.
        key("Backspace");
        EXPECT_EQ(clicks().back(), "Back");
    }
    // Shift+Tab goes back through the ring.
    eng->queueEvent({E::Type::KeyDown, "Left Shift", 0, {}});
    key("Tab");
    EXPECT_EQ(focus(), "Settings");
}

TEST_F(MenuKeys, ReturnPressesTheChosenButtonAndSpaceFirstShowsTheFocus) {
    key("Space");  // shows the focus on Start, presses nothing
    EXPECT_EQ(focus(), "Start");
    EXPECT_TRUE(clicks().empty());
    key("Space");
    EXPECT_EQ(clicks(), std::vector<std::string>{"Start"});
    // A touch hides the ring; Return then presses the bound button straight away.
    eng->queueEvent({E::Type::PointerDown, "", 1, {5, 5}});
    eng->queueEvent({E::Type::PointerUp, "", 1, {5, 5}});
    eng->step(0.016f);
    EXPECT_EQ(focus(), "(hidden)");
    key("Return");
    EXPECT_EQ(clicks(), (std::vector<std::string>{"Start", "Start"}));
}

TEST_F(MenuKeys, AButtonHeldByTwoKeysLetsGoWithTheLast) {
    key("P");
    Note::log.clear();
    auto* back = eng->find("Canvas/PausePanel/Back")->getComponent<engine::Button>();
    back->key = "B";
    eng->queueEvent({E::Type::KeyDown, "B", 0, {}});
    eng->queueEvent({E::Type::KeyDown, "Backspace", 0, {}});
    eng->queueEvent({E::Type::KeyUp, "B", 0, {}});
    eng->step(0.016f);
    EXPECT_TRUE(back->pressed());
    EXPECT_EQ(Note::log, std::vector<std::string>{"Back"});  // a click, and no letting go yet
    eng->queueEvent({E::Type::KeyUp, "Backspace", 0, {}});
    eng->step(0.016f);
    EXPECT_EQ(Note::log, (std::vector<std::string>{"Back", "Back up", "Back"}));
}

TEST_F(MenuKeys, ACaptureTakesTheNextKeyOrPadButtonInsteadOfTheButtons) {
    std::vector<std::string> offered;
    eng->ui().capture([&](const std::string& name, bool fromPad) {
        offered.push_back((fromPad ? "pad " : "") + name);
        return name != "Down";  // the stick's directions are no binding: it waits on
    });
    pad("Down");
    key("P");
    EXPECT_FALSE(eng->ui().capturing());
    EXPECT_EQ(offered, (std::vector<std::string>{"pad Down", "P"}));
    EXPECT_FALSE(open("PausePanel")) << "the captured key pressed nothing";
    key("P");
    EXPECT_TRUE(open("PausePanel"));
    EXPECT_EQ(clicks(), std::vector<std::string>{"Pause"});
}

}  // namespace
