// The battle HUD laid out on phones and desktops: the edge clusters keep their distance to the
// screen's edges at every shape, and nothing is cut off.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/ui/Widgets.h"
#include "game/menus/LevelController.h"
#include "support/TestGame.h"

namespace {

TEST(HudLayout, EdgeClustersStayAtTheScreensEdgesAtEveryShape) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    game::LevelController::this_Level = 1;
    game.start();
    game.engine().loadScene("Play");
    game.frames(2);
    auto& video = static_cast<engine::NullVideoBackend&>(game.engine().video());
    auto* hud = game.find("Canvas/HUD");
    ASSERT_NE(hud, nullptr);

    // The gap between each anchored control and its edges at 5:3 is the gap at every shape.
    struct Gap {
        float left, right, top, bottom;
    };
    auto gaps = [&](engine::Vec2 visible) {
        std::map<std::string, Gap> out;
        for (auto& child : hud->children()) {
            auto* b = child->getComponent<engine::Button>();
            if (!b || !child->getComponent<engine::Anchor>()) continue;
            const engine::Rect r = engine::UISystem::bounds(*b);
            out[child->name()] = {r.left() + visible.x / 2, visible.x / 2 - r.right(),
                                  visible.y / 2 - r.top(), r.bottom() + visible.y / 2};
        }
        return out;
    };
    const auto base = gaps({1000, 600});
    for (const char* name :
         {"Left", "Right", "Strike", "Jump", "Skill2", "Skill3", "Skill4", "Skill5", "Pause"})
        EXPECT_TRUE(base.count(name)) << name << " is not anchored";

    struct Shape {
        const char* name;
        engine::Vec2 px;
    };
    for (const Shape& s :
         {Shape{"16:9", {1920, 1080}}, Shape{"19.5:9", {2340, 1080}}, Shape{"5:3", {1000, 600}}}) {
        video.setSize(s.px);
        game.frames(1);
        const engine::Vec2 visible = game.engine().renderer().visibleCanvas();
        for (auto& [name, g] : gaps(visible)) {
            const Gap& b = base.at(name);
            const std::string edge =
                game.find("Canvas/HUD/" + name)->getComponent<engine::Anchor>()->edge;
            const bool left = edge.find("eft") != std::string::npos;
            const bool right = edge.find("ight") != std::string::npos;
            EXPECT_NEAR(left    ? g.left
                        : right ? g.right
                                : 0,
                        left    ? b.left
                        : right ? b.right
                                : 0,
                        0.01)
                << name << " at " << s.name;
            for (float gap : {g.left, g.right, g.top, g.bottom})
                EXPECT_GE(gap, 0) << name << " cut off at " << s.name;
        }
    }
}

}  // namespace
