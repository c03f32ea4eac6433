#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/FighterFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using fightertest::Fighter;

constexpr float kGround = -4.7f;  // where every character's feet are
// The tallest boss stands about six units over the ground; a little more for its swings.
constexpr float kTallest = 6.4f;

struct View {
    engine::Vec2 center;
    float halfW, halfH;
    /// A world height as a canvas y (canvas: 600 units high, 0 in the middle, y up).
    [[nodiscard]] float canvasY(float worldY) const {
        return (worldY - center.y) / halfH * engine::Canvas::kHeight / 2;
    }
};

View view(Fighter& f) {
    engine::GameObject* cam = f.engine().find("Main Camera");
    auto* c = cam->getComponent<engine::Camera>();
    const engine::Vec3 p = cam->transform().position();
    return {{p.x, p.y}, c->orthographicSize * c->aspect, c->orthographicSize};
}

engine::Rect canvasRect(const engine::GameObject& o, engine::Vec2 size) {
    const engine::Vec3 p = o.transform().position();
    const engine::Vec3 s = o.transform().lossyScale();
    return {{p.x, p.y}, {std::abs(size.x * s.x), std::abs(size.y * s.y)}};
}

// Every control of the battle sits below the lane's ground line or above the tallest boss, so no
// button covers a character standing in the lane; the top-right corner stays free for the banner
// ad.
TEST(BattleLayout, ControlsStayClearOfTheLaneAndOfTheAdCorner) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open();
    const View v = view(f);
    const float laneBottom = v.canvasY(kGround), laneTop = v.canvasY(kGround + kTallest);
    engine::Rect adCorner = engine::LocalAdService::bannerRect({{0, 0}, {1000, 600}});
    adCorner.size = {adCorner.size.x + 4, adCorner.size.y + 4};

    std::vector<engine::Button*> buttons;
    f.engine().find("Canvas/HUD")->getComponentsInChildren(buttons);
    int checked = 0;
    for (engine::Button* b : buttons) {
        if (b->size.x <= 0 || !b->gameObject().activeInHierarchy()) continue;  // a key binding only
        const engine::Rect r = canvasRect(b->gameObject(), b->size);
        const std::string name = b->gameObject().name();
        EXPECT_TRUE(r.top() <= laneBottom || r.bottom() >= laneTop)
            << name << " spans canvas y " << r.bottom() << ".." << r.top() << " over the lane "
            << laneBottom << ".." << laneTop;
        EXPECT_FALSE(r.right() > adCorner.left() && r.top() > adCorner.bottom())
            << name << " is in the ad corner";
        ++checked;
    }
    EXPECT_GE(checked, 9);  // two arrows, strike, jump, four skills, pause

    std::vector<engine::Text*> texts;
    f.engine().find("Canvas/HUD")->getComponentsInChildren(texts);
    for (engine::Text* t : texts) {
        const engine::Rect r = canvasRect(t->gameObject(), t->size);
        EXPECT_FALSE(r.right() > adCorner.left() && r.top() > adCorner.bottom())
            << t->gameObject().name() << " is in the ad corner";
    }
}

// Wherever the fighter stands, the sky, the far layers and the ground fill the whole view: no strip
// of the bare background shows at an edge.
TEST(BattleLayout, TheSceneryFillsTheViewAllAlongTheLane) {
    Fighter f;
    ASSERT_TRUE(f.errors().empty()) << f.errors().front();
    f.open();
    for (float x = -18; x <= 18; x += 0.5f) {
        f.object().transform().setPosition({x, -3.6f, 0});
        f.frames(1);
        const View v = view(f);
        for (const char* layer : {"Backdrop", "Hills", "Fence", "Ground"}) {
            auto* r = f.engine().find(layer)->getComponent<engine::SpriteRenderer>();
            const engine::Vec3 p = r->transform().position();
            const float half = r->size.x / 2;
            EXPECT_LE(p.x - half, v.center.x - v.halfW) << layer << " with the fighter at " << x;
            EXPECT_GE(p.x + half, v.center.x + v.halfW) << layer << " with the fighter at " << x;
        }
        auto* sky = f.engine().find("Backdrop")->getComponent<engine::SpriteRenderer>();
        EXPECT_GE(sky->transform().position().y + sky->size.y / 2, v.center.y + v.halfH);
        auto* ground = f.engine().find("Ground")->getComponent<engine::SpriteRenderer>();
        EXPECT_LE(ground->transform().position().y - ground->size.y / 2, v.center.y - v.halfH);
        EXPECT_GE(ground->transform().position().y + ground->size.y / 2, kGround - 0.05f);
    }
}

}  // namespace
