/*
 * Keeps the timers behind the draw-only effects and turns them into offsets on request. Requests
 * store a record with age zero, advance ages the records and drops finished ones, and the const
 * queries work out a fade from age over duration. Requests with a zero or negative duration are
 * ignored, which keeps the fade divisions away from zero.
 */
#include "engine/render/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
template <class T>
void dropOldest(std::vector<T>& items) {
    // New items go in at the back, so the front is the oldest; calling this before each push keeps
    // the list within kMaxItems.
    if (items.size() >= ScreenEffects::kMaxItems) items.erase(items.begin());
}

template <class T, class Done>
void age(std::vector<T>& items, float dt, Done done) {
    for (auto& i : items) i.age += dt;
    items.erase(std::remove_if(items.begin(), items.end(), done), items.end());
}
}  // namespace

void ScreenEffects::hold(float seconds) {
    if (seconds <= 0) return;
    // Only a hold that starts from rest is fresh; extending a running one keeps the picture
    // already held.
    if (holdLeft_ <= 0) holdFresh_ = true;
    holdLeft_ = std::max(holdLeft_, seconds);
}

bool ScreenEffects::takeHoldStart() {
    const bool fresh = holdFresh_;
    holdFresh_ = false;
    return fresh;
}

void ScreenEffects::shake(float amplitude, float seconds) {
    if (amplitude <= 0 || seconds <= 0) return;
    const float left = shakeSeconds_ - shakeAge_;
    // With 0.4 over 1 s, half a second in, now is 0.2 and left is 0.5; a request of 0.3 for 0.2 s
    // then gives 0.3 over 0.5 s.
    const float now = left > 0 ? shakeAmplitude_ * left / shakeSeconds_ : 0;
    if (amplitude < now && seconds < left) return;
    shakeAmplitude_ = std::max(amplitude, now);
    shakeSeconds_ = std::max(seconds, left);
    shakeAge_ = 0;
}

Vec2 ScreenEffects::shakeOffset() const {
    if (shakeAge_ >= shakeSeconds_ || shakeSeconds_ <= 0) return {};
    const float fade = 1 - shakeAge_ / shakeSeconds_;
    const float a = shakeAmplitude_ * fade * fade;
    // Two unrelated frequencies per axis: it trembles without a visible rhythm, and it depends
    // on nothing but the clock.
    const float t = clock_;
    // The weights 0.7 and 0.3 add up to 1, so neither axis goes beyond a.
    return {a * (0.7f * std::sin(t * 97.f) + 0.3f * std::sin(t * 151.f + 1.3f)),
            a * (0.7f * std::sin(t * 83.f + 0.5f) + 0.3f * std::sin(t * 131.f + 2.1f))};
}

void ScreenEffects::floatText(Vec3 world, std::string text, const TextStyle& style) {
    if (text.empty() || style.seconds <= 0) return;
    dropOldest(texts_);
    texts_.push_back({world, std::move(text), style, 0});
}

void ScreenEffects::recoil(const GameObject& target, Vec2 offset, float seconds) {
    if (seconds <= 0) return;
    for (auto& r : recoils_)
        if (r.target.get() == &target) {
            // Overwriting in place leaves one entry per target, so recoilOffset finds the newest
            // knock.
            r = {Ref<const GameObject>(&target), offset, seconds, 0};
            return;
        }
    dropOldest(recoils_);
    recoils_.push_back({Ref<const GameObject>(&target), offset, seconds, 0});
}

Vec2 ScreenEffects::recoilOffset(const GameObject& obj) const {
    for (const GameObject* o = &obj; o; o = o->parent())
        for (auto& r : recoils_)
            if (r.target.get() == o) {
                // Out at once, back along an ease so the knock reads as a blow.
                const float k = 1 - r.age / r.seconds;
                // Squared, a half-spent recoil shows a quarter of its offset. The first match
                // going up the parents wins; offsets of several ancestors are not added.
                return r.offset * (k * k);
            }
    return {};
}

void ScreenEffects::burst(Vec3 world, SpriteRef sprite, float fromSize, float toSize, float seconds,
                          Color tint) {
    if (!sprite || seconds <= 0) return;
    dropOldest(bursts_);
    bursts_.push_back({world, sprite, fromSize, toSize, seconds, 0, tint});
}

void ScreenEffects::advance(float dt) {
    if (dt <= 0) return;
    clock_ += dt;
    holdLeft_ = std::max(0.f, holdLeft_ - dt);
    if (shakeSeconds_ > 0) {
        shakeAge_ += dt;
        if (shakeAge_ >= shakeSeconds_) shakeAmplitude_ = shakeSeconds_ = shakeAge_ = 0;
    }
    age(texts_, dt, [](const FloatingText& t) { return t.age >= t.style.seconds; });
    age(bursts_, dt, [](const Burst& b) { return b.age >= b.seconds; });
    // A recoil whose target reference has become empty goes before its time is up.
    age(recoils_, dt, [](const Recoil& r) { return r.age >= r.seconds || !r.target; });
}

void ScreenEffects::clear() {
    // clock_ keeps running, since it only sets the phase of the shake.
    holdLeft_ = 0;
    holdFresh_ = false;
    shakeAmplitude_ = shakeSeconds_ = shakeAge_ = 0;
    texts_.clear();
    bursts_.clear();
    recoils_.clear();
}

}  // namespace engine
