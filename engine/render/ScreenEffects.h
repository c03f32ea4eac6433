#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

/// Effects that change only what is drawn, never where anything is: camera shake, texts that float
/// up and fade, a flash of colour over one object and its children, and sprites that grow and fade
/// in place. They run on real (unscaled) time, advanced once per drawn frame, and nothing in the
/// simulation reads them, so a battle plays out the same frame for frame whether they are shown
/// or not.
class ScreenEffects {
public:
    struct TextStyle {
        Color color;
        float size = 0.5f;  ///< letter height, world units
        float rise = 1.2f;  ///< world units risen over its life
        float seconds = 0.8f;
        float pop = 1.0f;  ///< starting scale, easing back to 1 (a critical hit pops)
    };

    /// Shakes the world's picture by up to `amplitude` world units, fading over `seconds`.
    /// A stronger or longer shake replaces a weaker one.
    void shake(float amplitude, float seconds);
    /// A text that starts at `world` and floats up.
    void floatText(Vec3 world, std::string text, const TextStyle& style);
    /// Tints `target` and everything under it with `color`, full for the first `seconds` and then
    /// fading out over as long again. A new flash of the same object replaces its old one.
    void flash(const GameObject& target, Color color, float seconds);
    /// A sprite at `world` growing from `fromSize` to `toSize` (world units) and fading out.
    void burst(Vec3 world, SpriteRef sprite, float fromSize, float toSize, float seconds,
               Color tint);

    /// Advances every effect by dt seconds of real time.
    void advance(float dt);
    /// Drops every effect (a scene change).
    void clear();

    // What the renderer reads.
    /// The current shake offset, world units.
    [[nodiscard]] Vec2 shakeOffset() const;
    /// The tint that obj is drawn with: the flash of obj or of its nearest ancestor that
    /// flashes, white (no change) when none does.
    [[nodiscard]] Color flashTint(const GameObject& obj) const;
    [[nodiscard]] bool anyFlash() const { return !flashes_.empty(); }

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
    struct Flash {
        Ref<const GameObject> target;
        Color color;
        float seconds = 0, age = 0;
    };
    float shakeAmplitude_ = 0, shakeSeconds_ = 0, shakeAge_ = 0;
    float clock_ = 0;
    std::vector<FloatingText> texts_;
    std::vector<Burst> bursts_;
    std::vector<Flash> flashes_;
};

}  // namespace engine
