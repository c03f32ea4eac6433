/*
 * Holds timed visual effects as plain records and works out from their ages what the picture
 * should look like. Starting an effect stores it at age 0, and advance() ages everything and drops
 * what has finished. The shake offset and flash tint are computed on request from those ages
 * without changing them, so they stay the same until the next advance() or new effect.
 */
#include "engine/render/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
template <class T>
void dropOldest(std::vector<T>& items) {
    // Runs before each push, so a list never grows past kMaxItems.
    if (items.size() >= ScreenEffects::kMaxItems) items.erase(items.begin());
}

template <class T, class Done>
void age(std::vector<T>& items, float dt, Done done) {
    for (auto& i : items) i.age += dt;
    // remove_if keeps the order of the survivors, so the front stays the oldest entry that
    // dropOldest removes.
    items.erase(std::remove_if(items.begin(), items.end(), done), items.end());
}
}  // namespace

void ScreenEffects::shake(float amplitude, float seconds) {
    if (amplitude <= 0 || seconds <= 0) return;
    const float left = shakeSeconds_ - shakeAge_;
    const float now = left > 0 ? shakeAmplitude_ * left / shakeSeconds_ : 0;
    // Ignored only when both weaker and shorter than what remains. With 1.0 over 1 s half spent,
    // 0.3 for 0.2 s is dropped, while 0.3 for 2 s restarts at 0.5 for 2 s.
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
    return {a * (0.7f * std::sin(t * 97.f) + 0.3f * std::sin(t * 151.f + 1.3f)),
            a * (0.7f * std::sin(t * 83.f + 0.5f) + 0.3f * std::sin(t * 131.f + 2.1f))};
}

void ScreenEffects::floatText(Vec3 world, std::string text, const TextStyle& style) {
    if (text.empty() || style.seconds <= 0) return;
    dropOldest(texts_);
    texts_.push_back({world, std::move(text), style, 0});
}

void ScreenEffects::flash(const GameObject& target, Color color, float seconds) {
    if (seconds <= 0) return;
    for (auto& f : flashes_)
        if (f.target.get() == &target) {
            f = {Ref<const GameObject>(&target), color, seconds, 0};
            return;
        }
    dropOldest(flashes_);
    flashes_.push_back({Ref<const GameObject>(&target), color, seconds, 0});
}

Color ScreenEffects::flashTint(const GameObject& obj) const {
    for (const GameObject* o = &obj; o; o = o->parent())
        for (auto& f : flashes_)
            if (f.target.get() == o) {
                // Full while it lasts, then back to white along as long again.
                const float k = f.age <= f.seconds ? 1.f : 2.f - f.age / f.seconds;
                // Blends each channel from white: with seconds 0.2 and age 0.3, k is 0.5 and a
                // channel of 0 gives 0.5.
                auto mix = [k](float c) { return 1 + (c - 1) * k; };
                return {mix(f.color.r), mix(f.color.g), mix(f.color.b), 1};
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
    if (shakeSeconds_ > 0) {
        shakeAge_ += dt;
        if (shakeAge_ >= shakeSeconds_) shakeAmplitude_ = shakeSeconds_ = shakeAge_ = 0;
    }
    age(texts_, dt, [](const FloatingText& t) { return t.age >= t.style.seconds; });
    age(bursts_, dt, [](const Burst& b) { return b.age >= b.seconds; });
    // Twice the duration covers the fade, and removal there keeps flashTint's k from going
    // negative. A flash whose target is gone is dropped early.
    age(flashes_, dt, [](const Flash& f) { return f.age >= 2 * f.seconds || !f.target; });
}

void ScreenEffects::clear() {
    // clock_ runs on, as it only sets the phase of the tremble.
    shakeAmplitude_ = shakeSeconds_ = shakeAge_ = 0;
    texts_.clear();
    bursts_.clear();
    flashes_.clear();
}

}  // namespace engine
