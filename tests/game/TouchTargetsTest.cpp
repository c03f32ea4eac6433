// Every control of the shipped scenes can be hit by a finger. On a phone a touch area needs 48 dp:
// 120 px on the common 400 ppi screens, which at 1080 px high is about 67 canvas units. Every
// control of every screen and panel (and of the ad and store screens drawn by the services) is at
// least that at 2340 x 1080 and 2400 x 1080; none overlaps another shown with it, and the banner
// ad covers nothing to press or read, at every screen shape the anchors lay out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiator.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "support/TestGame.h"

namespace {

constexpr float kFingerPx = 48 * 400 / 160.f;  // 48 dp at 400 ppi

struct Shape {
    const char* name;
    engine::Vec2 pixels;
    bool phone;  // the finger rule applies
    /// Canvas units the screen shows: the 600 units of height fill it, the width follows.
    [[nodiscard]] engine::Vec2 visible() const {
        const float aspect = pixels.x / pixels.y;
        return aspect >= 1000.f / 600.f ? engine::Vec2{600 * aspect, 600}
                                        : engine::Vec2{1000, 1000 / aspect};
    }
    [[nodiscard]] float pxPerUnit() const { return pixels.y / visible().y; }
};

const Shape kShapes[] = {{"1000x600", {1000, 600}, false},
                         {"1920x1080", {1920, 1080}, false},
                         {"2340x1080", {2340, 1080}, true},
                         {"2400x1080", {2400, 1080}, true}};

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

void expectFingerSized(const engine::Rect& r, const Shape& shape, const std::string& what) {
    EXPECT_GE(r.size.x * shape.pxPerUnit(), kFingerPx - 0.5f)
        << what << " is " << r.size.x * shape.pxPerUnit() << " px wide at " << shape.name;
    EXPECT_GE(r.size.y * shape.pxPerUnit(), kFingerPx - 0.5f)
        << what << " is " << r.size.y * shape.pxPerUnit() << " px high at " << shape.name;
}

TEST(TouchTargets, EveryControlIsFingerSizedOnPhonesAndApartFromItsNeighbours) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    auto& eng = game.engine();
    int checked = 0;
    for (const Shape& shape : kShapes) {
        const engine::Vec2 visible = shape.visible();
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
                        if (auto* a = dynamic_cast<engine::Anchor*>(comp.get())) a->apply(visible);
                    if (auto* b = o.getComponent<engine::Button>())
                        controls.push_back({b, path, chain});
                    for (auto& ch : o.children()) walk(*ch, path + "/" + ch->name());
                    chain.pop_back();
                };
            for (auto& root : scene.roots()) walk(*root, root->name());

            // The banner ad covers the screen's top-right corner: nothing to press or read there.
            const engine::Rect screen{{0, 0}, visible};
            engine::Rect banner = engine::LocalAdService::bannerRect(screen);
            banner.size = {banner.size.x + 4, banner.size.y + 4};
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
                if (shape.phone) expectFingerSized(r, shape, name + ": " + c.path);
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
    EXPECT_GT(checked, 100);
}

TEST(TouchTargets, TheAdAndStoreScreensAreFingerSizedToo) {
    for (const Shape& shape : kShapes) {
        if (!shape.phone) continue;
        const engine::Rect screen{{0, 0}, shape.visible()};
        const std::pair<const char*, engine::Rect> controls[] = {
            {"the banner", engine::LocalAdService::bannerRect(screen)},
            {"an ad's close button", engine::LocalAdService::closeRect(screen)},
            {"the store's Buy", engine::LocalPurchaseService::kBuy},
            {"the store's Cancel", engine::LocalPurchaseService::kCancel}};
        for (auto& [what, r] : controls) expectFingerSized(r, shape, what);
        EXPECT_FALSE(
            overlaps(engine::LocalPurchaseService::kBuy, engine::LocalPurchaseService::kCancel));
    }
}

}  // namespace
