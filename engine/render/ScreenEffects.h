#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

/// Effects that change only what is drawn, never where anything is: a held picture of the world
/// (hit-stop), camera shake, texts that float up and fade, short draw offsets of one object and
/// its children (recoil), and sprites that grow and fade in place. They run on real (unscaled)
/// time, advanced once per drawn frame, and nothing in the simulation reads them, so a battle
/// plays out the same frame for frame whether they are shown or not.
class ScreenEffects {
public:
    struct TextStyle {
        Color color;
        float size = 0.5f;  ///< letter height, world units
        float rise = 1.2f;  ///< world units risen over its life
        float seconds = 0.8f;
        float pop = 1.0f;  ///< starting scale, easing back to 1 (a critical hit pops)
    };

    /// Keeps showing the world as it is drawn this frame for `seconds` (the longest request wins).
    void hold(float seconds);
    /// Shakes the world's picture by up to `amplitude` world units, fading over `seconds`.
    /// A stronger or longer shake replaces a weaker one.
    void shake(float amplitude, float seconds);
    /// A text that starts at `world` and floats up.
    void floatText(Vec3 world, std::string text, const TextStyle& style);
    /// Draws `target` and everything under it shifted by `offset` (world units), easing back to
    /// its place over `seconds`. A new recoil of the same object replaces its old one.
    void recoil(const GameObject& target, Vec2 offset, float seconds);
    /// A sprite at `world` growing from `fromSize` to `toSize` (world units) and fading out.
    void burst(Vec3 world, SpriteRef sprite, float fromSize, float toSize, float seconds,
               Color tint);

    /// Advances every effect by dt seconds of real time.
    void advance(float dt);
    /// Drops every effect (a scene change).
    void clear();

    // What the renderer reads.
    [[nodiscard]] bool holding() const { return holdLeft_ > 0; }
    /// True once, on the first drawn frame of a hold: that frame's picture is the one held.
    bool takeHoldStart();
    /// The current shake offset, world units.
    [[nodiscard]] Vec2 shakeOffset() const;
    /// The recoil offset of obj or of its nearest ancestor that recoils, world units.
    [[nodiscard]] Vec2 recoilOffset(const GameObject& obj) const;
    [[nodiscard]] bool anyRecoil() const { return !recoils_.empty(); }

    struct FloatingText {
        Vec3 start;
        std::string text;
        TextStyle style;
        float age = 0;
    };
    struct Burst {
        Vec3 at;
        SpriteRef sprite;
        float fromSize = 1, toSize = 1, seconds = 0.5f, age = 0;
        Color tint;
    };
    [[nodiscard]] const std::vector<FloatingText>& texts() const { return texts_; }
    [[nodiscard]] const std::vector<Burst>& bursts() const { return bursts_; }

    /// At most this many texts and bursts at once; the oldest give way.
    static constexpr std::size_t kMaxItems = 48;

private:
    struct Recoil {
        Ref<const GameObject> target;
        Vec2 offset;
        float seconds = 0, age = 0;
    };
    float holdLeft_ = 0;
    bool holdFresh_ = false;
    float shakeAmplitude_ = 0, shakeSeconds_ = 0, shakeAge_ = 0;
    float clock_ = 0;
    std::vector<FloatingText> texts_;
    std::vector<Burst> bursts_;
    std::vector<Recoil> recoils_;
};

}  // namespace engine
