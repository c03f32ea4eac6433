// Every control of the shipped scenes can be hit by a finger: a touch area of at least 64 view
// pixels (canvas units: about 7 mm on a 400 ppi phone at 2340 x 1080) that no other control shown
// with it overlaps and the banner ad does not cover, at every screen shape the anchors lay out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiator.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "support/TestGame.h"

namespace {

constexpr float kMinTouch = 64;

struct Control {
    engine::Button* button;
    std::string path;
    std::vector<engine::GameObject*> chain;  // root first, the button's object last
};

/// The panel a control belongs to: the nearest parent with a full-screen dim among its children.
engine::GameObject* panelOf(const Control& c) {
    for (size_t i = c.chain.size() - 1; i-- > 0;)
        for (auto& child : c.chain[i]->children())
            if (auto* b = child->getComponent<engine::Button>();
                b && engine::UISystem::isBlocker(*b))
                return c.chain[i];
    return nullptr;
}

/// Shown together: on the same panel, and nothing between them and their common parent starts
/// hidden (pages and panels that code switches on).
bool shownTogether(const Control& a, const Control& b) {
    if (panelOf(a) != panelOf(b)) return false;
    size_t common = 0;
    while (common < a.chain.size() && common < b.chain.size() && a.chain[common] == b.chain[common])
        ++common;
    for (const Control* c : {&a, &b})
        for (size_t i = common; i < c->chain.size(); ++i)
            if (!c->chain[i]->activeSelf()) return false;
    return true;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() &&
           b.bottom() < a.top();
}

TEST(TouchTargets, EveryControlIsLargeEnoughAndApartFromItsNeighbours) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    auto& eng = game.engine();
    struct Shape {
        const char* name;
        engine::Vec2 visible;  // canvas units the screen shows
    };
    int checked = 0;
    for (const Shape& shape :
         {Shape{"5:3", {1000, 600}}, Shape{"16:9", {1066.7f, 600}}, Shape{"19.5:9", {1300, 600}}}) {
        for (const std::string& name : eng.content().sceneOrder()) {
            engine::Scene scene(name, -1);
            std::vector<engine::ContentError> errors;
            ASSERT_TRUE(engine::Instantiator::buildScene(eng, *eng.content().scene(name), name,
                                                         scene, errors));
            std::vector<Control> controls;
            std::vector<engine::GameObject*> chain;
            std::function<void(engine::GameObject&, const std::string&)> walk =
                [&](engine::GameObject& o, const std::string& path) {
                    chain.push_back(&o);
                    for (auto& comp : o.components())
                        if (auto* a = dynamic_cast<engine::Anchor*>(comp.get()))
                            a->apply(shape.visible);
                    if (auto* b = o.getComponent<engine::Button>())
                        controls.push_back({b, path, chain});
                    for (auto& ch : o.children()) walk(*ch, path + "/" + ch->name());
                    chain.pop_back();
                };
            for (auto& root : scene.roots()) walk(*root, root->name());

            // The banner ad covers the screen's top-right 330 x 60: nothing to press or read there.
            const engine::Rect banner{{shape.visible.x / 2 - 165, shape.visible.y / 2 - 30},
                                      {330, 60}};
            std::function<void(engine::GameObject&, const std::string&)> underBanner =
                [&](engine::GameObject& o, const std::string& path) {
                    engine::Rect r{};
                    if (auto* b = o.getComponent<engine::Button>();
                        b && !engine::UISystem::isBlocker(*b))
                        r = engine::UISystem::bounds(*b);
                    if (auto* t = o.getComponent<engine::Text>(); t && !t->text.empty()) {
                        const engine::Vec3 p = o.transform().position(),
                                           s = o.transform().lossyScale();
                        r = {{p.x, p.y}, {t->size.x * std::abs(s.x), t->size.y * std::abs(s.y)}};
                    }
                    if (r.size.x > 0 && r.size.y > 0) {
                        EXPECT_FALSE(overlaps(r, banner))
                            << name << ": " << path << " under the banner at " << shape.name;
                    }
                    for (auto& ch : o.children()) underBanner(*ch, path + "/" + ch->name());
                };
            for (auto& root : scene.roots()) underBanner(*root, root->name());

            std::vector<const Control*> touchable;
            for (const Control& c : controls) {
                const engine::Rect r = engine::UISystem::bounds(*c.button);
                if (r.size.x == 0 && r.size.y == 0) continue;  // a key binding only
                if (engine::UISystem::isBlocker(*c.button)) continue;
                ++checked;
                touchable.push_back(&c);
                EXPECT_GE(r.size.x, kMinTouch) << name << ": " << c.path << " at " << shape.name;
                EXPECT_GE(r.size.y, kMinTouch) << name << ": " << c.path << " at " << shape.name;
            }
            for (size_t i = 0; i < touchable.size(); ++i)
                for (size_t j = i + 1; j < touchable.size(); ++j)
                    if (shownTogether(*touchable[i], *touchable[j])) {
                        EXPECT_FALSE(overlaps(engine::UISystem::bounds(*touchable[i]->button),
                                              engine::UISystem::bounds(*touchable[j]->button)))
                            << name << ": " << touchable[i]->path << " and " << touchable[j]->path
                            << " at " << shape.name;
                    }
        }
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
