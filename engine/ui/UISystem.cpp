/*
 * Routes pointer, key and gamepad input to the registered buttons and keeps the gamepad focus. A
 * press files a reference to the button under its pointer id, key or pad name, and the matching up
 * takes that entry out and releases the same button. Since a press can run content that changes
 * the scene, held buttons are kept as Ref and tested again before use. Focus is checked against
 * the buttons now on show whenever it is asked for, so it recovers when a screen opens or closes.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {

// Null when the slider is missing, disabled or not interactable; the callers then treat the button
// as a plain one.
Slider* activeSlider(const Button& b) {
    Slider* s = b.gameObject().getComponent<Slider>();
    return s && s->enabled() && s->interactable ? s : nullptr;
}

// Any other name gives the zero vector, which padDown uses to tell directions from action buttons.
Vec2 directionOf(const std::string& pad) {
    if (pad == "Left") return {-1, 0};
    if (pad == "Right") return {1, 0};
    if (pad == "Up") return {0, 1};
    if (pad == "Down") return {0, -1};
    return {};
}

}  // namespace

void UISystem::add(Button& b) {
    // Adding a button twice leaves one entry, so a key press cannot reach it twice.
    if (std::find(buttons_.begin(), buttons_.end(), &b) == buttons_.end()) buttons_.push_back(&b);
}

void UISystem::remove(Button& b) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), &b), buttons_.end());
}

void UISystem::addAnchor(Anchor& a) {
    if (std::find(anchors_.begin(), anchors_.end(), &a) == anchors_.end()) anchors_.push_back(&a);
}

void UISystem::removeAnchor(Anchor& a) {
    anchors_.erase(std::remove(anchors_.begin(), anchors_.end(), &a), anchors_.end());
}

void UISystem::layout() {
    // Finding the camera walks the scene: only when the window or the scene changed.
    const Vec2 out = engine_.video().outputSize();
    if (!layoutDirty_ && out == laidOutFor_) return;
    layoutDirty_ = false;
    laidOutFor_ = out;
    const Vec2 visible = engine_.renderer().visibleCanvas();
    for (Anchor* a : anchors_) a->apply(visible);
}

// The transform's position is the centre. The absolute values keep the size positive under a
// mirrored scale: a width of 200 at scale -0.5 gives 100.
Rect UISystem::bounds(const Button& b) {
    Vec3 p = b.transform().position();
    Vec3 s = b.transform().lossyScale();
    return {{p.x, p.y}, {std::abs(b.size.x * s.x), std::abs(b.size.y * s.y)}};
}

// True when the button spans at least the whole canvas, x from -500 to 500 and y from -300 to 300.
bool UISystem::isBlocker(const Button& b) {
    const Rect r = bounds(b);
    return r.left() <= -Canvas::kWidth * 0.5f && r.right() >= Canvas::kWidth * 0.5f &&
           r.bottom() <= -Canvas::kHeight * 0.5f && r.top() >= Canvas::kHeight * 0.5f;
}

Button* UISystem::hit(Vec2 canvasPos) const {
    // Later in draw order is on top: canvases by sort order, then tree order. A button that is
    // not interactable still takes the touch, so nothing behind it is pressed through it.
    Button* best = nullptr;
    long bestRank = -1;
    for (Button* b : buttons_) {
        if (!b->isActiveAndEnabled() || !bounds(*b).contains(canvasPos)) continue;
        long rank = engine_.renderer().uiDrawRank(b->gameObject());
        // On equal ranks the button registered first wins.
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
    // The slider jumps to the pointer on the press itself; pointerMove continues the drag.
    if (Slider* s = activeSlider(*b)) s->setFromCanvasX(canvasPos.x);
}

void UISystem::pointerMove(int pointerId, Vec2 canvasPos) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // There is no bounds test, so a drag keeps setting the slider after the pointer leaves the
    // bar.
    if (Button* b = it->second.get())
        if (Slider* s = activeSlider(*b)) s->setFromCanvasX(canvasPos.x);
}

void UISystem::pointerUp(int pointerId, Vec2 canvasPos) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Ref<Button> ref = it->second;
    // The entry goes before release runs, so handlers find this pointer id already free.
    pointers_.erase(it);
    if (Button* b = ref.get()) b->release(bounds(*b).contains(canvasPos));
}

void UISystem::keyDown(const std::string& key) {
    // Matches are collected before any is pressed, because a handler may add or remove buttons
    // while the list is being walked.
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

void UISystem::padDown(const std::string& pad) {
    std::vector<Ref<Button>> hits;
    for (Button* b : buttons_)
        if (b->pad == pad && b->isActiveAndEnabled() && b->interactable) hits.emplace_back(b);
    // A button bound to this pad name takes the press before the back key and the focus are
    // considered.
    if (!hits.empty()) {
        for (auto& r : hits)
            if (Button* b = r.get()) b->press();
        pads_[pad] = std::move(hits);
        return;
    }
    if (pad == "B") {
        // Remembers which key was sent, so padUp releases that one even if backKey changes while B
        // is held.
        padKeys_[pad] = backKey;
        keyDown(backKey);
        return;
    }
    // The first touch of the gamepad only shows the focus; it moves or presses from then on.
    const bool wasShowing = engine_.input().lastDevice() == Input::Device::Gamepad;
    // Asked for even on that first touch, so a focus is already picked when the next press
    // arrives. The test relies on the input still reporting the earlier device here.
    Button* f = focused();
    if (!f || !wasShowing) return;
    const Vec2 dir = directionOf(pad);
    if (dir.x != 0 || dir.y != 0) {
        // Left and right adjust a focused slider, so only up and down move the focus off it.
        if (Slider* s = activeSlider(*f); s && dir.x != 0)
            s->nudge(static_cast<int>(dir.x));
        else
            moveFocus(dir);
    } else if (pad == "A") {
        f->press();
        pads_[pad] = {Ref<Button>(f)};
    }
}

void UISystem::padUp(const std::string& pad) {
    if (auto k = padKeys_.find(pad); k != padKeys_.end()) {
        const std::string key = k->second;
        padKeys_.erase(k);
        keyUp(key);
        return;
    }
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    auto held = std::move(it->second);
    pads_.erase(it);
    for (auto& r : held)
        if (Button* b = r.get()) b->release(true);
}

void UISystem::releaseHeld() {
    auto keys = std::move(keys_);
    auto pads = std::move(pads_);
    // Both maps are emptied before any release, so handlers see nothing held. Passing false below
    // ends the presses as if the pointer had left the button.
    keys_.clear();
    pads_.clear();
    padKeys_.clear();
    for (auto* held : {&keys, &pads})
        for (auto& [name, list] : *held)
            for (auto& r : list)
                if (Button* b = r.get()) b->release(false);
}

// Walks the shown buttons from back to front. With A, then a full-canvas blocker, then C, only C
// remains; the blocker is never a candidate itself, and it clears the list even when it is not
// interactable.
std::vector<Button*> UISystem::focusable() const {
    std::vector<std::pair<long, Button*>> shown;
    for (Button* b : buttons_)
        if (b->isActiveAndEnabled())
            shown.emplace_back(engine_.renderer().uiDrawRank(b->gameObject()), b);
    std::stable_sort(shown.begin(), shown.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Button*> out;
    for (auto& [rank, b] : shown) {
        if (isBlocker(*b)) {
            out.clear();  // everything drawn before a panel's dim is out of reach
            continue;
        }
        const Rect r = bounds(*b);
        if (!b->interactable || r.size.x <= 0 || r.size.y <= 0 || !b->pad.empty()) continue;
        out.push_back(b);
    }
    return out;
}

Button* UISystem::focused() const {
    const auto all = focusable();
    // The old focus survives only while it is still reachable. Otherwise the first autoFocus
    // button in draw order is taken, or failing that the one drawn first.
    if (Button* f = focus_.get(); f && std::find(all.begin(), all.end(), f) != all.end()) return f;
    focus_ = Ref<Button>();
    if (all.empty()) return nullptr;
    Button* pick = all.front();
    for (Button* b : all)
        if (b->autoFocus) {
            pick = b;
            break;
        }
    focus_ = Ref<Button>(pick);
    return pick;
}

bool UISystem::focusVisible() const {
    return engine_.input().lastDevice() == Input::Device::Gamepad && focused() != nullptr;
}

Button* UISystem::nextInDirection(const Button& from, Vec2 dir,
                                  const std::vector<Button*>& candidates) {
    const Rect a = bounds(from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates) {
        if (b == &from) continue;
        const Rect r = bounds(*b);
        // Distance along the direction plus twice the sideways distance, lowest wins. Going right,
        // a button 100 across and 30 up scores 160 and loses to one 150 straight ahead.
        const float along = (r.center.x - a.center.x) * dir.x + (r.center.y - a.center.y) * dir.y;
        if (along <= 1) continue;  // not that way
        const float across = std::abs((r.center.x - a.center.x) * dir.y) +
                             std::abs((r.center.y - a.center.y) * dir.x);
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

void UISystem::moveFocus(Vec2 dir) {
    Button* f = focused();
    if (!f) return;
    // With nothing that way the focus stays put; it does not wrap around.
    if (Button* next = nextInDirection(*f, dir, focusable())) focus_ = Ref<Button>(next);
}

}  // namespace engine
