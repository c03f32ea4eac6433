// UI anchored to the screen's edges, the bars beside the view, and the portrait notice.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "support/TestGame.h"

namespace {

// A canvas in a bare engine whose window can take any size. Anchors follow a new size during a
// step, so resize steps once before positions are read.
struct AnchorTest : ::testing::Test {
    std::unique_ptr<engine::Engine> eng = testsupport::bareEngine();
    engine::NullVideoBackend& video() {
        // setSize belongs to the null backend, so this cast holds only while bareEngine is built
        // on one.
        return static_cast<engine::NullVideoBackend&>(eng->video());
    }
    engine::GameObject* canvas = nullptr;
    int clicks = 0;

    void SetUp() override {
        canvas = &eng->createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
    }
    // The place given is the one in the plain 1000 x 600 view; the anchor moves the object outward
    // from there.
    engine::GameObject& anchored(const std::string& edge, engine::Vec2 at) {
        auto& o = canvas->createChild(edge);
        o.transform().localPosition = {at.x, at.y, 0};
        o.addComponent<engine::Anchor>().edge = edge;
        return o;
    }
    void resize(engine::Vec2 px) {
        video().setSize(px);
        eng->step(0.016f);
    }
};

TEST_F(AnchorTest, EdgesFollowTheScreenAtEveryShape) {
    auto& left = anchored("left", {-420, -230});
    auto& right = anchored("right", {385, -215});
    auto& top = anchored("topRight", {450, 250});
    auto& dim = anchored("stretch", {0, 0});
    struct Case {
        const char* shape;
        engine::Vec2 px;
        float side, up;  // canvas units each bar adds on a side, above and below
    };
    // The view is scaled to fit, and what is left over becomes bars. At 1920 x 1080 the height
    // gives 1.8 px a unit, so the width is 1066.7 units and each side gains 33.3. At 1024 x 768
    // the width gives 1.024, so the height is 750 units, 75 more above and below. Returning to 5:3
    // shows that offsets are counted from the original place and do not add up.
    for (const Case& c :
         {Case{"5:3", {1000, 600}, 0, 0}, Case{"16:9", {1920, 1080}, 1920 / 1.8f / 2 - 500, 0},
          Case{"19.5:9", {2340, 1080}, 150, 0}, Case{"4:3", {1024, 768}, 0, 75},
          Case{"5:3 again", {1000, 600}, 0, 0}}) {
        resize(c.px);
        EXPECT_NEAR(left.transform().localPosition.x, -420 - c.side, 1e-3) << c.shape;
        EXPECT_NEAR(left.transform().localPosition.y, -230, 1e-3) << c.shape;
        EXPECT_NEAR(right.transform().localPosition.x, 385 + c.side, 1e-3) << c.shape;
        EXPECT_NEAR(top.transform().localPosition.x, 450 + c.side, 1e-3) << c.shape;
        EXPECT_NEAR(top.transform().localPosition.y, 250 + c.up, 1e-3) << c.shape;
        // Stretching scales instead of moving: with 150 units a side, 1300 / 1000 = 1.3.
        EXPECT_NEAR(dim.transform().localScale.x, (1000 + 2 * c.side) / 1000, 1e-4) << c.shape;
        EXPECT_NEAR(dim.transform().localScale.y, (600 + 2 * c.up) / 600, 1e-4) << c.shape;
    }
}

TEST_F(AnchorTest, AButtonInTheBarIsPressedWhereItIsDrawn) {
    // The bar adds 150 units here, taking -450 to -600, beyond the view's own edge at -500.
    auto& left = anchored("left", {-450, 0});
    auto& b = left.addComponent<engine::Button>();
    b.size = {80, 80};
    resize({2340, 1080});  // 1.8 px a canvas unit; the view starts 270 px in
    // Drawn at canvas x -600: pixel 1170 - 600 * 1.8 = 90, in the left bar.
    engine::InputEvent down{engine::InputEvent::Type::PointerDown, "", 1, {90, 540}};
    eng->queueEvent(down);
    eng->step(0.016f);
    EXPECT_TRUE(b.pressed());
}

TEST_F(AnchorTest, PortraitHoldsTheGameAndIgnoresTaps) {
    auto& b = canvas->createChild("B").addComponent<engine::Button>();
    // Covers the whole view, so the tap in the middle would press it if it got through.
    b.size = {1000, 600};
    resize({600, 1000});
    EXPECT_TRUE(eng->renderer().portrait());
    // Read after resize, which has already stepped the engine once.
    const double before = eng->time().time;
    engine::InputEvent tap{engine::InputEvent::Type::PointerDown, "", 1, {300, 500}};
    eng->queueEvent(tap);
    eng->step(0.5f);
    EXPECT_EQ(eng->time().time, before);
    EXPECT_FALSE(b.pressed());
    resize({1000, 600});
    // The step inside resize is already in landscape, so time moves again without another one.
    EXPECT_GT(eng->time().time, before);
}

}  // namespace
