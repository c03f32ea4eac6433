#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"
#include "support/TempDir.h"

namespace {

/// Records where every sprite of a frame went (by the sprite's tint, which names it here) and
/// every text drawn.
class RecordingVideo final : public engine::VideoBackend {
public:
    // Holds only the latest frame, because beginFrame clears it. A test that compares two frames
    // must copy the map before it steps again. Two draws with the same name in one frame leave
    // only the later position.
    std::map<std::string, engine::Vec2> at;
    std::vector<std::string> texts;
    bool headless() const override { return true; }
    void pollEvents(std::vector<engine::InputEvent>&) override {}
    engine::Vec2 outputSize() const override { return {1000, 600}; }
    void beginFrame(engine::Color) override {
        at.clear();
        texts.clear();
    }
    void drawSprite(const engine::SpriteAsset&, const engine::SpriteDraw& d) override {
        at[name(d.tint)] = d.dst.center;
    }
    // Filled rectangles share the map with sprites, so a coloured shape is found whichever of the
    // two calls draws it.
    void fillRect(const engine::Rect& r, engine::Color c) override { at[name(c)] = r.center; }
    void drawText(std::string_view s, const engine::TextDraw&) override { texts.emplace_back(s); }
    void setClip(const engine::Rect&) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&, std::string&) override { return false; }
    void setFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    void openURL(const std::string&) override {}

    // The tints in the scene must stay far enough apart for these thresholds. For example #808080
    // gives about 0.502 for red and green, which is within 0.05 of 0.5 and so reads as "ui". White
    // fails every test and falls through to "backdrop".
    static std::string name(engine::Color c) {
        if (c.r > 0.9f && c.g < 0.1f) return "hero";
        if (c.g > 0.9f && c.r < 0.1f) return "arm";
        if (c.b > 0.9f && c.r < 0.1f) return "other";
        if (std::abs(c.r - 0.5f) < 0.05f && std::abs(c.g - 0.5f) < 0.05f) return "ui";
        return "backdrop";
    }
};

struct ScreenEffectsTest : ::testing::Test {
    testsupport::TempDir dir;
    // Not owned: the engine holds the backend, so this pointer is good only as long as `eng`
    // lives.
    RecordingVideo* video = nullptr;
    std::unique_ptr<engine::Engine> eng;

    void SetUp() override {
        auto v = std::make_unique<RecordingVideo>();
        // The pointer has to be taken before the move below, which leaves `v` empty.
        video = v.get();
        eng = std::make_unique<engine::Engine>(
            engine::EngineConfig{}, std::move(v), std::make_unique<engine::NullAudioBackend>(),
            std::make_unique<engine::MemoryPrefStore>(), std::make_unique<engine::SeededRandom>(1));
        dir.write("settings.json", R"({"scenes": ["S"], "sortingLayers": ["Default"]})");
        dir.write(
            "sprites/dot.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20"/></svg>)");
        auto sprite = [](const char* color) {
            return std::string(R"({"type": "SpriteRenderer", "sprite": "dot", "color": ")") +
                   color + "\"}";
        };
        // Camera size 5 on a 1000 x 600 window: 60 pixels to the world unit, (0, 0) at (500, 300).
        dir.write("scenes/S.json", R"({"objects": [
            {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "Hero", "position": [1, 0], "components": [)" +
                                       sprite("#ff0000") + R"(],
             "children": [{"name": "Arm", "position": [0, 1], "components": [)" +
                                       sprite("#00ff00") + R"(]}]},
            {"name": "Other", "position": [-2, 0], "components": [)" +
                                       sprite("#0000ff") + R"(]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
             {"name": "Label", "components": [{"type": "Image", "size": [50, 50], "color": "#808080"}]}]}]})");
        auto errors = eng->loadContent(dir.path());
        // The message is evaluated only when the assertion fails, so `front()` is not called on an
        // empty list.
        ASSERT_TRUE(errors.empty()) << errors.front().text();
        ASSERT_TRUE(eng->start());
        // Draws one frame, so that each test begins with the resting positions already recorded.
        step();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) eng->step(1.f / 60.f);
    }
    engine::ScreenEffects& fx() { return eng->renderer().effects(); }
    engine::Vec3 worldOf(const char* path) { return eng->find(path)->transform().position(); }
};

TEST_F(ScreenEffectsTest, AShakeMovesOnlyThePictureAndFadesBack) {
    const auto rest = video->at;
    ASSERT_FLOAT_EQ(rest.at("hero").x, 560);
    ASSERT_FLOAT_EQ(rest.at("arm").y, 240);

    fx().shake(0.5f, 0.3f);
    step();
    // The shake moves every world sprite alike, never the UI.
    const engine::Vec2 shake = video->at.at("other") - rest.at("other");
    EXPECT_GT(std::abs(shake.x) + std::abs(shake.y), 0.5f);
    EXPECT_EQ(video->at.at("ui"), rest.at("ui"));
    for (const char* part : {"hero", "arm"})
        EXPECT_NEAR((video->at.at(part) - rest.at(part) - shake).x, 0, 0.01f) << part;
    // Where things are does not change.
    EXPECT_EQ(worldOf("Hero"), (engine::Vec3{1, 0, 0}));

    step(20);
    EXPECT_EQ(video->at, rest);
}

// A flash tints its object and everything under it, nothing else, fully for its time and then
// fading back to the object's own colours over as long again.
TEST_F(ScreenEffectsTest, AFlashTintsItsObjectAndItsChildrenThenFades) {
    const engine::Color red = engine::Color::rgba8(255, 0, 0);
    const engine::Color white{};
    fx().flash(*eng->find("Hero"), red, 0.1f);
    step();
    EXPECT_EQ(fx().flashTint(*eng->find("Hero")), red);
    EXPECT_EQ(fx().flashTint(*eng->find("Hero/Arm")), red);
    EXPECT_EQ(fx().flashTint(*eng->find("Other")), white);
    // Drawn with it: the green arm under a red flash comes out black.
    EXPECT_EQ(video->at.count("arm"), 0u);
    step(8);  // 0.15 s: half way back
    const engine::Color half = fx().flashTint(*eng->find("Hero"));
    EXPECT_NEAR(half.g, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(half.r, 1.f);
    step(4);
    EXPECT_EQ(fx().flashTint(*eng->find("Hero")), white);
    EXPECT_FALSE(fx().anyFlash());
    EXPECT_EQ(video->at.count("arm"), 1u);
}

TEST_F(ScreenEffectsTest, FloatingTextsAndBurstsLiveTheirTimeAndAreCapped) {
    engine::ScreenEffects::TextStyle style;
    style.seconds = 0.5f;
    fx().floatText({0, 0, 0}, "128", style);
    step();
    EXPECT_EQ(video->texts, (std::vector<std::string>{"128"}));
    // Together with the first step this is 31 frames, about 0.517 s, just past the text's 0.5 s.
    step(30);
    EXPECT_TRUE(video->texts.empty());
    EXPECT_TRUE(fx().texts().empty());

    // The count must be no smaller than kMaxItems, or the size check below could not hold. The
    // last text added has to survive the cap.
    for (int i = 0; i < 100; ++i) fx().floatText({0, 0, 0}, std::to_string(i), style);
    ASSERT_EQ(fx().texts().size(), engine::ScreenEffects::kMaxItems);
    EXPECT_EQ(fx().texts().back().text, "99");

    // A scene change leaves nothing behind.
    ASSERT_TRUE(eng->loadScene("S"));
    step();
    EXPECT_TRUE(fx().texts().empty());
}

}  // namespace
