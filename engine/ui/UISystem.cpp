/*
 * Turns pointer, key and pad events into press and release calls on registered buttons, and keeps
 * one menu focus for the keyboard and the pad. A press that lands stores a Ref to its button under
 * the pointer id, key or pad name; the matching up event takes that entry out and releases the
 * same button, whatever lies there by then. Pointers find their button through hit(), while keys,
 * pad and focus go through topLayer(). The focus is checked again on each call of focused(), so
 * even const queries may move it and change the focus history.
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

Slider* activeSlider(const Button& b) {
    Slider* s = b.gameObject().getComponent<Slider>();
    return s && s->enabled() && s->interactable ? s : nullptr;
}

/// The pad's directions and the arrow keys share their names.
Vec2 directionOf(const std::string& name) {
    // Y points up. Other names end in the zero vector, which callers read as "not a direction".
    if (name == "Left") return {-1, 0};
    if (name == "Right") return {1, 0};
    if (name == "Up") return {0, 1};
    if (name == "Down") return {0, -1};
    return {};
}

bool isChooseKey(const std::string& key) {
    return key == "Return" || key == "Keypad Enter" || key == "Space";
}

}  // namespace

// Buttons register from OnEnable; the search keeps a second add from listing one twice.
void UISystem::add(Button& b) {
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
    // Cleared before the anchors run, so an invalidateLayout() made during apply() still counts
    // for the next layout.
    layoutDirty_ = false;
    laidOutFor_ = out;
    const Vec2 visible = engine_.renderer().visibleCanvas();
    for (Anchor* a : anchors_) a->apply(visible);
}

// The rectangle is centred on the position, and the absolute value keeps a mirrored button's size
// positive: 300 x 60 at scale -0.5 gives 150 x 30. Rotation is not taken into account.
Rect UISystem::bounds(const Button& b) {
    Vec3 p = b.transform().position();
    Vec3 s = b.transform().lossyScale();
    return {{p.x, p.y}, {std::abs(b.size.x * s.x), std::abs(b.size.y * s.y)}};
}

bool UISystem::isBlocker(const Button& b) {
    // The canvas is centred on the origin, so each edge is compared with half its width or height.
    // Reaching the edges exactly is enough.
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
        // On equal ranks the button registered first stays.
        if (rank > bestRank) {
            bestRank = rank;
            best = b;
        }
    }
    return best;
}

void UISystem::pointerDown(int pointerId, Vec2 canvasPos) {
    keysNavigate_ = false;  // the pointer has the screen: no focus drawn until a key moves it
    Button* b = hit(canvasPos);
    // A touch on a button that is not interactable ends here without an entry, so its later move
    // and up events find nothing.
    if (!b || !b->interactable) return;
    pointers_[pointerId] = Ref<Button>(b);
    b->press();
    if (Slider* s = activeSlider(*b)) s->setFromCanvasX(canvasPos.x);
}

void UISystem::pointerMove(int pointerId, Vec2 canvasPos) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // The pointer may have left the bar: there is no bounds test, and the slider clamps to its
    // ends.
    if (Button* b = it->second.get())
        if (Slider* s = activeSlider(*b)) s->setFromCanvasX(canvasPos.x);
}

void UISystem::pointerUp(int pointerId, Vec2 canvasPos) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Ref<Button> ref = it->second;
    // The entry goes before release(), whose callbacks may run any handler; the copied Ref keeps
    // the button reachable for the call.
    pointers_.erase(it);
    if (Button* b = ref.get()) b->release(bounds(*b).contains(canvasPos));
}

Button* UISystem::topmostBound(const std::function<bool(const Button&)>& bound) const {
    const auto layer = topLayer();
    // The layer is in draw order, so walking it backwards meets the topmost first. Unlike hit(),
    // this skips buttons that are not interactable, and one further down may take the key.
    for (auto it = layer.rbegin(); it != layer.rend(); ++it)
        if ((*it)->interactable && bound(**it)) return *it;
    return nullptr;
}

void UISystem::hold(std::map<std::string, std::vector<Ref<Button>>>& held, const std::string& name,
                    Button& b) {
    b.press();
    // Appended, not replaced: if a name goes down twice before it comes up, both presses are kept
    // and both are released, which keeps the button's press count balanced.
    held[name].emplace_back(&b);
}

bool UISystem::takesKey(const std::string& key) const {
    return topmostBound([&](const Button& b) { return b.boundTo(key); }) != nullptr;
}

void UISystem::capture(std::function<bool(const std::string&, bool)> take) {
    capture_ = std::move(take);
}

void UISystem::offerToCapture(const std::string& name, bool fromPad) {
    // Taken out while it runs: it may end the capture, or start another one.
    auto take = std::move(capture_);
    // A moved-from std::function has an unspecified state, and the test below relies on an empty
    // one to tell that take started no new capture.
    capture_ = nullptr;
    // Put back when take wants more input, unless it has installed a new capture, which this would
    // overwrite.
    if (!take(name, fromPad) && !capture_) capture_ = std::move(take);
}

// The order decides who gets the key: a running capture, then the visible focus for the choose
// keys, then a bound button, and last the menu navigation.
void UISystem::keyDown(const std::string& key) {
    if (capture_) {
        offerToCapture(key, false);
        return;
    }
    // Read before keysNavigate_ is set below; otherwise the first arrow would already count as
    // showing and move the focus.
    const bool showing = focusVisible();
    Button* f = focused();
    const bool choose = isChooseKey(key);
    if (showing && f && choose) {
        hold(keys_, key, *f);
        return;
    }
    if (Button* b = topmostBound([&](const Button& c) { return c.boundTo(key); })) {
        hold(keys_, key, *b);
        return;
    }
    const Vec2 dir = directionOf(key);
    // Other unbound keys stop here and do not bring the focus up. Space passes, shows the focus
    // and returns further down.
    if (dir.x == 0 && dir.y == 0 && key != "Tab" && !choose) return;
    keysNavigate_ = true;
    if (!f) return;
    // Reached only while the focus is hidden, since a visible one took the key above.
    if (key == "Return" || key == "Keypad Enter") {
        hold(keys_, key, *f);  // the screen's chosen button, as a dialog's default
        return;
    }
    if (!showing) return;  // the first press only shows where the focus is
    // Left and Right adjust a focused slider, while Up and Down still move off it.
    const Input& in = engine_.input();
    if (key == "Tab")
        stepFocus(in.getKey("Left Shift") || in.getKey("Right Shift") ? -1 : 1);
    else if (Slider* s = activeSlider(*f); s && dir.x != 0)
        s->nudge(static_cast<int>(dir.x));
    else
        moveFocus(dir);
}

void UISystem::keyUp(const std::string& key) {
    auto it = keys_.find(key);
    // Keys that were captured or only moved the focus have no entry, so their release does
    // nothing.
    if (it == keys_.end()) return;
    auto held = std::move(it->second);
    // Taken out of the map before the releases, since click handlers may press or release keys
    // themselves.
    keys_.erase(it);
    for (auto& r : held)
        if (Button* b = r.get()) b->release(true);
}

void UISystem::padDown(const std::string& pad) {
    if (capture_) {
        offerToCapture(pad, true);
        return;
    }
    if (Button* b = topmostBound([&](const Button& c) { return c.pad == pad; })) {
        hold(pads_, pad, *b);
        return;
    }
    if (pad == "B") {
        // Remembers which key was sent, so padUp() lets go of that one even if backKey changes
        // while the button is held.
        padKeys_[pad] = backKey;
        keyDown(backKey);
        return;
    }
    // The first touch of the gamepad only shows the focus; it moves or presses from then on.
    const bool wasShowing = engine_.input().lastDevice() == Input::Device::Gamepad;
    Button* f = focused();
    if (!f || !wasShowing) return;
    const Vec2 dir = directionOf(pad);
    if (dir.x != 0 || dir.y != 0) {
        if (Slider* s = activeSlider(*f); s && dir.x != 0)
            s->nudge(static_cast<int>(dir.x));
        else
            moveFocus(dir);
    } else if (pad == "A") {
        hold(pads_, pad, *f);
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
    // Both maps are emptied before any callback runs, so a handler finds nothing left to release
    // twice. Held pointers are not touched.
    auto keys = std::move(keys_);
    auto pads = std::move(pads_);
    keys_.clear();
    pads_.clear();
    padKeys_.clear();
    for (auto* held : {&keys, &pads})
        for (auto& [name, list] : *held)
            for (auto& r : list)
                if (Button* b = r.get()) b->release(false);
}

std::vector<Button*> UISystem::topLayer() const {
    std::vector<std::pair<long, Button*>> shown;
    for (Button* b : buttons_)
        if (b->isActiveAndEnabled())
            shown.emplace_back(engine_.renderer().uiDrawRank(b->gameObject()), b);
    // A stable sort keeps registration order among equal ranks.
    std::stable_sort(shown.begin(), shown.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Button*> out;
    for (auto& [rank, b] : shown) {
        // With ranks 1 for A, 2 for a dim and 3 for B, A is dropped at the dim and only B is
        // returned.
        if (isBlocker(*b)) {
            out.clear();  // everything drawn before a panel's dim is out of reach
            continue;
        }
        out.push_back(b);
    }
    return out;
}

std::vector<Button*> UISystem::focusable() const {
    std::vector<Button*> out;
    for (Button* b : topLayer()) {
        const Rect r = bounds(*b);
        if (!b->interactable || !b->focusable || r.size.x <= 0 || r.size.y <= 0 || !b->pad.empty())
            continue;
        out.push_back(b);
    }
    return out;
}

Button* UISystem::focused() const {
    const auto all = focusable();
    auto reachable = [&](Button* b) {
        return b && std::find(all.begin(), all.end(), b) != all.end();
    };
    if (Button* f = focus_.get(); reachable(f)) return f;
    // Say A opens a panel: A goes into the history and the panel's B gets the focus. When the
    // panel closes, B is remembered too but is out of reach, so the search from the newest entry
    // passes it and returns to A.
    if (Button* lost = focus_.get()) remember(*lost);  // under a panel now, or hidden for a while
    focus_ = Ref<Button>();
    if (all.empty()) return nullptr;
    Button* pick = nullptr;
    for (auto it = focusHistory_.rbegin(); it != focusHistory_.rend() && !pick; ++it)
        if (reachable(it->get())) pick = it->get();
    for (Button* b : all)
        if (!pick && b->autoFocus) pick = b;
    if (!pick) pick = all.front();
    focus_ = Ref<Button>(pick);
    return pick;
}

void UISystem::setFocus(Button& b) {
    const auto all = focusable();
    if (std::find(all.begin(), all.end(), &b) == all.end()) return;
    if (Button* old = focus_.get(); old && old != &b) remember(*old);
    focus_ = Ref<Button>(&b);
}

void UISystem::remember(Button& b) const {
    // The buttons left go on a short list, so that one takes the focus back when it is in reach
    // again (the panel over it closed).
    focusHistory_.erase(
        std::remove_if(focusHistory_.begin(), focusHistory_.end(),
                       [&](const Ref<Button>& r) { return !r.get() || r.get() == &b; }),
        focusHistory_.end());
    // Any older entry for this button was removed above, so it moves to the newest place without a
    // duplicate.
    focusHistory_.emplace_back(&b);
    if (focusHistory_.size() > 8) focusHistory_.erase(focusHistory_.begin());
}

bool UISystem::focusVisible() const {
    // The gamepad shows the focus at once; the keyboard only after a navigation key, so that other
    // keys don't bring it up.
    const Input::Device d = engine_.input().lastDevice();
    const bool driving =
        d == Input::Device::Gamepad || (d == Input::Device::Keyboard && keysNavigate_);
    return driving && focused() != nullptr;
}

Button* UISystem::nextInDirection(const Button& from, Vec2 dir,
                                  const std::vector<Button*>& candidates) {
    const Rect a = bounds(from);
    // Taking absolute values turns the direction into an axis mask: left, {-1, 0}, measures along
    // {1, 0} and across {0, 1}.
    const Vec2 across{std::abs(dir.y), std::abs(dir.x)};  // the axis across the direction
    auto project = [](const Rect& r, Vec2 axis) {
        const float c = r.center.x * axis.x + r.center.y * axis.y;
        const float half = (r.size.x * axis.x + r.size.y * axis.y) * 0.5f;
        return std::pair<float, float>{c - half, c + half};
    };
    const auto [aNear, aFar] = project(a, {std::abs(dir.x), std::abs(dir.y)});
    const auto [aLo, aHi] = project(a, across);
    Button* best = nullptr;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates) {
        if (b == &from) continue;
        const Rect r = bounds(*b);
        const float along = (r.center.x - a.center.x) * dir.x + (r.center.y - a.center.y) * dir.y;
        // A centre must lie more than one unit ahead, which drops buttons level with this one or
        // behind it.
        if (along <= 1) continue;  // not that way
        const auto [rNear, rFar] = project(r, {std::abs(dir.x), std::abs(dir.y)});
        // Edge to edge along the direction (0 when they overlap).
        const float gap = std::max(0.f, dir.x + dir.y > 0 ? rNear - aFar : aNear - rFar);
        const auto [rLo, rHi] = project(r, across);
        // Touching edges give an overlap of 0 and do not count as in line.
        const bool inLine = std::min(aHi, rHi) - std::max(aLo, rLo) > 0;
        const float off =
            std::abs((r.center.x - a.center.x) * across.x + (r.center.y - a.center.y) * across.y);
        // In line, a gap of 40 with 10 across scores 41; out of line, a gap of 10 with 30 across
        // scores 70.
        const float score = inLine ? gap + 0.1f * off : gap + 2 * off;
        // Being in line outranks any score, so a far button in line beats a near diagonal one.
        // Equal scores keep the earlier candidate.
        if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            bestScore = score;
            best = b;
            bestInLine = inLine;
        }
    }
    return best;
}

void UISystem::moveFocus(Vec2 dir) {
    Button* f = focused();
    if (!f) return;
    // Without a button that way the focus stays; unlike stepFocus(), this does not wrap around.
    if (Button* next = nextInDirection(*f, dir, focusable())) setFocus(*next);
}

void UISystem::stepFocus(int by) {
    Button* f = focused();
    if (!f) return;
    const auto all = focusable();
    auto it = std::find(all.begin(), all.end(), f);
    const long n = static_cast<long>(all.size());
    // Adding n keeps the index from going negative, as % keeps the sign in C++: with three
    // buttons, -1 from index 0 gives (0 - 1 + 3) % 3 = 2. The list holds at least f, so n is not
    // 0.
    const long i = ((it - all.begin()) + by % n + n) % n;
    setFocus(*all[static_cast<size_t>(i)]);
}

}  // namespace engine
