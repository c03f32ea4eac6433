// The battle HUD laid out on phones and desktops: the edge clusters keep their distance to the
// screen's edges at every shape, and nothing is cut off.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameSettings.h"
#include "game/menus/LevelController.h"
#include "support/TestGame.h"

namespace {

/// A HUD control and the anchor that carries it (its own or a cluster's).
struct Placed {
    engine::Button* button;
    std::string edge;
};

/// Level 1's battle, its HUD laid out.
void openBattle(testsupport::TestGame& game) {
    game::LevelController::this_Level = 1;
    game.start();
    game.engine().loadScene("Play");
    game.frames(2);
}

TEST(HudLayout, EdgeClustersStayAtTheScreensEdgesAtEveryShape) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    openBattle(game);
    auto& video = static_cast<engine::NullVideoBackend&>(game.engine().video());
    auto* hud = game.find("Canvas/HUD");
    ASSERT_NE(hud, nullptr);

    std::map<std::string, Placed> controls;
    std::function<void(engine::GameObject&, const std::string&)> walk = [&](engine::GameObject& o,
                                                                            std::string edge) {
        if (auto* a = o.getComponent<engine::Anchor>()) edge = a->edge;
        auto* b = o.getComponent<engine::Button>();
        if (b && b->size.x > 0 && o.activeInHierarchy()) controls[o.name()] = {b, edge};
        for (auto& ch : o.children()) walk(*ch, edge);
    };
    walk(*hud, "");
    for (const char* name :
         {"Left", "Right", "Strike", "Jump", "Skill2", "Skill3", "Skill4", "Skill5", "Pause"}) {
        ASSERT_TRUE(controls.count(name)) << name;
        EXPECT_FALSE(controls[name].edge.empty()) << name << " is not anchored";
    }

    // The gap between each control and the edge it is anchored to is the same at every shape.
    auto gapToEdge = [](const Placed& p, engine::Vec2 visible) {
        const engine::Rect r = engine::UISystem::bounds(*p.button);
        if (p.edge.find("eft") != std::string::npos) return r.left() + visible.x / 2;
        if (p.edge.find("ight") != std::string::npos) return visible.x / 2 - r.right();
        return 0.f;
    };
    std::map<std::string, float> base;
    for (auto& [name, p] : controls) base[name] = gapToEdge(p, {1000, 600});

    struct Shape {
        const char* name;
        engine::Vec2 px;
    };
    for (const Shape& s :
         {Shape{"16:9", {1920, 1080}}, Shape{"19.5:9", {2340, 1080}}, Shape{"5:3", {1000, 600}}}) {
        video.setSize(s.px);
        game.frames(1);
        const engine::Vec2 visible = game.engine().renderer().visibleCanvas();
        const engine::Rect screen{{0, 0}, visible};
        for (auto& [name, p] : controls) {
            EXPECT_NEAR(gapToEdge(p, visible), base[name], 0.01) << name << " at " << s.name;
            // What is drawn stays on screen (a touch area may reach past the edge).
            engine::Rect r = engine::UISystem::bounds(*p.button);
            if (auto* img = p.button->gameObject().getComponent<engine::Image>())
                r.size = img->size;
            EXPECT_TRUE(r.left() >= screen.left() && r.right() <= screen.right() &&
                        r.bottom() >= screen.bottom() && r.top() <= screen.top())
                << name << " cut off at " << s.name;
        }
    }
}

// Left-handed: the walk pad moves to the right edge, the action pad to the left with the strike
// button nearest the edge, at the same gaps as the right-handed layout; the switch made on the
// pause panel's settings takes effect in the battle at once, and both hands survive a screen
// that changes shape.
TEST(HudLayout, TheLeftHandedLayoutMirrorsThePadsAtTheScreensEdges) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    openBattle(game);
    auto& video = static_cast<engine::NullVideoBackend&>(game.engine().video());
    video.setSize({2340, 1080});
    game.frames(1);
    const float halfWidth = game.engine().renderer().visibleCanvas().x / 2;
    auto box = [&](const char* path) {
        return engine::UISystem::bounds(*game.find(path)->getComponent<engine::Button>());
    };
    const engine::Rect left = box("Canvas/HUD/WalkPad/Left"),
                       strike = box("Canvas/HUD/ActionPad/Strike"),
                       skill2 = box("Canvas/HUD/ActionPad/Skill2");

    game::GameSettings::setLeftHanded(game.engine(), true);
    game.frames(1);
    video.setSize({1000, 600});  // and back: the anchors follow their new sides
    game.frames(1);
    video.setSize({2340, 1080});
    game.frames(1);
    const engine::Rect mLeft = box("Canvas/HUD/WalkPad/Left"),
                       mRight = box("Canvas/HUD/WalkPad/Right"),
                       mStrike = box("Canvas/HUD/ActionPad/Strike"),
                       mSkill2 = box("Canvas/HUD/ActionPad/Skill2");
    EXPECT_NEAR(mStrike.left() + halfWidth, halfWidth - strike.right(), 0.01)
        << "the strike button as far from the left edge as it was from the right";
    EXPECT_NEAR(halfWidth - mRight.right(), left.left() + halfWidth, 0.01);
    EXPECT_LT(mLeft.center.x, mRight.center.x) << "the left arrow stays on the left";
    EXPECT_NEAR(mSkill2.center.x, -skill2.center.x, 0.01);
    EXPECT_NEAR(mStrike.center.y, strike.center.y, 0.01);

    game::GameSettings::setLeftHanded(game.engine(), false);
    game.frames(1);
    EXPECT_NEAR(box("Canvas/HUD/ActionPad/Strike").center.x, strike.center.x, 0.01);
    EXPECT_NEAR(box("Canvas/HUD/WalkPad/Left").center.x, left.center.x, 0.01);
}

}  // namespace
