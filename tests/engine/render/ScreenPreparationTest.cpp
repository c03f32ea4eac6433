/*
 * Checks how a background scene load prepares the art of the coming screen and how long it waits
 * for it. The fixture writes an empty start scene and a battle scene, and gives the engine a video
 * backend that notes each preparation request and reports completion through a flag the tests
 * control. Starting a load fills the list of requests; stepping the engine then shows whether the
 * scene changes. One test raises the flag to release the load, the other leaves it down until the
 * time limit passes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SpriteAsset.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

namespace {

/// A window that records what it is asked to prepare and says when that is done.
class PreparingVideo final : public engine::VideoBackend {
public:
    struct Asked {
        std::string sprite;
        engine::Vec2 pixels;
        bool largeToo;
    };
    // Grows over the whole test and is not cleared. It can be compared directly with the battle
    // scene's art because the start scene has no objects that would add requests.
    std::vector<Asked> asked;
    // Stays false until a test sets it, so by default the art counts as unfinished.
    bool done = false;

    bool headless() const override { return false; }
    void pollEvents(std::vector<engine::InputEvent>&) override {}
    engine::Vec2 outputSize() const override { return {1000, 600}; }
    void prepareSprite(const engine::SpriteAsset& s, engine::Vec2 px, bool largeToo) override {
        asked.push_back({s.name, px, largeToo});
    }
    bool spritesPrepared() const override { return done; }
    void beginFrame(engine::Color) override {}
    void drawSprite(const engine::SpriteAsset&, const engine::SpriteDraw&) override {}
    void fillRect(const engine::Rect&, engine::Color) override {}
    void drawText(std::string_view, const engine::TextDraw&) override {}
    void setClip(const engine::Rect&) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&, std::string&) override { return false; }
    void setFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    void openURL(const std::string&) override {}
};

// A battle-like screen: a camera 10 units tall, a sprite doubled by its parent, one hidden, and a
// canvas image.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Holder", "scale": [2, 2], "children": [
    {"name": "Wall", "components": [{"type": "SpriteRenderer", "sprite": "wall"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "dot"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Badge", "components": [{"type": "Image", "sprite": "dot", "size": [200, 100]}]}]}]})";

class ScreenPreparationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The echo setting is static and outlives the fixture, which is why TearDown turns it back
        // on for later tests.
        engine::Log::setEchoToStderr(false);
        dir_.write("settings.json", R"({"scenes": ["Start", "Battle"]})");
        dir_.write("scenes/Start.json", R"({"objects": []})");
        dir_.write("scenes/Battle.json", kScene);
        dir_.write("sprites/wall.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"/>)");
        dir_.write("sprites/dot.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
        auto video = std::make_unique<PreparingVideo>();
        // Taken before the move; the engine owns the backend afterwards, so the pointer must not
        // be used once `engine_` is gone.
        video_ = video.get();
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineConfig{}, std::move(video), std::make_unique<engine::NullAudioBackend>(),
            std::make_unique<engine::MemoryPrefStore>(), std::make_unique<engine::SeededRandom>(1));
        auto problems = engine_->loadContent(dir_.path());
        // Reports every content problem separately first, since the assertion below would end the
        // setup without naming them.
        for (auto& p : problems) ADD_FAILURE() << p.text();
        ASSERT_TRUE(problems.empty());
        ASSERT_TRUE(engine_->start());
        engine_->step(0.016f);
    }
    void TearDown() override { engine::Log::setEchoToStderr(true); }
    std::string scene() const { return engine_->activeScene()->name(); }

    testsupport::TempDir dir_;
    PreparingVideo* video_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ScreenPreparationTest, ABackgroundLoadAsksForTheScreensArtAtItsDrawnSizeAndWaitsForIt) {
    auto load = engine_->loadSceneAsync("Battle");
    ASSERT_TRUE(load);
    // 60 pixels a unit in a 600-pixel view of 10 units: the wall (1 x 0.5 units, doubled) is
    // 120 x 60; the canvas is 1:1 at this window size. The hidden sprite is asked for as one
    // that may wait if it is slow to make.
    const struct {
        const char* sprite;
        float w, h;
        // True for art that is visible as the screen opens, false for the sprite on the inactive
        // object.
        bool largeToo;
    } expected[] = {{"wall", 120, 60, true}, {"dot", 12, 12, false}, {"dot", 200, 100, true}};
    // The requests are compared before any step, so they must be made inside loadSceneAsync
    // itself. The wall's 100 pixels count as 1 unit, so the 10-pixel dot is 0.1 units, doubled by
    // its parent to 0.2, which gives 12 pixels at 60 a unit. The dot appears twice because its two
    // uses need different sizes. The size is asserted first because the loop indexes the list by
    // the expected count.
    ASSERT_EQ(video_->asked.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(video_->asked[i].sprite, expected[i].sprite) << i;
        EXPECT_FLOAT_EQ(video_->asked[i].pixels.x, expected[i].w) << i;
        EXPECT_FLOAT_EQ(video_->asked[i].pixels.y, expected[i].h) << i;
        EXPECT_EQ(video_->asked[i].largeToo, expected[i].largeToo) << i;
    }

    // Ten frames of 0.016 s are only 0.16 s, well inside the one-second limit, so it is the
    // unfinished art that holds the load here and keeps its progress below 0.9.
    for (int i = 0; i < 10; ++i) engine_->step(0.016f);
    EXPECT_EQ(scene(), "Start");
    EXPECT_LT(load->progress(), 0.9f);
    video_->done = true;
    // Two frames are allowed between the art being ready and the new scene being active.
    engine_->step(0.016f);
    engine_->step(0.016f);
    EXPECT_EQ(scene(), "Battle");
    EXPECT_TRUE(load->isDone());
}

TEST_F(ScreenPreparationTest, ArtThatTakesTooLongDoesNotHoldTheLoadPastASecond) {
    auto load = engine_->loadSceneAsync("Battle");
    // `done` stays false throughout this test. Nine frames make 0.9 s, still under the limit, and
    // the three below bring the total to 1.2 s, so the load must go ahead without the art.
    for (int i = 0; i < 9; ++i) engine_->step(0.1f);
    EXPECT_EQ(scene(), "Start");
    for (int i = 0; i < 3; ++i) engine_->step(0.1f);
    EXPECT_EQ(scene(), "Battle");
}

}  // namespace
