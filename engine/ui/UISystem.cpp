#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Widgets.h"

namespace engine {

void UISystem::add(Button& b) {
    if (std::find(buttons_.begin(), buttons_.end(), &b) == buttons_.end()) buttons_.push_back(&b);
}

void UISystem::remove(Button& b) { buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), &b), buttons_.end()); }

Rect UISystem::bounds(const Button& b) {
    Vec3 p = b.transform().position();
    Vec3 s = b.transform().lossyScale();
    return {{p.x, p.y}, {std::abs(b.size.x * s.x), std::abs(b.size.y * s.y)}};
}

Button* UISystem::hit(Vec2 canvasPos) const {
    // Later in draw order is on top: canvases by sort order, then tree order. A button that is
    // not interactable still takes the touch, so nothing behind it is pressed through it.
    Button* best = nullptr;
    long bestRank = -1;
    for (Button* b : buttons_) {
        if (!b->isActiveAndEnabled() || !bounds(*b).contains(canvasPos)) continue;
        long rank = engine_.renderer().uiDrawRank(b->gameObject());
        if (rank > bestRank) {
            bestRank = rank;
            best = b;
        }
    }
    return best;
}

void UISystem::pointerDown(int pointerId, Vec2 canvasPos) {
    Button* b = hit(canvasPos);
    if (!b || !b->interactable) return;
    pointers_[pointerId] = Ref<Button>(b);
    b->press();
}

void UISystem::pointerUp(int pointerId, Vec2 canvasPos) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Ref<Button> ref = it->second;
    pointers_.erase(it);
    if (Button* b = ref.get()) b->release(bounds(*b).contains(canvasPos));
}

void UISystem::keyDown(const std::string& key) {
    std::vector<Ref<Button>> hits;
    for (Button* b : buttons_)
        if (b->key == key && b->isActiveAndEnabled() && b->interactable) hits.emplace_back(b);
    for (auto& r : hits)
        if (Button* b = r.get()) {
            b->press();
            keys_[key].push_back(r);
        }
}

void UISystem::keyUp(const std::string& key) {
    auto it = keys_.find(key);
    if (it == keys_.end()) return;
    auto held = std::move(it->second);
    keys_.erase(it);
    for (auto& r : held)
        if (Button* b = r.get()) b->release(true);
}

}  // namespace engine
