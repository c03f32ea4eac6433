/*
 * Checks how queued input turns into button presses, releases and clicks, and then how disabled
 * buttons are drawn, how sound sources overlap and how losing the focus stops time. The button
 * tests share a fixture that writes a small scene to a temporary folder, loads it and lets each
 * button report to a Pad on its own object. Events take effect only when the engine steps, so a
 * test queues an event, steps, and then reads the logs. The last three tests build their own
 * engine, one of them with a video backend that records text colours.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AudioClip.h"
#include "engine/content/Registry.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Widgets.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

// Stands on the same object as the button under test and writes down which of its ops were called.
// Each Pad has its own log, so the order of calls is kept within one button but not between two.
class Pad final : public engine::Component {
public:
    std::vector<std::string> log;
    void Down() { log.push_back(gameObject().name() + " down"); }
    void Up() { log.push_back(gameObject().name() + " up"); }
    void Click() { log.push_back(gameObject().name() + " click"); }
};

struct UiTest : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();
    // The Pad type and its ops are registered before the content loads, because the scene refers
    // to them by name. The closing step runs one frame before a test sends its first event.
    void SetUp() override {
        eng->registry()
            .add<Pad>("Pad")
            .op("Down", &Pad::Down)
            .op("Up", &Pad::Up)
            .op("Click", &Pad::Click);
        testsupport::writeSettings(dir, R"(["S"])");
        // Builds one button's JSON with its three events aimed at the Pad beside it. The name and
        // key are pasted in unescaped, so they must not hold quotes or backslashes. At 200 wide,
        // Left covers window x 100 to 300, Back 400 to 600 and Front 450 to 650.
        auto button = [](const std::string& name, int x, const std::string& key) {
            return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
                   R"(, 0], "components": [{"type": "Pad"}, {"type": "Button", "size": [200, 100], "key": ")" +
                   key + R"(", "onPress": [{"target": "Canvas/)" + name +
                   R"(", "op": "Down"}], "onRelease": [{"target": "Canvas/)" + name +
                   R"(", "op": "Up"}], "onClick": [{"target": "Canvas/)" + name +
                   R"(", "op": "Click"}]}]})";
        };
        dir.write(
            "scenes/S.json",
            R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                button("Left", -300, "A") + "," + button("Back", 0, "") + "," +
                button("Front", 50, "") + "]}]}");
        auto errors = eng->loadContent(dir.path());
        // The message is evaluated only when the assertion fails, so front() is never called on an
        // empty list.
        ASSERT_TRUE(errors.empty()) << errors.front().text();
        eng->start();
        eng->step(0.016f);
    }
    // Neither lookup is checked, so the name must be one of the scene's three buttons. It also
    // serves a button that has been switched off, as the hidden Front shows.
    std::vector<std::string>& log(const std::string& n) {
        return eng->find("Canvas/" + n)->getComponent<Pad>()->log;
    }
    // Steps after every event, so a press and its release fall in different frames.
    void pointer(engine::InputEvent::Type t, int id, float px, float py) {
        engine::InputEvent e;
        e.type = t;
        e.pointerId = id;
        e.position = {px, py};
        eng->queueEvent(e);
        eng->step(0.016f);
    }
};

using T = engine::InputEvent::Type;

TEST_F(UiTest, PointerPressReleaseAndClickReachTheTopmostButton) {
    // Canvas (0, 0) is the middle of the 1000 x 600 window; Front overlaps Back and is drawn later.
    pointer(T::PointerDown, 0, 540, 300);
    pointer(T::PointerUp, 0, 540, 300);
    EXPECT_EQ(log("Front"), (std::vector<std::string>{"Front down", "Front up", "Front click"}));
    EXPECT_TRUE(log("Back").empty());
    // Released elsewhere: no click.
    pointer(T::PointerDown, 0, 420, 300);  // canvas x -80: Back only
    // Window x 900 is canvas x 400, beyond every button. Back is still told of the release because
    // it was the one pressed.
    pointer(T::PointerUp, 0, 900, 50);
    EXPECT_EQ(log("Back"), (std::vector<std::string>{"Back down", "Back up"}));
}

// Each pointer id holds its own button: lifting finger 1 completes Left's click, while Front, held
// by finger 2, has logged only its press.
TEST_F(UiTest, TwoTouchesHoldTwoButtonsAtOnce) {
    pointer(T::PointerDown, 1, 200, 300);  // Left
    pointer(T::PointerDown, 2, 560, 300);  // Front
    pointer(T::PointerUp, 1, 200, 300);
    EXPECT_EQ(log("Left"), (std::vector<std::string>{"Left down", "Left up", "Left click"}));
    EXPECT_EQ(log("Front"), (std::vector<std::string>{"Front down"}));
}

TEST_F(UiTest, KeysPressBoundButtonsAndHiddenButtonsIgnoreEverything) {
    engine::InputEvent down{T::KeyDown, "A", 0, {}};
    eng->queueEvent(down);
    eng->step(0.016f);
    EXPECT_TRUE(eng->input().getKeyDown("A"));
    // A step with no new event separates the two queries: getKeyDown() drops back to false while
    // getKey() stays true until the key comes up.
    eng->step(0.016f);
    EXPECT_FALSE(eng->input().getKeyDown("A"));  // pressed this frame only
    EXPECT_TRUE(eng->input().getKey("A"));
    eng->queueEvent({T::KeyUp, "A", 0, {}});
    eng->step(0.016f);
    EXPECT_TRUE(eng->input().getKeyUp("A"));
    EXPECT_EQ(log("Left"), (std::vector<std::string>{"Left down", "Left up", "Left click"}));

    eng->find("Canvas/Front")->setActive(false);
    pointer(T::PointerDown, 0, 540, 300);
    pointer(T::PointerUp, 0, 540, 300);
    EXPECT_TRUE(log("Front").empty());
    EXPECT_EQ(log("Back").size(), 3u);  // now on top
}

TEST_F(UiTest, AButtonHiddenWhileHeldLetsGo) {
    pointer(T::PointerDown, 1, 200, 300);
    eng->find("Canvas/Left")->setActive(false);
    // No step runs between hiding the button and this check, so the release has to happen inside
    // setActive(false) itself.
    EXPECT_EQ(log("Left"), (std::vector<std::string>{"Left down", "Left up"}));
}

TEST_F(UiTest, AButtonThatIsNotInteractableDoesNothingAndCoversWhatIsBehindIt) {
    auto* front = eng->find("Canvas/Front")->getComponent<engine::Button>();
    auto* left = eng->find("Canvas/Left")->getComponent<engine::Button>();
    front->interactable = false;
    left->interactable = false;
    pointer(T::PointerDown, 0, 540, 300);  // Front lies over Back here
    pointer(T::PointerUp, 0, 540, 300);
    eng->queueEvent({T::KeyDown, "A", 0, {}});
    eng->queueEvent({T::KeyUp, "A", 0, {}});
    eng->step(0.016f);
    // Direct calls bypass the event queue, so this shows that the button itself refuses while it
    // is not interactable.
    front->press();  // as a script or a bot would
    front->release(true);
    EXPECT_TRUE(log("Front").empty());
    EXPECT_TRUE(log("Back").empty());
    EXPECT_TRUE(log("Left").empty());

    // Held while it turns off: it lets go, but the release is no click.
    left->interactable = true;
    pointer(T::PointerDown, 1, 200, 300);
    left->interactable = false;
    pointer(T::PointerUp, 1, 200, 300);
    EXPECT_EQ(log("Left"), (std::vector<std::string>{"Left down", "Left up"}));
}

// Keeps the colours of the texts drawn in a frame.
class TextColours final : public engine::VideoBackend {
public:
    std::vector<engine::Color> colours;
    bool headless() const override { return true; }
    void pollEvents(std::vector<engine::InputEvent>&) override {}
    engine::Vec2 outputSize() const override { return {1000, 600}; }
    // Clearing here means that after a step the list holds the texts of the latest frame alone.
    void beginFrame(engine::Color) override { colours.clear(); }
    void drawSprite(const engine::SpriteAsset&, const engine::SpriteDraw&) override {}
    void fillRect(const engine::Rect&, engine::Color) override {}
    void drawText(std::string_view, const engine::TextDraw& d) override {
        colours.push_back(d.color);
    }
    void setClip(const engine::Rect&) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&, std::string&) override { return false; }
    void setFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    void openURL(const std::string&) override {}
};

TEST(UiLookTest, AButtonOutOfReachDrawsItsWholeSubtreeInItsDisabledColour) {
    engine::Log::setEchoToStderr(false);
    auto video = std::make_unique<TextColours>();
    // Taken before the move: the engine then owns the backend, and this reference stays good for
    // as long as the engine lives.
    TextColours& drawn = *video;
    engine::Engine eng(
        engine::EngineConfig{}, std::move(video), std::make_unique<engine::NullAudioBackend>(),
        std::make_unique<engine::MemoryPrefStore>(), std::make_unique<engine::SeededRandom>(1));
    testsupport::TempDir dir;
    testsupport::writeSettings(dir, R"(["S"])");
    dir.write("scenes/S.json",
              R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Buy", "components": [{"type": "Button", "disabledColor": "#808080"}],
         "children": [{"name": "Price", "components": [{"type": "Text", "text": "50", "color": "#ffffff"}]}]}]}]})");
    auto errors = eng.loadContent(dir.path());
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    eng.start();
    eng.step(0.016f);
    ASSERT_EQ(drawn.colours.size(), 1u);
    EXPECT_EQ(drawn.colours[0], (engine::Color{1, 1, 1, 1}));
    eng.find("Canvas/Buy")->getComponent<engine::Button>()->interactable = false;
    eng.step(0.016f);
    ASSERT_EQ(drawn.colours.size(), 1u);
    // The text is white, so the tint shows unchanged: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(drawn.colours[0].r, 128 / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(drawn.colours[0].a, 1.f);
}

TEST(AudioTest, PlayRestartsItsOwnSourceWhileOtherSourcesOverlap) {
    auto eng = testsupport::bareEngine();
    engine::AudioClip clip;
    clip.name = "hit";
    auto& a = eng->createObject("A").addComponent<engine::AudioSource>();
    auto& b = eng->createObject("B").addComponent<engine::AudioSource>();
    a.clip.clip = &clip;
    b.clip.clip = &clip;
    a.play();
    b.play();
    EXPECT_TRUE(a.isPlaying());
    a.play();  // cuts its own previous sound only
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_EQ(a.playCount(), 2);
    // Three calls to play() leave three entries, so cutting a sound short does not remove it from
    // the history.
    EXPECT_EQ(eng->audio().history().size(), 3u);
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    eng->audio().setMuted(true);
    // The cast is unchecked and relies on bareEngine() supplying a NullAudioBackend.
    EXPECT_TRUE(static_cast<engine::NullAudioBackend&>(eng->audioBackend()).muted());
}

TEST(AppPauseTest, BackgroundFreezesGameTimeAndSound) {
    auto eng = testsupport::bareEngine();
    eng->queueEvent({engine::InputEvent::Type::FocusLost, "", 0, {}});
    eng->step(0.5f);
    EXPECT_DOUBLE_EQ(eng->time().time, 0.0);
    EXPECT_TRUE(static_cast<engine::NullAudioBackend&>(eng->audioBackend()).paused());
    eng->queueEvent({engine::InputEvent::Type::FocusGained, "", 0, {}});
    eng->step(0.5f);
    // Only the second half second counts: the focus events act within the step that receives them,
    // before its time is added.
    EXPECT_DOUBLE_EQ(eng->time().time, 0.5);
}

}  // namespace
